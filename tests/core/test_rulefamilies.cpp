// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the families beyond Life-like on the Moore neighbourhood: read in
// any of Golly's notations and written back in its canonical form (the forms
// bgolly 3.3 writes), and refused with a reason that names the part at fault.
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

using namespace Life;

// Reads rules of the Generations, neighbourhood-suffixed Life-like and Larger than Life families
// with ReadRule, and writes them back with WriteRule. It then checks that the written text reads
// back to the same TRule. ReadRule returns a rule with its family, values and any grid suffix kept
// apart, or else a RuleProblem with a Detail naming the part at fault. DescribeRuleProblem turns
// that problem into an English or Russian sentence. ReadLifeRule, the two-state eight-neighbour
// reader, must refuse each family by its kind.
TEST(RuleFamilies, ReadAndWrittenBackInGollysForm)
{
    struct Case { const char *text; RuleFamily family; const char *canonical; };
    // Generations text is survival/birth/states, so "B2/S345/C4" becomes "345/2/4". Two letterless
    // parts with a neighbourhood letter become Life-like B/S, as "34/2H" gives "B2/S34H". In
    // Larger than Life, C0, C1 and C2 are all written as C0, and a missing neighbourhood is
    // written NM. A name such as HighLife reads as its B/S rule.
    const Case cases[] = {
        {"345/2/4", RuleFamily::Generations, "345/2/4"},
        {"B2/S345/C4", RuleFamily::Generations, "345/2/4"},
        {"S345/B2/C4", RuleFamily::Generations, "345/2/4"},
        {"/2/3", RuleFamily::Generations, "/2/3"},
        {"B2/S/C3", RuleFamily::Generations, "/2/3"},
        {"B2/S/3", RuleFamily::Generations, "/2/3"},
        {"b2/s/g3", RuleFamily::Generations, "/2/3"},
        {"12/34/5V", RuleFamily::Generations, "12/34/5V"},
        {"12/34/5H", RuleFamily::Generations, "12/34/5H"},
        {"B34/S12/C5v", RuleFamily::Generations, "12/34/5V"},
        {"2a/2/3", RuleFamily::Generations, "2a/2/3"},
        {"012345678/3/256", RuleFamily::Generations, "012345678/3/256"},
        {"23/3/2", RuleFamily::Generations, "23/3/2"},
        {"B2/S34H", RuleFamily::LifeLike, "B2/S34H"},
        {"34/2H", RuleFamily::LifeLike, "B2/S34H"},
        {"S23/B3V", RuleFamily::LifeLike, "B3/S23V"},
        {"b3/s23v", RuleFamily::LifeLike, "B3/S23V"},
        {"B0/S4V", RuleFamily::LifeLike, "B0/S4V"},
        {"B6/S0123456H", RuleFamily::LifeLike, "B6/S0123456H"},
        {"R5,C0,M1,S34..58,B34..45,NM", RuleFamily::LargerThanLife, "R5,C0,M1,S34..58,B34..45,NM"},
        {"R5,C2,M0,S34..58,B34..45,NN", RuleFamily::LargerThanLife, "R5,C0,M0,S34..58,B34..45,NN"},
        {"R5,C1,M0,S2..3,B3..4,NM", RuleFamily::LargerThanLife, "R5,C0,M0,S2..3,B3..4,NM"},
        {"R2,C0,M1,S2..21,B3..3,NC", RuleFamily::LargerThanLife, "R2,C0,M1,S2..21,B3..3,NC"},
        {"R500,C256,M0,S1..2,B3..4,NM", RuleFamily::LargerThanLife, "R500,C256,M0,S1..2,B3..4,NM"},
        {"R5,C0,M1,S1..121,B34..45,NM", RuleFamily::LargerThanLife, "R5,C0,M1,S1..121,B34..45,NM"},
        {"r5,c0,m1,s34..58,b34..45,nm", RuleFamily::LargerThanLife, "R5,C0,M1,S34..58,B34..45,NM"},
        {"R5,C0,M1,S34..58,B34..45", RuleFamily::LargerThanLife, "R5,C0,M1,S34..58,B34..45,NM"},
        {"R1,C0,M0,S0..0,B0..0,NM", RuleFamily::LargerThanLife, "R1,C0,M0,S0..0,B0..0,NM"},
        {" B3/S23 ", RuleFamily::LifeLike, "B3/S23"},
        {"B2-a/S12", RuleFamily::LifeLike, "B2-a/S12"},
        {"HighLife", RuleFamily::LifeLike, "B36/S23"},
    };
    for (const Case &c : cases) {
        const TRuleReadResult r = ReadRule(c.text);
        ASSERT_TRUE(r.Rule) << c.text << ": " << int(r.Problem) << " " << r.Detail;
        EXPECT_EQ(r.Rule->Family, c.family) << c.text;
        EXPECT_EQ(WriteRule(*r.Rule), c.canonical) << c.text;
        // None of these carry a grid suffix.
        EXPECT_FALSE(r.Grid) << c.text;
        // The canonical text reads back to the same value.
        EXPECT_EQ(ReadRule(WriteRule(*r.Rule)).Rule, r.Rule) << c.text;
    }
}

