// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/RuleText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace Life {

namespace {

// Reads and writes cellular-automaton rule text. The readers trim blanks, lower-case the text
// before any ':' and parse it with readCounts, readLetters or readBare into a HenselRule, reading
// a grid suffix after ':' last. ReadLifeRule and the totalistic readers refuse other families by
// name, while ReadRule also builds Generations, Larger than Life and von Neumann or hexagonal
// rules as a TRule. Failures come back as a RuleProblem plus a detail string, which
// RuleProblemReason and DescribeRuleProblem turn into an English or Russian sentence. The writers
// emit the B/S form, MCell's survival/birth/states order or the R,C,M,S,B,N list.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
bool isCount(char c) { return c >= '0' && c <= '8'; }

// Only spaces, tabs, form feeds and vertical tabs are trimmed; a newline or carriage return is
// left in the text.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

RuleReadResult problem(RuleProblem p, std::string detail)
{
    return RuleReadResult{std::nullopt, p, std::move(detail)};
}

// The thirteen letters any count may carry; whether a letter fits a particular count is checked
// later against HenselLetters(count).
bool isHenselLetter(char c) { return std::string_view("ceaiknjqrytwz").find(c) != std::string_view::npos; }

// One half's counts, each with Hensel letters or "-" and the letters left
// out: "2-a", "3nr4iy", "12".
RuleProblem readCounts(std::string_view s, bool survival, HenselRule &rule, std::string &detail)
{
    // count stays -1 until a digit opens a group; each group is stored only when the next digit or
    // the end closes it, so "3nr4iy" stores 3 with n and r, then 4 with i and y.
    int count = -1;
    bool minus = false;
    std::string letters;
    // Writes the open group through SetLetter: first with 0 in place of a letter for the count as
    // a whole, set when there are no letters or a '-', cleared otherwise; then each letter, set
    // without '-' and cleared with it. So "2-a" sets 2 whole and clears a, while "3nr" clears 3
    // whole and sets n and r.
    const auto flush = [&] {
        if (count < 0)
            return;
        const bool whole = letters.empty() || minus;
        rule.SetLetter(survival, count, 0, whole);
        for (char l : letters)
            rule.SetLetter(survival, count, l, !minus);
        count = -1;
        minus = false;
        letters.clear();
    };
    for (char c : s) {
        if (c == '9') {
            detail = "9";
            return RuleProblem::NotACount;
        }
        if (isCount(c)) {
            flush();
            count = c - '0';
        } else if (c == '-') {
            // '-' is taken only straight after the digit: "-a", "2--a" and "2a-a" are all refused
            // here.
            if (count < 0 || minus || !letters.empty())
                return RuleProblem::MisplacedMinus;
            minus = true;
        } else if (isHenselLetter(c)) {
            if (count < 0) {
                detail = std::string(1, c);
                return RuleProblem::LetterWithoutCount;
            }
            // The detail is the count's digit followed by the letter, which RuleProblemReason
            // splits again into the two.
            if (HenselLetters(count).find(c) == std::string_view::npos) {
                detail = std::string(1, char('0' + count)) + c;
                return RuleProblem::LetterNotForCount;
            }
            letters += c;
        } else {
            detail = std::string(1, c);
            return RuleProblem::BadCharacter;
        }
    }
    // The last group has no following digit to close it.
    flush();
    return RuleProblem::None;
}

LifeRuleReadResult lifeProblem(RuleProblem p, std::string detail = {})
{
    return LifeRuleReadResult{std::nullopt, p, std::move(detail)};
}

LifeRuleReadResult fromCounts(HenselRule rule, RuleProblem p, std::string detail)
{
    if (p != RuleProblem::None)
        return lifeProblem(p, std::move(detail));
    LifeRule r;
    r.Rule = rule;
    return LifeRuleReadResult{r, RuleProblem::None, {}};
}

bool isSlash(char c) { return c == '/' || c == '_'; }

// "B3/S23", "S23/B3", "B36S23", "B2/S", "B2-a_S12".
LifeRuleReadResult readLetters(const std::string &s)
{
    // Starts with no births and no survivals, so a half that is never named, as in "B3", stays
    // empty. The text is already lower-case, so only 'b' and 's' open sections.
    HenselRule rule = HenselRule::Totalistic(0, 0);
    bool seenB = false, seenS = false;
    std::size_t k = 0;
    bool open = false; // a B or S section is open
    while (k < s.size()) {
        const char c = s[k];
        if (c == 'b' || c == 's') {
            bool &seen = c == 'b' ? seenB : seenS;
            if (seen)
                return lifeProblem(RuleProblem::LetterTwice, c == 'b' ? "B" : "S");
            seen = true;
            std::size_t end = k + 1;
            // A section runs to the next b, s, '/' or '_', which is why "B36S23" needs no slash.
            while (end < s.size() && s[end] != 'b' && s[end] != 's' && !isSlash(s[end]))
                ++end;
            std::string detail;
            const RuleProblem p = readCounts(std::string_view(s).substr(k + 1, end - k - 1), c == 's', rule, detail);
            if (p != RuleProblem::None)
                return lifeProblem(p, detail);
            open = true;
            k = end;
        } else if (isSlash(c)) {
            // A slash must close an open section: "/S23" and "B3//S23" fail here, and the check
            // after the loop catches "B3/".
            if (!open)
                return lifeProblem(RuleProblem::MisplacedSlash);
            open = false;
            ++k;
        } else if (c == '9') {
            return lifeProblem(RuleProblem::NotACount, "9");
        } else if (isCount(c)) {
            std::size_t end = k;
            while (end < s.size() && isCount(s[end]))
                ++end;
            return lifeProblem(RuleProblem::CountsWithoutLetter, s.substr(k, end - k));
        } else {
            return lifeProblem(RuleProblem::BadCharacter, std::string(1, c));
        }
    }
    if (!open) // the text ends with "/"
        return lifeProblem(RuleProblem::MisplacedSlash);
    return fromCounts(rule, RuleProblem::None, {});
}

// Bare counts, survival first: "23/3".
LifeRuleReadResult readBare(const std::string &s)
{
    // Letters, '-' and slashes pass this scan; where they stand is left to readCounts.
    for (char c : s) {
        if (c == '9')
            return lifeProblem(RuleProblem::NotACount, "9");
        if (!isCount(c) && !isSlash(c) && c != '-' && !isHenselLetter(c))
            return lifeProblem(RuleProblem::BadCharacter, std::string(1, c));
    }
    // Exactly one '/' or '_' is needed: "23" is MissingSlash and "23/3/" is TooManySlashes.
    const auto slashes = std::count_if(s.begin(), s.end(), isSlash);
    if (slashes == 0)
        return lifeProblem(RuleProblem::MissingSlash);
    if (slashes > 1)
        return lifeProblem(RuleProblem::TooManySlashes);
    const std::size_t slash = std::find_if(s.begin(), s.end(), isSlash) - s.begin();
    HenselRule rule = HenselRule::Totalistic(0, 0);
    std::string detail;
    // Survival is read first, so "23/3" survives on 2 and 3 and is born on 3; the birth half is
    // read only when the survival half had no problem.
    RuleProblem p = readCounts(std::string_view(s).substr(0, slash), true, rule, detail);
    if (p == RuleProblem::None)
        p = readCounts(std::string_view(s).substr(slash + 1), false, rule, detail);
    return fromCounts(rule, p, detail);
}

// "B2/S/3", "/2/3", "23/3/2", "B2/S/C3", "23/3/3V": a third part of counts
// alone, a neighbourhood's letter after it.
bool isGenerations(const std::string &s)
{
    // Counts only '/', not '_'. After the second slash one trailing v or h and one leading c or g
    // are dropped and the rest must be digits, 9 included: "345/2/4" and "b2/s/c3v" pass, "23/3/"
    // does not.
    if (std::count(s.begin(), s.end(), '/') != 2)
        return false;
    std::string_view third = std::string_view(s).substr(s.rfind('/') + 1);
    if (!third.empty() && (third.back() == 'v' || third.back() == 'h'))
        third.remove_suffix(1);
    if (!third.empty() && (third.front() == 'c' || third.front() == 'g'))
        third.remove_prefix(1);
    return !third.empty() && std::all_of(third.begin(), third.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint32_t> readSide(std::string_view s)
{
    // At most six digits, so the value cannot overflow 32 bits; the MaxGridSide limit is checked
    // by readGridSuffix. Empty text, as from ":T", is refused.
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s)
        v = v * 10 + std::uint32_t(c - '0');
    return v;
}

// ":T30,20", ":P30,20", ":T30" (square).
RuleProblem readGridSuffix(std::string_view original, std::optional<GridSuffix> &grid, std::string &detail)
{
    // Callers pass the text from the colon on, so s[1] is the T or P. detail keeps the suffix in
    // its typed case and is cleared only on success.
    const std::string suffix(original);
    std::string s = suffix;
    std::transform(s.begin(), s.end(), s.begin(), lower);
    detail = suffix;
    if (s.size() < 2 || (s[1] != 't' && s[1] != 'p'))
        return RuleProblem::BadGrid;
    std::string_view dims = std::string_view(s).substr(2);
    const std::size_t comma = dims.find(',');
    const auto w = readSide(dims.substr(0, comma));
    // Without a comma the height repeats the width, so ":T30" is 30 by 30. A zero side gets
    // UnboundedGrid rather than BadGrid; grid is set only when every check passes.
    const auto h = comma == std::string_view::npos ? w : readSide(dims.substr(comma + 1));
    if (!w || !h)
        return RuleProblem::BadGrid;
    if (*w == 0 || *h == 0)
        return RuleProblem::UnboundedGrid;
    if (*w > MaxGridSide || *h > MaxGridSide)
        return RuleProblem::BadGrid;
    grid = GridSuffix{s[1] == 't', *w, *h};
    detail.clear();
    return RuleProblem::None;
}

LifeRuleReadResult readGrid(std::string_view original, LifeRule &rule)
{
    std::string detail;
    // Writes the suffix into rule.Grid and returns a copy of the whole rule; on a problem only the
    // problem and its detail come back.
    const RuleProblem p = readGridSuffix(original, rule.Grid, detail);
    if (p != RuleProblem::None)
        return lifeProblem(p, detail);
    return LifeRuleReadResult{rule, RuleProblem::None, {}};
}

struct NamedRule {
    const char *name;   // lower case, without blanks
    PatternRule rule;   // survive, birth
};

// Sets bit n for each count n: Counts({2, 3}) is 4 + 8 = 12.
constexpr std::uint16_t Counts(std::initializer_list<int> counts)
{
    std::uint16_t mask = 0;
    for (int n : counts)
        mask = static_cast<std::uint16_t>(mask | (1u << n));
    return mask;
}

// Names are compared after nameOf drops blanks and lower-cases, so "Day & Night" and "HighLife"
// find their entries; Seeds has no survival count at all.
const std::array<NamedRule, 6> NamedRules{{
    {"life", ConwayRule},
    {"highlife", {Counts({2, 3}), Counts({3, 6})}},
    {"day&night", {Counts({3, 4, 6, 7, 8}), Counts({3, 6, 7, 8})}},
    {"seeds", {0, Counts({2})}},
    {"lifewithoutdeath", {Counts({0, 1, 2, 3, 4, 5, 6, 7, 8}), Counts({3})}},
    {"2x2", {Counts({1, 2, 5}), Counts({3, 6})}},
}};

} // namespace

namespace {

// Drops every blank, not only those at the ends, and lower-cases ASCII letters only.
std::string nameOf(std::string_view text)
{
    std::string name;
    for (char c : text)
        if (!isBlank(c))
            name += lower(c);
    return name;
}

// A rule's text: a name (when names are taken), a family refused by name, or
// the notation; the grid suffix split off first and read last.
LifeRuleReadResult readNotation(std::string_view text, bool names)
{
    text = trim(text);
    if (text.empty())
        return lifeProblem(RuleProblem::Empty);
    // Only the text before the first ':' is classified; the suffix is read at the end, so a named
    // rule can carry one too, as in "HighLife:T30".
    const std::size_t colon = text.find(':');
    const std::string_view body = text.substr(0, colon);
    std::string s(body);
    std::transform(s.begin(), s.end(), s.begin(), lower);
    LifeRuleReadResult result;
    const std::string name = nameOf(s);
    // LifeHistory keeps LifeRule's default rule and only sets History.
    if (names && name == "lifehistory") {
        result.Rule = LifeRule{};
        result.Rule->History = true;
    } else if (names) {
        for (const NamedRule &n : NamedRules)
            if (name == n.name)
                result.Rule = LifeRule{HenselRule::Totalistic(n.rule.Survive, n.rule.Birth), false, std::nullopt};
    }
    if (!result.Rule) {
        // word: starts with a letter and holds only letters, digits, '-', '_', ',' and '.'; it is
        // used only by the rule-table test below.
        const bool word = !s.empty() && s[0] >= 'a' && s[0] <= 'z'
                          && std::all_of(s.begin(), s.end(), [](char c) {
                                 return (c >= 'a' && c <= 'z') || isCount(c) || c == '9' || c == '-' || c == '_' || c == ',' || c == '.';
                             });
        // The refusals run from the most specific: an R followed by a digit is Larger than Life
        // before any other test, and a Generations rule ending in V or H is reported as
        // Generations, not Neighbourhood.
        if (s.size() > 1 && s[0] == 'r' && s[1] >= '0' && s[1] <= '9')
            return lifeProblem(RuleProblem::LargerThanLife);
        if (isGenerations(s))
            return lifeProblem(RuleProblem::Generations);
        // A trailing h or v counts only when the text also has a digit or '/', so "ah" is not
        // taken for one; the detail is the letter in upper case.
        if (s.size() > 1 && (s.back() == 'h' || s.back() == 'v') && s.find_first_of("0123456789/") != std::string::npos)
            return lifeProblem(RuleProblem::Neighbourhood, std::string(1, char(s.back() - 'a' + 'A')));
        // Golly's other families of two states: Wolfram's one-dimensional
        // rules, "W110", and MAP rules, a table of the 512 neighbourhoods in
        // base 64.
        if (s.size() > 1 && s[0] == 'w' && std::all_of(s.begin() + 1, s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return lifeProblem(RuleProblem::Wolfram, std::string(body.substr(1)));
        // The characters after "map" are checked on body, not s, so upper and lower case letters
        // of base 64 both pass.
        if (s.size() > 3 && s.starts_with("map")
            && std::all_of(body.begin() + 3, body.end(), [](char c) {
                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
               }))
            return lifeProblem(RuleProblem::Map);
        const bool noCounts = s.find_first_of("0123456789") == std::string::npos;
        // A rule table is a word without digits longer than two characters, such as "foo", or a
        // word with digits that neither starts with b or s nor keeps to the notation's characters,
        // such as "mytable2". Short words such as "bs" fall through to readLetters and read as an
        // empty rule.
        if (word && (noCounts ? s.size() > 2
                              : s[0] != 'b' && s[0] != 's' && s.find_first_not_of("bs0123456789ceaiknjqrytwz-_") != std::string::npos))
            return lifeProblem(RuleProblem::RuleTable, std::string(body));
        // Any b or s means B/S notation; otherwise the text is bare counts, survival first.
        result = s.find_first_of("bs") != std::string::npos ? readLetters(s) : readBare(s);
        if (!result.Rule)
            return result;
    }
    // The suffix is taken from text, which keeps its case, so a problem quotes it as typed.
    if (colon != std::string_view::npos)
        return readGrid(text.substr(colon), *result.Rule);
    return result;
}

// Narrows a Life rule to survive and birth masks: a grid suffix is refused as Topology quoting the
// trimmed text from its ':' on, and a rule that uses Hensel's letters is refused as NotTotalistic
// quoting it as WriteLifeRule rewrites it.
RuleReadResult totalisticOnly(const LifeRuleReadResult &r, std::string_view text)
{
    if (!r.Rule)
        return problem(r.Problem, r.Detail);
    if (r.Rule->Grid) {
        text = trim(text);
        return problem(RuleProblem::Topology, std::string(text.substr(text.find(':'))));
    }
    if (!r.Rule->Rule.IsTotalistic())
        return problem(RuleProblem::NotTotalistic, WriteLifeRule(r.Rule->Rule));
    return RuleReadResult{PatternRule{r.Rule->Rule.SurviveMask(), r.Rule->Rule.BirthMask()}, RuleProblem::None, {}};
}

// Whether a count's letters are written as "-" and those it lacks.
bool writeNegative(int set, int total) { return 2 * set > total + 1; }

// Walks counts 0 to 8: a whole count is written as its digit alone; otherwise the set and unset
// letters are gathered, a count with none set is skipped, and the digit is followed by the sorted
// set letters or by '-' and the sorted unset ones.
void writeHalf(std::string &out, const HenselRule &rule, bool survival)
{
    for (int n = 0; n <= 8; ++n) {
        const std::string_view all = HenselLetters(n);
        if (rule.HasLetter(survival, n, 0)) {
            out += char('0' + n);
            continue;
        }
        std::string on, off;
        for (char l : all)
            (rule.HasLetter(survival, n, l) ? on : off) += l;
        if (on.empty())
            continue;
        std::sort(on.begin(), on.end());
        std::sort(off.begin(), off.end());
        out += char('0' + n);
        // With 6 letters for a count, 4 set gives 8 > 7 and is written as '-' plus the 2 unset; 3
        // set gives 6, not over 7, so the 3 are listed.
        out += writeNegative(int(on.size()), int(all.size())) ? "-" + off : on;
    }
}

} // namespace

LifeRuleReadResult ReadLifeRule(std::string_view text) { return readNotation(text, true); }

// Always births then survivals, whatever order was read: "23/3" is written back as "B3/S23".
std::string WriteLifeRule(const HenselRule &rule)
{
    std::string out = "B";
    writeHalf(out, rule, false);
    out += "/S";
    writeHalf(out, rule, true);
    return out;
}

// Both sides are always written, so ":T30" comes back as ":T30,30"; T for a torus, P otherwise.
std::string WriteGridSuffix(const GridSuffix &grid)
{
    return std::string(grid.Torus ? ":T" : ":P") + std::to_string(grid.Width) + "," + std::to_string(grid.Height);
}

std::string WriteLifeRule(const HenselRule &rule, const std::optional<GridSuffix> &grid)
{
    return WriteLifeRule(rule) + (grid ? WriteGridSuffix(*grid) : std::string());
}

namespace {

TRuleReadResult familyProblem(RuleProblem p, std::string detail = {})
{
    TRuleReadResult r;
    r.Problem = p;
    r.Detail = std::move(detail);
    return r;
}

char neighbourhoodLetter(RuleNeighbourhood n) { return n == RuleNeighbourhood::VonNeumann ? 'V' : 'H'; }

// A rule read with counts up to 8 and Hensel's letters, checked against a
// von Neumann or hexagonal neighbourhood and made its count table there.
RuleProblem onNeighbourhood(HenselRule &table, RuleNeighbourhood n, std::string &detail)
{
    // Moore rules keep their letters as read. highest is the top count in either half: survive {2,
    // 3} with birth {5} gives mask 0b101100, bit_width 6, highest 5, reported as "5V" or "5H" when
    // over NeighbourCount(n). With no counts at all it is -1 and passes. On success the table
    // becomes TRule::CountTable for n.
    if (n == RuleNeighbourhood::Moore)
        return RuleProblem::None;
    if (!table.IsTotalistic()) {
        detail = std::string(1, neighbourhoodLetter(n));
        return RuleProblem::LettersOffMoore;
    }
    const std::uint16_t survive = table.SurviveMask(), birth = table.BirthMask();
    const int highest = std::bit_width(unsigned(survive | birth)) - 1;
    if (highest > NeighbourCount(n)) {
        detail = std::string(1, char('0' + highest)) + neighbourhoodLetter(n);
        return RuleProblem::CountBeyondNeighbourhood;
    }
    table = TRule::CountTable(n, survive, birth);
    return RuleProblem::None;
}

// The letter V or H at the end of a rule of counts, taken off.
RuleNeighbourhood takeNeighbourhood(std::string &s)
{
    // Only a final v or h in text that also has a digit or '/' is taken; the caller's string loses
    // that letter, and anything else stays Moore.
    if (s.size() < 2 || (s.back() != 'v' && s.back() != 'h') || s.find_first_of("0123456789/") == std::string::npos)
        return RuleNeighbourhood::Moore;
    const char letter = s.back();
    s.pop_back();
    return letter == 'v' ? RuleNeighbourhood::VonNeumann : RuleNeighbourhood::Hexagonal;
}

// "345/2/4" (survival, birth, states: MCell's order, which Golly writes),
// "B2/S345/C4" and "S345/B2/4".
TRuleReadResult readGenerations(const std::string &s, RuleNeighbourhood n)
{
    // isGenerations has already checked the third part, so after an optional c or g it is
    // non-empty digits; the caller has taken the neighbourhood letter off.
    const std::size_t last = s.rfind('/');
    std::string_view states = std::string_view(s).substr(last + 1);
    if (states.front() == 'c' || states.front() == 'g')
        states.remove_prefix(1);
    const std::string statesText(states);
    // The length test comes first, so std::stoi only sees up to three digits: "1000", "1" and
    // "300" are all BadStates.
    if (states.size() > 3 || std::stoi(statesText) < 2 || std::stoi(statesText) > 256)
        return familyProblem(RuleProblem::BadStates, statesText);
    const std::string halves = s.substr(0, last);
    // Bare counts keep survival first, so "345/2/4" survives on 3, 4 and 5, is born on 2 and has 4
    // states; with B and S the halves may come in either order.
    const LifeRuleReadResult counts = halves.find_first_of("bs") != std::string::npos ? readLetters(halves) : readBare(halves);
    if (!counts.Rule)
        return familyProblem(counts.Problem, counts.Detail);
    TRule rule;
    rule.Family = RuleFamily::Generations;
    rule.Neighbourhood = n;
    rule.Table = counts.Rule->Rule;
    rule.States = std::stoi(statesText);
    std::string detail;
    // The table is checked after it is filled, and on success onNeighbourhood has replaced it with
    // the count table for n.
    if (const RuleProblem p = onNeighbourhood(rule.Table, n, detail); p != RuleProblem::None)
        return familyProblem(p, detail);
    return TRuleReadResult{rule, std::nullopt, false, RuleProblem::None, {}};
}

// Six digits at most, so std::stoi cannot overflow an int.
std::optional<int> readNumber(std::string_view s)
{
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(s));
}

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
    return s;
}

// "R5,C0,M1,S34..58,B34..45,NM": range 1..500, states 0..256 (0 and 1 are
// two), the cell itself counted (M1) or not, survival and birth as closed
// ranges of counts, the neighbourhood square (NM), diamond (NN) or disc (NC);
// without ",N…" the square.
TRuleReadResult readLargerThanLife(const std::string &s)
{
    // Splits on every comma and keeps empty items, so "r5,,c0" gives an empty second item that
    // fails its key check.
    std::vector<std::string> items;
    for (std::size_t k = 0;;) {
        const std::size_t comma = s.find(',', k);
        items.push_back(s.substr(k, comma - k));
        if (comma == std::string::npos)
            break;
        k = comma + 1;
    }
    static constexpr char Keys[] = {'r', 'c', 'm', 's', 'b', 'n'};
    // Five or six items in the fixed order R, C, M, S, B and an optional N; with too many the
    // seventh item is quoted, with too few the whole text.
    if (items.size() < 5 || items.size() > 6)
        return familyProblem(RuleProblem::BadLargerThanLife, upper(items.size() > 6 ? items[6] : s));
    TRule rule;
    rule.Family = RuleFamily::LargerThanLife;
    std::pair<int, int> ranges[2];
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string &item = items[i];
        if (item.empty() || item[0] != Keys[i])
            return familyProblem(RuleProblem::BadLargerThanLife, upper(item));
        const std::string_view value = std::string_view(item).substr(1);
        // The neighbourhood is set inside the loop, and the S and B limits checked after the loop
        // depend on it.
        if (i == 5) {
            if (value != "m" && value != "n" && value != "c")
                return familyProblem(RuleProblem::BadLargerThanLife, upper(item));
            rule.Neighbourhood = value == "n" ? RuleNeighbourhood::VonNeumann
                                 : value == "c" ? RuleNeighbourhood::Circular
                                                : RuleNeighbourhood::Moore;
        } else if (i < 3) {
            const auto v = readNumber(value);
            if (!v)
                return familyProblem(RuleProblem::BadLargerThanLife, upper(item));
            // Rows hold the limits of R, C and M: range 1 to 500, states 0 to 256, M 0 or 1. A
            // number outside them is LargerThanLifeValue; anything that is not a number is
            // BadLargerThanLife.
            const int limits[3][2] = {{1, 500}, {0, 256}, {0, 1}};
            if (*v < limits[i][0] || *v > limits[i][1])
                return familyProblem(RuleProblem::LargerThanLifeValue, upper(item));
            // C0 and C1 both become 2 states, and WriteRule writes 2 states back as C0.
            if (i == 0)
                rule.Range = *v;
            else if (i == 1)
                rule.States = std::max(*v, 2);
            else
                rule.CentreCounts = *v == 1;
        } else {
            // S and B need "lo..hi": "S34..58" gives 34 and 58, while a single number without ".."
            // is refused.
            const std::size_t dots = value.find("..");
            const auto lo = readNumber(value.substr(0, dots));
            const auto hi = dots == std::string_view::npos ? std::nullopt : readNumber(value.substr(dots + 2));
            if (!lo || !hi)
                return familyProblem(RuleProblem::BadLargerThanLife, upper(item));
            ranges[i - 3] = {*lo, *hi};
        }
    }
    // most is what LargerThanLifeCells gives for the range and neighbourhood, less one when M0
    // leaves the cell itself out; each range must then satisfy lo <= hi <= most.
    const std::int64_t most = LargerThanLifeCells(rule.Range, rule.Neighbourhood) - (rule.CentreCounts ? 0 : 1);
    for (int k = 0; k < 2; ++k)
        if (ranges[k].first > ranges[k].second || ranges[k].second > most)
            return familyProblem(RuleProblem::LargerThanLifeValue, upper(items[std::size_t(3 + k)]));
    rule.SurviveMin = ranges[0].first;
    rule.SurviveMax = ranges[0].second;
    rule.BirthMin = ranges[1].first;
    rule.BirthMax = ranges[1].second;
    return TRuleReadResult{rule, std::nullopt, false, RuleProblem::None, {}};
}

// Lists the set bits 0 to 8 as digits: mask 0b101100 gives "235".
std::string countDigits(std::uint16_t mask)
{
    std::string out;
    for (int n = 0; n <= 8; ++n)
        if ((mask >> n) & 1u)
            out += char('0' + n);
    return out;
}

} // namespace

