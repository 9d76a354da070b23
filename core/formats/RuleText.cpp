#include "core/formats/RuleText.h"

#include <algorithm>
#include <array>

namespace Life {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
bool isCount(char c) { return c >= '0' && c <= '8'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

RuleReadResult problem(RuleProblem p, std::string detail = {})
{
    return RuleReadResult{std::nullopt, p, std::move(detail)};
}

std::uint16_t bit(char count) { return static_cast<std::uint16_t>(1u << (count - '0')); }

// "B3/S23", "S23/B3", "B36S23", "B2/S".
RuleReadResult readLetters(const std::string &s)
{
    PatternRule rule;
    std::uint16_t *current = nullptr;
    bool seenB = false, seenS = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const char c = s[k];
        if (c == 'b' || c == 's') {
            bool &seen = c == 'b' ? seenB : seenS;
            if (seen)
                return problem(RuleProblem::LetterTwice, c == 'b' ? "B" : "S");
            seen = true;
            current = c == 'b' ? &rule.Birth : &rule.Survive;
        } else if (c == '/') {
            if (!current)
                return problem(RuleProblem::MisplacedSlash);
            current = nullptr;
        } else if (c == '9') {
            return problem(RuleProblem::NotACount, "9");
        } else if (isCount(c)) {
            if (!current) {
                std::size_t end = k;
                while (end < s.size() && isCount(s[end]))
                    ++end;
                return problem(RuleProblem::CountsWithoutLetter, s.substr(k, end - k));
            }
            *current |= bit(c);
        } else {
            return problem(RuleProblem::BadCharacter, std::string(1, c));
        }
    }
    if (!current) // the text ends with "/"
        return problem(RuleProblem::MisplacedSlash);
    return RuleReadResult{rule, RuleProblem::None, {}};
}

// Bare counts, survival first: "23/3".
RuleReadResult readBare(const std::string &s)
{
    for (char c : s) {
        if (c == '9')
            return problem(RuleProblem::NotACount, "9");
        if (!isCount(c) && c != '/')
            return problem(RuleProblem::BadCharacter, std::string(1, c));
    }
    const auto slashes = std::count(s.begin(), s.end(), '/');
    if (slashes == 0)
        return problem(RuleProblem::MissingSlash);
    if (slashes > 1)
        return problem(RuleProblem::TooManySlashes);
    PatternRule rule;
    const std::size_t slash = s.find('/');
    for (std::size_t k = 0; k < s.size(); ++k)
        if (k != slash)
            (k < slash ? rule.Survive : rule.Birth) |= bit(s[k]);
    return RuleReadResult{rule, RuleProblem::None, {}};
}

struct NamedRule {
    const char *name;   // lower case, without blanks
    PatternRule rule;   // survive, birth
};

constexpr std::uint16_t Counts(std::initializer_list<int> counts)
{
    std::uint16_t mask = 0;
    for (int n : counts)
        mask = static_cast<std::uint16_t>(mask | (1u << n));
    return mask;
}

const std::array<NamedRule, 6> NamedRules{{
    {"life", ConwayRule},
    {"highlife", {Counts({2, 3}), Counts({3, 6})}},
    {"day&night", {Counts({3, 4, 6, 7, 8}), Counts({3, 6, 7, 8})}},
    {"seeds", {0, Counts({2})}},
    {"lifewithoutdeath", {Counts({0, 1, 2, 3, 4, 5, 6, 7, 8}), Counts({3})}},
    {"2x2", {Counts({1, 2, 5}), Counts({3, 6})}},
}};

} // namespace

RuleReadResult ReadRuleNotation(std::string_view text)
{
    text = trim(text);
    if (text.empty())
        return problem(RuleProblem::Empty);
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos)
        return problem(RuleProblem::Topology, std::string(text.substr(colon)));
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), lower);
    return s.find_first_of("bs") != std::string::npos ? readLetters(s) : readBare(s);
}

RuleReadResult ReadRuleText(std::string_view text)
{
    std::string name;
    for (char c : text)
        if (!isBlank(c))
            name += lower(c);
    for (const NamedRule &n : NamedRules)
        if (name == n.name)
            return RuleReadResult{n.rule, RuleProblem::None, {}};
    return ReadRuleNotation(text);
}

std::string DescribeRuleProblem(const RuleReadResult &r, std::string_view text, bool english)
{
    const std::string d = r.Detail;
    std::string what;
    switch (r.Problem) {
    case RuleProblem::None:
        return {};
    case RuleProblem::Empty:
        return english ? "No rule is typed. Type one such as B3/S23 or 23/3, or a name such as HighLife."
                       : "Правило не введено. Введите, например, B3/S23 или 23/3 либо название, например HighLife.";
    case RuleProblem::BadCharacter:
        if (d.size() == 1 && isBlank(d[0]))
            what = english ? "a rule has no blanks inside" : "внутри правила не должно быть пробелов";
        else
            what = english ? "\"" + d + "\" does not belong in a rule, which is written with B, S, the digits 0 to 8 and \"/\""
                           : "символ «" + d + "» в правиле недопустим: правило пишется буквами B и S, цифрами от 0 до 8 и знаком «/»";
        break;
    case RuleProblem::NotACount:
        what = english ? "9 is not a neighbour count, a cell has only 8 neighbours"
                       : "9 не может быть числом соседей: у клетки всего 8 соседей";
        break;
    case RuleProblem::LetterTwice:
        what = english ? "\"" + d + "\" appears twice" : "буква «" + d + "» встречается дважды";
        break;
    case RuleProblem::CountsWithoutLetter:
        what = english ? "the counts \"" + d + "\" have no B or S before them" : "перед цифрами «" + d + "» нет ни B, ни S";
        break;
    case RuleProblem::MisplacedSlash:
        what = english ? "\"/\" must stand between the birth and the survival counts"
                       : "знак «/» должен стоять между числами рождения и выживания";
        break;
    case RuleProblem::TooManySlashes:
        what = english ? "a rule has only one \"/\"" : "в правиле может быть только один знак «/»";
        break;
    case RuleProblem::MissingSlash:
        what = english ? "counts without B and S need a \"/\" between survival and birth, as in 23/3"
                       : "без букв B и S числа выживания и рождения разделяются знаком «/», например 23/3";
        break;
    case RuleProblem::Topology:
        what = english ? "the field has its own border, so the grid suffix \"" + d + "\" cannot be used"
                       : "у поля своя граница, поэтому окончание «" + d + "» не подходит";
        break;
    }
    const std::string shown(trim(text));
    return english ? "The rule \"" + shown + "\" cannot be used: " + what + "."
                   : "Правило «" + shown + "» не подходит: " + what + ".";
}

} // namespace Life
