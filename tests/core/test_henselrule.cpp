// SPDX-License-Identifier: GPL-3.0-or-later
// Rules in Hensel's notation read and written back in Golly's canonical
// form, the rule families refused by name, and grid suffixes.
#include "core/engine/HenselRule.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

#include <bit>

using namespace Life;

// Every index of the nine bits is tried, the centre bit skipped, so each of the 256 arrangements
// of eight neighbours is visited once; sizes counts how many arrangements each letter of each
// count receives.
TEST(HenselRule, LettersPartitionEveryCount)
{
    // Each arrangement of n neighbours has exactly one letter of count n, and
    // the letters' sizes are Hensel's (2c has 4 arrangements, 2a 8, 4c 1, ...).
    int sizes[9][26] = {};
    for (unsigned index = 0; index < 512; ++index) {
        if (index & (1u << HenselCentre))
            continue;
        // With the centre bit left out, the popcount is the number of live neighbours.
        const int n = std::popcount(index);
        const char l = HenselLetterOf(index);
        // Counts 0 and 8 each have a single arrangement, so they take no letter and HenselLetterOf
        // gives 0.
        if (n == 0 || n == 8) {
            EXPECT_EQ(l, 0) << index;
            continue;
        }
        // ASSERT rather than EXPECT, because a letter outside the count's list could lie outside a
        // to z and make l - 'a' index past the 26 columns below.
        ASSERT_NE(HenselLetters(n).find(l), std::string_view::npos) << index;
        ++sizes[n][l - 'a'];
    }
    // Each listed letter must be reached at least once; with the check above, the letters of a
    // count split its arrangements with none left empty.
    for (int n = 1; n <= 7; ++n)
        for (char l : HenselLetters(n))
            EXPECT_GT(sizes[n][l - 'a'], 0) << n << l;
    EXPECT_EQ(sizes[2]['c' - 'a'], 4);
    EXPECT_EQ(sizes[2]['a' - 'a'], 8);
    EXPECT_EQ(sizes[4]['c' - 'a'], 1);
    EXPECT_EQ(sizes[4]['e' - 'a'], 1);
    EXPECT_EQ(sizes[3]['i' - 'a'], 4);
    EXPECT_EQ(sizes[5]['i' - 'a'], 4);
}

TEST(HenselRule, ReadAndWrittenBackAsGollyWritesThem)
{
    // Each canonical form was written by bgolly 3.3 for the text on the left.
    struct Case { const char *text; const char *canonical; };
    // The cases show the canonical form: B before S, '/' for '_', bare counts read survival first
    // ("23/3" is B3/S23), letters sorted and duplicates dropped, all of a count's letters written
    // as the plain count, all removed dropping the count, and a minus form only where it is
    // shorter than the list (B3ceaikn becomes B3-jqry, while B4aceiknj stays a list of the same
    // length).
    const Case cases[] = {
        {"B2-a/S12", "B2-a/S12"},
        {"b37/s2-i34q", "B37/S2-i34q"},
        {"B2ak3nr4iy/S3-nr4ent5er", "B2ak3nr4iy/S3-nr4ent5er"},
        {"S12/B2-a", "B2-a/S12"},
        {"B2cek3i_S12cei", "B2cek3i/S12cei"},
        {"B3_S23-a4ei6", "B3/S23-a4ei6"},
        {"B3/S23", "B3/S23"},
        {"23/3", "B3/S23"},
        {"12/2-a", "B2-a/S12"},
        {"B2-akcein/S", "B/S"},
        {"B2aceikn/S", "B2/S"},
        {"B2ka/S", "B2ak/S"},
        {"B2ceai/S", "B2-kn/S"},
        {"B2cea/S", "B2ace/S"},
        {"B3ceaik/S", "B3aceik/S"},
        {"B3ceaikn/S", "B3-jqry/S"},
        {"B4aceiknj/S", "B4aceijkn/S"},
        {"B4aceiknjq/S", "B4-rtwyz/S"},
        {"B4ceaiknjqrytw/S", "B4-z/S"},
        {"B6aceik/S", "B6-n/S"},
        {"B2-kea/S", "B2cin/S"},
        {"B4-/S", "B4/S"},
        {"B2cc/S", "B2c/S"},
        {"B1e2-e/S", "B1e2-e/S"},
        {"B2e3-a/S1c8", "B2e3-a/S1c8"},
        {"B0/S8", "B0/S8"},
        {"B012345678/S012345678", "B012345678/S012345678"},
        {"Life", "B3/S23"},
        {"HighLife", "B36/S23"},
    };
    // Each text must read, write back as its canonical form, and read again to an equal rule, so
    // writing and reading agree; none of these carries a grid suffix.
    for (const Case &c : cases) {
        const LifeRuleReadResult r = ReadLifeRule(c.text);
        ASSERT_TRUE(r.Rule.has_value()) << c.text << " " << int(r.Problem) << " " << r.Detail;
        EXPECT_EQ(WriteLifeRule(r.Rule->Rule), c.canonical) << c.text;
        EXPECT_EQ(ReadLifeRule(c.canonical).Rule, r.Rule) << c.text;
        EXPECT_FALSE(r.Rule->Grid.has_value());
    }
    // A totalistic rule keeps its masks for the fast kernels.
    const HenselRule life = ReadLifeRule("b3s23").Rule->Rule;
    EXPECT_TRUE(life.IsTotalistic());
    EXPECT_EQ(life.SurviveMask(), 0x000C);
    EXPECT_EQ(life.BirthMask(), 0x0008);
    EXPECT_FALSE(ReadLifeRule("B2-a/S12").Rule->Rule.IsTotalistic());
}