// Names are tried on the whole text with blanks removed, so a name with a grid suffix misses here
// and is read by ReadLifeRule in the last branch.
TRuleReadResult ReadRule(std::string_view text)
{
    const std::string name = nameOf(text);
    for (const NamedRule &n : NamedRules)
        if (name == n.name)
            return TRuleReadResult{TRule::Totalistic(n.rule.Survive, n.rule.Birth), std::nullopt, false,
                                   RuleProblem::None, {}};
    const std::string_view trimmed = trim(text);
    const std::size_t colon = trimmed.find(':');
    std::string s(trimmed.substr(0, colon));
    std::transform(s.begin(), s.end(), s.begin(), lower);
    std::string body = s;
    // body loses any V or H while s keeps it, and s goes to the Larger than Life and Generations
    // tests.
    const RuleNeighbourhood n = takeNeighbourhood(body);
    TRuleReadResult out;
    if (s.size() > 1 && s[0] == 'r' && s[1] >= '0' && s[1] <= '9') {
        out = readLargerThanLife(s);
    } else if (isGenerations(s)) {
        out = readGenerations(body, n);
    } else if (n != RuleNeighbourhood::Moore && body.find_first_not_of("bs0123456789ceaiknjqrytwz-_/") == std::string::npos) {
        const LifeRuleReadResult counts = body.find_first_of("bs") != std::string::npos ? readLetters(body) : readBare(body);
        if (!counts.Rule)
            return familyProblem(counts.Problem, counts.Detail);
        TRule rule = TRule::LifeLike(counts.Rule->Rule);
        rule.Neighbourhood = n;
        std::string detail;
        if (const RuleProblem p = onNeighbourhood(rule.Table, n, detail); p != RuleProblem::None)
            return familyProblem(p, detail);
        out.Rule = rule;
    } else {
        // Moore Life-like rules, LifeHistory and other text go through ReadLifeRule on the
        // untrimmed text, which reads its own grid suffix, so this branch returns at once.
        const LifeRuleReadResult read = ReadLifeRule(text);
        out.Problem = read.Problem;
        out.Detail = read.Detail;
        if (read.Rule) {
            out.Rule = TRule::LifeLike(read.Rule->Rule);
            out.Grid = read.Rule->Grid;
            out.History = read.Rule->History;
        }
        return out;
    }
    // The other families' grid suffix is read here, from the trimmed text whose colon position was
    // found above.
    if (out.Rule && colon != std::string_view::npos) {
        std::string detail;
        if (const RuleProblem p = readGridSuffix(trimmed.substr(colon), out.Grid, detail); p != RuleProblem::None)
            return familyProblem(p, detail);
    }
    return out;
}

