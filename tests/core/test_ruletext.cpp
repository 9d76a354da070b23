// SPDX-License-Identifier: GPL-3.0-or-later
// Rules typed as text: the notations and names taken, and what the reader
// says about a rule it cannot take.
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {
// Each mask has bit n set when count n is in the set: S23 sets bits 2 and 3, so 0x000C, and
// HighLife's B36 sets bits 3 and 6, so 0x0048.
constexpr PatternRule Rule(std::uint16_t survive, std::uint16_t birth) { return {survive, birth}; }
} // namespace

TEST(RuleText, NotationsAndNames)
{
    // Each case pairs a notation or a name with the masks it must give, so different spellings of
    // one rule share an expected value.
    struct Case { const char *text; PatternRule rule; };
    const Case cases[] = {
        {"B3/S23", ConwayRule},
        {"S23/B3", ConwayRule},
        {"23/3", ConwayRule},
        {"  b3s23 ", ConwayRule},
        {"Life", ConwayRule},
        {"HighLife", Rule(0x000C, 0x0048)},
        {"highlife", Rule(0x000C, 0x0048)},
        {"Day & Night", Rule(0x01D8, 0x01C8)},
        {"day&night", Rule(0x01D8, 0x01C8)},
        {"Seeds", Rule(0, 0x0004)},
        {"B2/S", Rule(0, 0x0004)},
        {"Life without death", Rule(0x01FF, 0x0008)},
        {"LifeWithoutDeath", Rule(0x01FF, 0x0008)},
        {"2x2", Rule(0x0026, 0x0048)},
        {"B36/S125", Rule(0x0026, 0x0048)},
        {"/3", Rule(0, 0x0008)},
        {"B0/S8", Rule(0x0100, 0x0001)},
    };
    for (const Case &c : cases) {
        const RuleReadResult r = ReadRuleText(c.text);
        // Streaming the text names the failing case, since the loop would otherwise report every
        // failure alike.
        EXPECT_EQ(r.Problem, RuleProblem::None) << c.text;
        // A refused rule leaves Rule empty, so comparing with an engaged optional also checks that
        // the rule was taken.
        EXPECT_EQ(r.Rule, std::optional(c.rule)) << c.text;
    }
}

TEST(RuleText, MalformedRulesSayWhatIsWrong)
{
    struct Case { const char *text; RuleProblem problem; const char *detail; };
    // Detail holds the part of the text the reader points at, and is empty where the problem is
    // about the rule's shape rather than a particular character or count.
    const Case cases[] = {
        {"   ", RuleProblem::Empty, ""},
        {"B3/S2x", RuleProblem::BadCharacter, "x"},
        {"B3 / S23", RuleProblem::BadCharacter, " "},
        {"Game of Life", RuleProblem::BadCharacter, "g"},
        {"B39/S23", RuleProblem::NotACount, "9"},
        {"239/3", RuleProblem::NotACount, "9"},
        {"B3/S23/B1", RuleProblem::LetterTwice, "B"},
        {"3B/S23", RuleProblem::CountsWithoutLetter, "3"},
        {"B3/23", RuleProblem::CountsWithoutLetter, "23"},
        {"/B3S23", RuleProblem::MisplacedSlash, ""},
        {"B3/S23/", RuleProblem::MisplacedSlash, ""},
        {"1/2/3", RuleProblem::Generations, ""},
        {"23", RuleProblem::MissingSlash, ""},
        {"B3/S23:T100,100", RuleProblem::Topology, ":T100,100"},
    };
    for (const Case &c : cases) {
        const RuleReadResult r = ReadRuleText(c.text);
        // Every refusal must carry no rule, whatever problem it names.
        EXPECT_FALSE(r.Rule.has_value()) << c.text;
        EXPECT_EQ(r.Problem, c.problem) << c.text;
        EXPECT_EQ(r.Detail, c.detail) << c.text;
        // Both the English (true) and Russian (false) messages must exist for every problem kind.
        EXPECT_FALSE(DescribeRuleProblem(r, c.text, true).empty()) << c.text;
        EXPECT_FALSE(DescribeRuleProblem(r, c.text, false).empty()) << c.text;
    }
    // A rule with a grid suffix is still taken from a pattern file, whose
    // grid the field's own border replaces.
    EXPECT_EQ(ParsePatternRule("B3/S23:T100,100"), std::optional(ConwayRule));
}