TEST(HenselRule, LettersMeanTheirArrangements)
{
    // B2a: a dead cell with live N and NE neighbours is born, one with N and
    // S is not; the same under a quarter turn.
    const HenselRule r = ReadLifeRule("B2a/S").Rule->Rule;
    // Builds a neighbourhood index by setting each listed bit position.
    auto at = [](std::initializer_list<unsigned> bits) {
        unsigned i = 0;
        for (unsigned b : bits)
            i |= 1u << b;
        return i;
    };
    EXPECT_TRUE(r.Next(at({1, 2})));   // N NE
    EXPECT_TRUE(r.Next(at({5, 8})));   // E SE
    EXPECT_TRUE(r.Next(at({3, 6})));   // W SW
    EXPECT_FALSE(r.Next(at({1, 7}))); // N S: 2i
    EXPECT_FALSE(r.Next(at({0, 2}))); // NW NE: 2c
    // With the centre bit set the cell is alive, and with S empty it dies even on a 2a
    // arrangement.
    EXPECT_FALSE(r.Next(at({1, 2, HenselCentre}))); // alive: no survival
}

TEST(HenselRule, RefusedRulesSayWhy)
{
    struct Case { const char *text; RuleProblem problem; const char *detail; };
    // Detail carries the offending piece of text (the count with its letter, the stray character,
    // the grid suffix, the rule table's name) and is left empty where the problem's kind already
    // says enough.
    const Case cases[] = {
        {"B2/S/3", RuleProblem::Generations, ""},
        {"/2/3", RuleProblem::Generations, ""},
        {"23/3/2", RuleProblem::Generations, ""},
        {"B2/S/C3", RuleProblem::Generations, ""},
        {"R2,C0,M1,S2..3,B3..3,NM", RuleProblem::LargerThanLife, ""},
        {"B2/S34H", RuleProblem::Neighbourhood, "H"},
        {"B1/S1V", RuleProblem::Neighbourhood, "V"},
        {"WireWorld", RuleProblem::RuleTable, "WireWorld"},
        {"Langtons-Loops", RuleProblem::RuleTable, "Langtons-Loops"},
        {"LifeSuper", RuleProblem::RuleTable, "LifeSuper"},
        {"W110", RuleProblem::Wolfram, "110"},
        {"w22", RuleProblem::Wolfram, "22"},
        {"MAPARYXfhZofugWaH7oaIDogBZofuhogOiAaIDogIAAgAAWaH7oaIDogGiA6ICAAIAAaIDogIAAgACAAIAAAAAAAA", RuleProblem::Map, ""},
        {"MAPARYSZxuiZoiGaLvu7uqIhiIS", RuleProblem::Map, ""},
        {"B8c/S", RuleProblem::LetterNotForCount, "8c"},
        {"B0e/S", RuleProblem::LetterNotForCount, "0e"},
        {"B2t/S", RuleProblem::LetterNotForCount, "2t"},
        {"B2c-e/S", RuleProblem::MisplacedMinus, ""},
        {"B-2/S", RuleProblem::MisplacedMinus, ""},
        {"Bc2/S", RuleProblem::LetterWithoutCount, "c"},
        {"B3x/S", RuleProblem::BadCharacter, "x"},
        {"B39/S23", RuleProblem::NotACount, "9"},
        {"B3/S23:T0,20", RuleProblem::UnboundedGrid, ":T0,20"},
        {"B3/S23:K20,20", RuleProblem::BadGrid, ":K20,20"},
        {"B3/S23:T20*,20", RuleProblem::BadGrid, ":T20*,20"},
        {"B3/S23:T70000,20", RuleProblem::BadGrid, ":T70000,20"},
    };
    for (const Case &c : cases) {
        const LifeRuleReadResult r = ReadLifeRule(c.text);
        EXPECT_FALSE(r.Rule.has_value()) << c.text;
        EXPECT_EQ(r.Problem, c.problem) << c.text;
        EXPECT_EQ(r.Detail, c.detail) << c.text;
        // The result is passed on as the older RuleReadResult, and both settings of the flag must
        // give a non-empty description.
        const RuleReadResult old{std::nullopt, r.Problem, r.Detail};
        EXPECT_FALSE(DescribeRuleProblem(old, c.text, true).empty()) << c.text;
        EXPECT_FALSE(DescribeRuleProblem(old, c.text, false).empty()) << c.text;
    }
    EXPECT_EQ(DescribeRuleProblem({std::nullopt, RuleProblem::Generations, {}}, "23/3/2", true),
              "The rule \"23/3/2\" cannot be used: it is a Generations rule, whose cells have more than two states.");
    // Where only counts are taken, a rule with letters says so.
    const RuleReadResult counts = ReadRuleText("B2-a/S12");
    EXPECT_EQ(counts.Problem, RuleProblem::NotTotalistic);
    EXPECT_EQ(counts.Detail, "B2-a/S12");
}