// Hexagonal and von Neumann rules end with H or V, Moore and circular with no letter. Moore halves
// keep Hensel's letters through writeHalf; the others are plain digits from NeighbourhoodMask.
std::string WriteRule(const TRule &rule)
{
    const bool moore = rule.Neighbourhood == RuleNeighbourhood::Moore;
    const std::string letter = moore || rule.Neighbourhood == RuleNeighbourhood::Circular
                                   ? std::string()
                                   : std::string(1, neighbourhoodLetter(rule.Neighbourhood));
    const auto half = [&](bool survival) {
        if (!moore)
            return countDigits(rule.NeighbourhoodMask(survival));
        std::string out;
        writeHalf(out, rule.Table, survival);
        return out;
    };
    switch (rule.Family) {
    case RuleFamily::LifeLike:
        return moore ? WriteLifeRule(rule.Table) : "B" + half(false) + "/S" + half(true) + letter;
    case RuleFamily::Generations:
        // MCell's order, survival/birth/states: survive 3, 4, 5, birth 2 and 4 states give
        // "345/2/4".
        return half(true) + "/" + half(false) + "/" + std::to_string(rule.States) + letter;
    case RuleFamily::LargerThanLife:
        break;
    }
    const char *n = rule.Neighbourhood == RuleNeighbourhood::VonNeumann ? "NN"
                    : rule.Neighbourhood == RuleNeighbourhood::Circular ? "NC"
                                                                          : "NM";
    // 2 states are written as C0, which the reader turns back into 2.
    return "R" + std::to_string(rule.Range) + ",C" + std::to_string(rule.States > 2 ? rule.States : 0) + ",M"
           + (rule.CentreCounts ? "1" : "0") + ",S" + std::to_string(rule.SurviveMin) + ".."
           + std::to_string(rule.SurviveMax) + ",B" + std::to_string(rule.BirthMin) + ".."
           + std::to_string(rule.BirthMax) + "," + n;
}