TEST(RuleFamilies, ValuesOfEachFamily)
{
    const TRule starWars = *ReadRule("345/2/4").Rule;
    EXPECT_EQ(starWars.States, 4);
    // Survival on 3, 4 and 5 is 0x38 and birth on 2 is 0x04.
    EXPECT_EQ(starWars.SurviveMask(), 0x38);
    EXPECT_EQ(starWars.BirthMask(), 0x04);
    EXPECT_FALSE(starWars.IsTwoState());

    const TRule bosco = *ReadRule("R5,C0,M1,S34..58,B34..45,NM").Rule;
    EXPECT_EQ(bosco.Range, 5);
    // C0 reads as two states, and M1 makes the centre cell count.
    EXPECT_EQ(bosco.States, 2);
    EXPECT_TRUE(bosco.CentreCounts);
    EXPECT_EQ(std::tuple(bosco.SurviveMin, bosco.SurviveMax, bosco.BirthMin, bosco.BirthMax), std::tuple(34, 58, 34, 45));
    EXPECT_TRUE(bosco.IsTwoState());
    EXPECT_FALSE(bosco.BirthOnZero());
    // Birth on zero holds when the birth range starts at 0.
    EXPECT_TRUE(ReadRule("R1,C0,M0,S0..0,B0..0,NM").Rule->BirthOnZero());
    EXPECT_EQ(ReadRule("R3,C7,M0,S1..2,B3..4,NC").Rule->Neighbourhood, RuleNeighbourhood::Circular);

    // B2/S34H: the table counts the six hexagonal neighbours only, never NE
    // or SW; B1V the four orthogonal ones.
    const HenselRule hex = ReadRule("B2/S34H").Rule->Table;
    // Sets bit b for each listed neighbour to form a table index; {1, 7} gives 2 + 128 = 130.
    const auto at = [](std::initializer_list<unsigned> bits) {
        unsigned i = 0;
        for (unsigned b : bits)
            i |= 1u << b;
        return i;
    };
    EXPECT_TRUE(hex.Next(at({1, 7})));         // N S
    EXPECT_FALSE(hex.Next(at({2, 6})));        // NE SW: no neighbours there
    EXPECT_TRUE(hex.Next(at({1, 2, 7})));      // NE not counted: two, born
    EXPECT_FALSE(hex.Next(at({0, 1, 7})));     // NW N S: three
    EXPECT_TRUE(hex.Next(at({0, 1, 3, HenselCentre})));      // 3 survive
    const HenselRule vn = ReadRule("B1/SV").Rule->Table;
    EXPECT_TRUE(vn.Next(at({1})));
    EXPECT_FALSE(vn.Next(at({0})));            // NW is no von Neumann neighbour
    EXPECT_TRUE(vn.Next(at({0, 2, 6, 8, 5}))); // the corners do not count: 1

    // The grid suffix stays apart, as for Life-like rules.
    const TRuleReadResult torus = ReadRule("23/3/3:T10,10");
    ASSERT_TRUE(torus.Rule);
    EXPECT_EQ(torus.Grid, (GridSuffix{true, 10, 10}));
    EXPECT_EQ(WriteRule(*torus.Rule), "23/3/3");
    EXPECT_EQ(ReadRule("R2,C0,M0,S3..4,B3..3,NM:P30,20").Grid, (GridSuffix{false, 30, 20}));
}