TEST(HenselRule, GridSuffixesAndLifeHistory)
{
    const auto torus = ReadLifeRule("B3/S23:T30,20");
    ASSERT_TRUE(torus.Rule.has_value());
    EXPECT_EQ(torus.Rule->Grid, (GridSuffix{true, 30, 20}));
    EXPECT_EQ(WriteGridSuffix(*torus.Rule->Grid), ":T30,20");
    // The suffix letter is read in either case, and :p gives a plane (false) where :T gives a
    // torus (true).
    const auto plane = ReadLifeRule("b2-a/s12:p910,515");
    ASSERT_TRUE(plane.Rule.has_value());
    EXPECT_EQ(plane.Rule->Grid, (GridSuffix{false, 910, 515}));
    EXPECT_EQ(WriteLifeRule(plane.Rule->Rule), "B2-a/S12");
    // A single size after :T gives a square grid of 40 by 40.
    EXPECT_EQ(ReadLifeRule("B3/S23:T40").Rule->Grid, (GridSuffix{true, 40, 40}));
    // LifeHistory reads as B3/S23 with the History flag set and keeps its grid suffix.
    const auto history = ReadLifeRule("LifeHistory:T30,20");
    ASSERT_TRUE(history.Rule.has_value());
    EXPECT_TRUE(history.Rule->History);
    EXPECT_EQ(WriteLifeRule(history.Rule->Rule), "B3/S23");
    EXPECT_EQ(history.Rule->Grid, (GridSuffix{true, 30, 20}));
}