// Names are off here, so "HighLife" is refused as a rule table.
RuleReadResult ReadRuleNotation(std::string_view text) { return totalisticOnly(readNotation(text, false), text); }

// A named rule returns its masks at once; a name followed by a grid suffix misses here, is found
// again in readNotation and is then refused as Topology by totalisticOnly.
RuleReadResult ReadRuleText(std::string_view text)
{
    const std::string name = nameOf(text);
    for (const NamedRule &n : NamedRules)
        if (name == n.name)
            return RuleReadResult{n.rule, RuleProblem::None, {}};
    return totalisticOnly(readNotation(text, true), text);
}

// Returns a lower-case clause without a full stop, for DescribeRuleProblem to embed; english picks
// the English text, otherwise the Russian. None gives the same text as Empty.
std::string RuleProblemReason(RuleProblem problem, const std::string &detail, bool english)
{
    // Whatever is quoted, a long rule's rest is cut short.
    const std::string d = CutShort(detail);
    std::string what;
    switch (problem) {
    case RuleProblem::None:
    case RuleProblem::Empty:
        return english ? "no rule is given" : "правило не задано";
    case RuleProblem::BadCharacter:
        // A blank inside the rule, as in "B3 /S23", is left by trimming and gets its own message.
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
    case RuleProblem::NotTotalistic:
        what = english ? "only neighbour counts can be set here, and " + d + " also depends on where the neighbours are"
                       : "здесь задаются только числа соседей, а " + d + " зависит и от расположения соседей";
        break;
    case RuleProblem::LetterNotForCount:
        // The detail is the count's digit then the letter, as readCounts builds it: d.substr(0, 1)
        // is the count and d.substr(1) the letter.
        what = english ? "there is no \"" + d.substr(1) + "\" arrangement of " + d.substr(0, 1) + " neighbours"
                       : "у " + d.substr(0, 1) + " соседей нет расположения «" + d.substr(1) + "»";
        break;
    case RuleProblem::LetterWithoutCount:
        what = english ? "the letter \"" + d + "\" must follow a neighbour count"
                       : "буква «" + d + "» должна стоять после числа соседей";
        break;
    case RuleProblem::MisplacedMinus:
        what = english ? "\"-\" must follow a neighbour count directly"
                       : "знак «-» должен стоять сразу после числа соседей";
        break;
    case RuleProblem::Generations:
        what = english ? "it is a Generations rule, whose cells have more than two states"
                       : "это правило семейства Generations, где у клетки больше двух состояний";
        break;
    case RuleProblem::LargerThanLife:
        what = english ? "it is a Larger than Life rule, whose neighbourhood reaches beyond the eight neighbours"
                       : "это правило семейства Larger than Life, где соседство шире восьми соседей";
        break;
    case RuleProblem::Neighbourhood:
        what = english ? std::string(d == "H" ? "it is a rule on the hexagonal neighbourhood"
                                              : "it is a rule on the von Neumann neighbourhood")
                             + ", and this program counts all eight neighbours"
                       : std::string(d == "H" ? "это правило для шестиугольного соседства"
                                              : "это правило для соседства фон Неймана")
                             + ", а программа считает всех восьми соседей";
        break;
    case RuleProblem::RuleTable:
        what = english ? "\"" + d + "\" is a rule table or a rule this program does not know"
                       : "«" + d + "» — таблица правил или правило, неизвестное программе";
        break;
    case RuleProblem::Wolfram:
        what = english ? "it is Wolfram's one-dimensional rule " + d + ", whose cells stand in a row"
                       : "это одномерное правило Вольфрама " + d + ", где клетки стоят в один ряд";
        break;
    case RuleProblem::Map:
        what = english ? "it is a MAP rule, which gives the next state of each of the 512 neighbourhoods one by one, "
                         "and this program runs rules written as neighbour counts with Hensel's letters"
                       : "это правило MAP, задающее следующее состояние для каждой из 512 окрестностей по отдельности, "
                         "а программа выполняет правила, записанные числами соседей с буквами Хензеля";
        break;
    case RuleProblem::BadGrid:
        what = english ? "the grid suffix \"" + d + "\" is not a torus (:T) or a plane (:P) of a width and height up to 65535"
                       : "окончание «" + d + "» не задаёт ни тор (:T), ни плоскость (:P) шириной и высотой до 65535";
        break;
    case RuleProblem::UnboundedGrid: {
        // ":T0,68": which side is 0, endless.
        const std::size_t comma = d.find(',');
        // The detail is the suffix as typed. For ":T0,68" the comma is at 3 and the text from
        // index 2 up to it is "0", so only the width is missing; for ":T0" there is no comma and
        // the height takes the width's answer.
        const bool noWidth = d.size() > 2 && d.substr(2, comma == std::string::npos ? std::string::npos : comma - 2) == "0";
        const bool noHeight = comma == std::string::npos ? noWidth : d.substr(comma + 1) == "0";
        const std::string missing = english ? (noWidth && noHeight ? "no width and no height" : noWidth ? "no width" : "no height")
                                            : (noWidth && noHeight ? "ни ширины, ни высоты" : noWidth ? "ширины" : "высоты");
        what = english ? "the grid suffix \"" + d + "\" has " + missing +
                             " (0 makes the grid endless that way), and a universe here has edges all round"
                       : "у окончания «" + d + "» нет " + missing +
                             " (0 делает сетку бесконечной в эту сторону), а вселенная здесь ограничена со всех сторон";
        break;
    }
    case RuleProblem::BadStates:
        what = english ? "a Generations rule has 2 to 256 states, not " + d
                       : "у правила Generations от 2 до 256 состояний, а не " + d;
        break;
    case RuleProblem::CountBeyondNeighbourhood: {
        // The detail is the count then the neighbourhood letter, such as "5H", as onNeighbourhood
        // builds it.
        const bool hex = d.size() > 1 && d[1] == 'H';
        what = english ? std::string(hex ? "the hexagonal neighbourhood has 6 neighbours" : "the von Neumann neighbourhood has 4 neighbours")
                             + ", so " + d.substr(0, 1) + " is not a neighbour count"
                       : std::string(hex ? "в шестиугольном соседстве 6 соседей" : "в соседстве фон Неймана 4 соседа")
                             + ", поэтому " + d.substr(0, 1) + " не может быть числом соседей";
        break;
    }
    case RuleProblem::LettersOffMoore:
        what = english ? "Hensel's letters describe the eight neighbours, not the " + std::string(d == "H" ? "hexagonal" : "von Neumann") + " neighbourhood"
                       : "буквы Хензеля описывают восемь соседей, а не " + std::string(d == "H" ? "шестиугольное соседство" : "соседство фон Неймана");
        break;
    case RuleProblem::BadLargerThanLife:
        what = english ? "\"" + d + "\" does not fit the form of a Larger than Life rule, R<range>,C<states>,M<0 or 1>,S<min>..<max>,B<min>..<max>,N<M, N or C>"
                       : "«" + d + "» не подходит к записи правила Larger than Life: R<радиус>,C<состояния>,M<0 или 1>,S<от>..<до>,B<от>..<до>,N<M, N или C>";
        break;
    case RuleProblem::LargerThanLifeValue:
        what = english ? "\"" + d + "\" is out of range: the range is 1 to 500, the states 0 to 256, M 0 or 1, and S and B run from a smaller count to a larger one no greater than the cells of the neighbourhood"
                       : "«" + d + "» вне допустимых значений: радиус от 1 до 500, состояний от 0 до 256, M равно 0 или 1, а S и B идут от меньшего числа к большему, не больше числа клеток соседства";
        break;
    }
    return what;
}