TEST(RuleText, MessagesQuoteTheRuleInBothLanguages)
{
    // The surrounding blanks are dropped before quoting: the messages below quote "B39/S23", not "
    // B39/S23 ".
    const RuleReadResult r = ReadRuleText(" B39/S23 ");
    EXPECT_EQ(DescribeRuleProblem(r, " B39/S23 ", true),
              "The rule \"B39/S23\" cannot be used: 9 is not a neighbour count, a cell has only 8 neighbours.");
    EXPECT_EQ(DescribeRuleProblem(r, " B39/S23 ", false),
              "Правило «B39/S23» не подходит: 9 не может быть числом соседей: у клетки всего 8 соседей.");
    // A blank inside the rule is not trimmed, so this message quotes the text as given, blank
    // included.
    const RuleReadResult blank = ReadRuleText("B3 S23");
    EXPECT_EQ(DescribeRuleProblem(blank, "B3 S23", true), "The rule \"B3 S23\" cannot be used: a rule has no blanks inside.");
}

// Golly's other two-state families are named as such, and a long refused
// rule is quoted cut short, so that a page pasted by mistake makes a message
// of a line or two.
TEST(RuleText, RefusalsNameTheFamilyAndCutLongRulesShort)
{
    struct Case { const char *text; const char *english, *russian; };
    const Case cases[] = {
        {"W110", "Wolfram's one-dimensional rule 110", "одномерное правило Вольфрама 110"},
        {"W22", "Wolfram's one-dimensional rule 22", "одномерное правило Вольфрама 22"},
        {"MAPARYXfhZofugWaH7oaIDogBZofuhogOiAaIDogIAAgAAWaH7oaIDogGiA6ICAAIAAaIDogIAAgACAAIAAAAAAAA", "it is a MAP rule",
         "это правило MAP"},
    };
    for (const Case &c : cases) {
        const RuleReadResult r = ReadRuleText(c.text);
        // These families are refused, yet the messages still name which family the text belongs
        // to.
        EXPECT_FALSE(r.Rule) << c.text;
        EXPECT_NE(DescribeRuleProblem(r, c.text, true).find(c.english), std::string::npos) << DescribeRuleProblem(r, c.text, true);
        EXPECT_NE(DescribeRuleProblem(r, c.text, false).find(c.russian), std::string::npos) << DescribeRuleProblem(r, c.text, false);
    }

    const std::string ellipsis = "\xE2\x80\xA6";
    // Exactly 80 characters stay whole; one more brings the cut and an ellipsis.
    EXPECT_EQ(CutShort(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(CutShort(std::string(81, 'x')), std::string(80, 'x') + ellipsis);
    // Characters, not bytes: 81 Cyrillic letters are cut after the 80th.
    std::string cyrillic;
    // Each letter is two bytes, so 81 letters are 162 bytes and the expected cut after 80 letters
    // falls at byte 160.
    for (int i = 0; i < 81; ++i)
        cyrillic += "\xD0\x96";
    EXPECT_EQ(CutShort(cyrillic), cyrillic.substr(0, 160) + ellipsis);

    // Each of these 100000-character texts is long enough that a message quoting it whole would
    // exceed the bound checked below.
    for (const std::string &bad : {"B3/S23" + std::string(100000, '9'), "Custom" + std::string(100000, 'z'),
                                   "B3/S23:T" + std::string(100000, '1'), std::string(100000, '2') + "/3x"}) {
        const RuleReadResult r = ReadRuleText(bad);
        ASSERT_FALSE(r.Rule);
        for (bool english : {true, false}) {
            const std::string message = DescribeRuleProblem(r, bad, english);
            // Whichever problem is found, the message stays under 600 bytes.
            EXPECT_LT(message.size(), 600u) << message.substr(0, 300);
            // The texts start with single-byte characters, so their first 80 bytes are their first
            // 80 characters, and the quote must end there with the ellipsis.
            EXPECT_NE(message.find(bad.substr(0, 80) + ellipsis), std::string::npos) << message.substr(0, 300);
        }
    }
}