TEST(RuleFamilies, BadRulesSayWhatIsWrong)
{
    struct Case { const char *text; RuleProblem problem; const char *detail; };
    // A radius-5 Moore neighbourhood holds 11 x 11 = 121 cells. So S1..121 passes with M1, where
    // the centre counts, but not with M0, and S1..122 never passes. The radius-2 von Neumann
    // diamond holds 13 cells, so S2..14 is refused; for R2 NC the cases accept 21 and refuse 22.
    // Field order is fixed, and the detail quotes the part as written, trailing blank included.
    const Case cases[] = {
        {"3/2/1", RuleProblem::BadStates, "1"},
        {"3/2/257", RuleProblem::BadStates, "257"},
        {"3/2/C1000", RuleProblem::BadStates, "1000"},
        {"39/2/3", RuleProblem::NotACount, "9"},
        {"B2/345/4", RuleProblem::CountsWithoutLetter, "345"},
        {"5/2/3V", RuleProblem::CountBeyondNeighbourhood, "5V"},
        {"B7/S23H", RuleProblem::CountBeyondNeighbourhood, "7H"},
        {"B2a/S23H", RuleProblem::LettersOffMoore, "H"},
        {"2a/2/3V", RuleProblem::LettersOffMoore, "V"},
        {"R501,C0,M0,S1..2,B3..4,NM", RuleProblem::LargerThanLifeValue, "R501"},
        {"R0,C0,M0,S1..2,B3..4,NM", RuleProblem::LargerThanLifeValue, "R0"},
        {"R5,C257,M0,S1..2,B3..4,NM", RuleProblem::LargerThanLifeValue, "C257"},
        {"R5,C0,M2,S34..58,B34..45,NM", RuleProblem::LargerThanLifeValue, "M2"},
        {"R5,C0,M1,S58..34,B34..45,NM", RuleProblem::LargerThanLifeValue, "S58..34"},
        {"R5,C0,M1,S1..122,B34..45,NM", RuleProblem::LargerThanLifeValue, "S1..122"},
        {"R5,C0,M0,S1..121,B34..45,NM", RuleProblem::LargerThanLifeValue, "S1..121"},
        {"R2,C0,M1,S2..14,B3..3,NN", RuleProblem::LargerThanLifeValue, "S2..14"},
        {"R2,C0,M1,S2..22,B3..3,NC", RuleProblem::LargerThanLifeValue, "S2..22"},
        {"R2,C0,M1,S2..3,B3..22,NC", RuleProblem::LargerThanLifeValue, "B3..22"},
        {"R5,M1,C0,S34..58,B34..45,NM", RuleProblem::BadLargerThanLife, "M1"},
        {"R5,C0,M1,S34,B34..45,NM", RuleProblem::BadLargerThanLife, "S34"},
        {"R5,C0,M1,S34..58,B34..45,NX", RuleProblem::BadLargerThanLife, "NX"},
        {"R5,C0,M1,S34..58,B34..45,NM,x", RuleProblem::BadLargerThanLife, "X"},
        {"R5,C0,M1", RuleProblem::BadLargerThanLife, "R5,C0,M1"},
        {"R5 ,C0,M1,S34..58,B34..45,NM", RuleProblem::BadLargerThanLife, "R5 "},
        {"23/3/3:T0,5", RuleProblem::UnboundedGrid, ":T0,5"},
        {"WireWorld", RuleProblem::RuleTable, "WireWorld"},
        {"JvN29", RuleProblem::RuleTable, "JvN29"},
        {"W110", RuleProblem::Wolfram, "110"},
        {"B3/S23/", RuleProblem::MisplacedSlash, ""},
    };
    for (const Case &c : cases) {
        const TRuleReadResult r = ReadRule(c.text);
        EXPECT_FALSE(r.Rule.has_value()) << c.text;
        EXPECT_EQ(r.Problem, c.problem) << c.text;
        EXPECT_EQ(r.Detail, c.detail) << c.text;
        // Only the problem and detail are passed on, with the rule text given apart. The English
        // message must quote that text, and the Russian one must not be empty.
        const RuleReadResult described{std::nullopt, r.Problem, r.Detail};
        EXPECT_NE(DescribeRuleProblem(described, c.text, true).find(c.text), std::string::npos) << c.text;
        EXPECT_FALSE(DescribeRuleProblem(described, c.text, false).empty()) << c.text;
    }
    EXPECT_EQ(DescribeRuleProblem({std::nullopt, RuleProblem::CountBeyondNeighbourhood, "5V"}, "5/2/3V", true),
              "The rule \"5/2/3V\" cannot be used: the von Neumann neighbourhood has 4 neighbours, so 5 is not a "
              "neighbour count.");
    EXPECT_EQ(DescribeRuleProblem({std::nullopt, RuleProblem::BadStates, "1"}, "3/2/1", false),
              "Правило «3/2/1» не подходит: у правила Generations от 2 до 256 состояний, а не 1.");
    // The readers of the classic field, which runs two states on eight
    // neighbours, still refuse the families by name.
    EXPECT_EQ(ReadLifeRule("345/2/4").Problem, RuleProblem::Generations);
    // The neighbourhood letter does not change the kind: this is still refused as Generations.
    EXPECT_EQ(ReadLifeRule("23/3/3V").Problem, RuleProblem::Generations);
    EXPECT_EQ(ReadLifeRule("R5,C0,M1,S34..58,B34..45,NM").Problem, RuleProblem::LargerThanLife);
    EXPECT_EQ(ReadLifeRule("B2/S34H").Problem, RuleProblem::Neighbourhood);
}