// Empty gets its own sentence with examples; any other problem quotes the trimmed text, cut short,
// followed by the reason from RuleProblemReason.
std::string DescribeRuleProblem(const RuleReadResult &r, std::string_view text, bool english)
{
    if (r.Problem == RuleProblem::None)
        return {};
    if (r.Problem == RuleProblem::Empty)
        return english ? "No rule is typed. Type one such as B3/S23 or 23/3, or a name such as HighLife."
                       : "Правило не введено. Введите, например, B3/S23 или 23/3 либо название, например HighLife.";
    const std::string what = RuleProblemReason(r.Problem, r.Detail, english);
    const std::string shown = CutShort(trim(text));
    return english ? "The rule \"" + shown + "\" cannot be used: " + what + "."
                   : "Правило «" + shown + "» не подходит: " + what + ".";
}

// Counts characters by skipping UTF-8 continuation bytes, so a multi-byte letter counts once and
// is never split; when one more character than MaxQuotedCharacters would start, the text is cut
// before it and a fixed suffix is added.
std::string CutShort(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) // a continuation byte
            continue;
        if (characters++ == MaxQuotedCharacters)
            return std::string(text.substr(0, i)) + "\xE2\x80\xA6";
    }
    return std::string(text);
}

// rule is cleared first, so after any problem it is empty. A grid suffix is refused as Topology,
// quoted as WriteGridSuffix rewrites it, so ":t30" appears as ":T30,30"; otherwise rule gets the
// whole HenselRule, letters included, while the result carries only its survive and birth masks.
RuleReadResult ReadFieldRule(std::string_view text, std::optional<HenselRule> &rule)
{
    const LifeRuleReadResult read = ReadLifeRule(text);
    RuleReadResult r{std::nullopt, read.Problem, read.Detail};
    rule.reset();
    if (read.Rule && read.Rule->Grid) {
        r.Problem = RuleProblem::Topology;
        r.Detail = WriteGridSuffix(*read.Rule->Grid);
    } else if (read.Rule) {
        rule = read.Rule->Rule;
        r.Rule = PatternRule{rule->SurviveMask(), rule->BirthMask()};
    }
    return r;
}

} // namespace Life
