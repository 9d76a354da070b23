// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns of more than two states: multi-state RLE read and written as
// Golly writes it, MCell's files and macrocell of more states read, and
// all of them refused by the readers of two-state fields as before. The
// texts are what bgolly 3.3 wrote and read.
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

PatternReadOptions AllFamilies()
{
    PatternReadOptions o;
    o.AcceptAllFamilies = true;
    return o;
}

// "row,col:state" for each cell, in order.
std::string CellsOf(const TextPattern &p)
{
    std::string out;
    for (std::size_t i = 0; i < p.Cells.size(); ++i)
        out += std::to_string(p.Cells[i].Row) + "," + std::to_string(p.Cells[i].Col) + ":" +
               std::to_string(p.States.empty() ? 1 : p.States[i]) + " ";
    return out;
}

} // namespace

TEST(StateText, MultiStateRleReadAndWrittenAsGollyDoes)
{
    const std::string golly = "x = 6, y = 2, rule = 345/2/30\nA.B3C$2.pA.D!\n";
    const PatternReadResult r = ReadTextPattern("x = 6, y = 3, rule = 345/2/30\nA.B3C$\n2.pA.D$6.!\n", AllFamilies());
    ASSERT_TRUE(r.Pattern) << DescribePatternError(r.Error, true);
    EXPECT_EQ(CellsOf(*r.Pattern), "0,0:1 0,2:2 0,3:3 0,4:3 0,5:3 1,2:25 1,4:4 ");
    ASSERT_TRUE(r.Pattern->AnyRule);
    EXPECT_EQ(WriteRule(*r.Pattern->AnyRule), "345/2/30");
    EXPECT_FALSE(r.Pattern->FullRule);
    EXPECT_EQ(WriteStateRle(*r.Pattern, WriteRule(*r.Pattern->AnyRule)), golly);

    // The highest state, and a grid suffix kept apart.
    const PatternReadResult top = ReadTextPattern("x = 2, y = 1, rule = 345/2/256:T20,10\nyO.A!", AllFamilies());
    ASSERT_TRUE(top.Pattern);
    EXPECT_EQ(CellsOf(*top.Pattern), "0,0:255 0,2:1 ");
    EXPECT_EQ(top.Pattern->AnyGrid, (GridSuffix{true, 20, 10}));
    EXPECT_EQ(WriteStateRle(*top.Pattern, "345/2/256"), "x = 3, y = 1, rule = 345/2/256\nyO.A!\n");

    // Two-state rules of the other families keep "b" and "o".
    const PatternReadResult bosco = ReadTextPattern("x = 2, y = 1, rule = R5,C0,M1,S34..58,B34..45,NM\nobo!", AllFamilies());
    ASSERT_TRUE(bosco.Pattern);
    EXPECT_EQ(CellsOf(*bosco.Pattern), "0,0:1 0,2:1 ");
    EXPECT_EQ(bosco.Pattern->AnyRule->Family, RuleFamily::LargerThanLife);
    // A Life-like rule fills the two-state fields as before.
    const PatternReadResult life = ReadTextPattern("x = 1, y = 1, rule = B3/S23\no!", AllFamilies());
    ASSERT_TRUE(life.Pattern);
    EXPECT_EQ(life.Pattern->Rule, std::optional(ConwayRule));
    EXPECT_TRUE(life.Pattern->FullRule);
}

TEST(StateText, BadMultiStateTextAndTheTwoStateReaders)
{
    struct Case { const char *text; PatternProblem problem; const char *detail; };
    const Case cases[] = {
        {"x = 1, y = 1, rule = /2/3\nC!", PatternProblem::BadCharacter, "C"},       // no state 3 of 3
        {"x = 1, y = 1, rule = /2/3\npA!", PatternProblem::BadCharacter, "pA"},
        {"x = 1, y = 1, rule = 345/2/30\npZ!", PatternProblem::BadCharacter, "p"},
        {"x = 1, y = 1, rule = 3/2/1\nA!", PatternProblem::BadRule, "3/2/1"},
        {"#MCell 4.20\n#GAME Weighted Life\n#RULE NW1,NN1\n#L A\n", PatternProblem::MCell, "Weighted Life"},
        {"#MCell 4.20\n#GAME Generations\n#RULE /2/3\n#BOARD 20by20\n#L A\n", PatternProblem::BadHeader, "#BOARD 20by20"},
    };
    for (const Case &c : cases) {
        const PatternReadResult r = ReadTextPattern(c.text, AllFamilies());
        EXPECT_FALSE(r.Pattern) << c.text;
        EXPECT_EQ(r.Error.Problem, c.problem) << c.text;
        EXPECT_EQ(r.Error.Detail, c.detail) << c.text;
    }
    // Without the option the families and the states stay refused.
    EXPECT_EQ(ReadTextPattern("x = 1, y = 1, rule = /2/3\nA!").Error.Rule, RuleProblem::Generations);
    EXPECT_EQ(ReadTextPattern("#MCell 4.20\n#GAME Generations\n#RULE /2/3\n#L A\n").Error.Problem, PatternProblem::MCell);
    EXPECT_EQ(ReadTextPattern("[M2]\n#R /2/3\n1 0 1 0 2\n").Error.Problem, PatternProblem::BadRule);
}

TEST(StateText, MCellFiles)
{
    // The start of Golly's Generations/Banner.mcl.
    const char *banner = "#MCell 2.0\n#GAME Generations\n#RULE 2367/3457/5\n#BOARD 800x800\n#SPEED 0\n#WRAP 1\n"
                         "#D \"Banners\" rule collection\n#L 19.AA$19.ADAA$\n#L 20.DBA$2.3C\n";
    const PatternReadResult r = ReadTextPattern(banner, AllFamilies());
    ASSERT_TRUE(r.Pattern) << DescribePatternError(r.Error, true);
    EXPECT_EQ(r.Pattern->Format, PatternFormat::MCell);
    EXPECT_EQ(WriteRule(*r.Pattern->AnyRule), "2367/3457/5");
    EXPECT_EQ(r.Pattern->AnyGrid, (GridSuffix{true, 800, 800}));
    EXPECT_EQ(CellsOf(*r.Pattern), "0,17:1 0,18:1 1,17:1 1,18:4 1,19:1 1,20:1 2,18:4 2,19:2 2,20:1 3,0:3 3,1:3 3,2:3 ");

    // "a" adds 24 to the state after it; a plane when the board does not wrap.
    const PatternReadResult wide = ReadTextPattern(
        "#MCell 4.00\n#GAME Generations\n#RULE 2/13/30\n#BOARD 200x100\n#WRAP 0\n#L A$aB\n", AllFamilies());
    ASSERT_TRUE(wide.Pattern) << DescribePatternError(wide.Error, true);
    EXPECT_EQ(CellsOf(*wide.Pattern), "0,0:1 1,0:26 ");
    EXPECT_EQ(wide.Pattern->AnyGrid, (GridSuffix{false, 200, 100}));

    const PatternReadResult life = ReadTextPattern("#MCell 4.00\n#GAME Life\n#RULE 23/3\n#L 3A\n", AllFamilies());
    ASSERT_TRUE(life.Pattern);
    EXPECT_EQ(life.Pattern->Rule, std::optional(ConwayRule));
    EXPECT_EQ(life.Pattern->Cells.size(), 3u);
}

TEST(StateText, MacrocellOfMoreStates)
{
    // bgolly's macrocell of the multi-state RLE above.
    const char *mc = "[M2] (golly 3.3)\n#R 345/2/30\n1 0 0 1 0\n1 0 0 2 3\n2 0 0 1 2\n1 0 0 3 3\n2 0 0 4 0\n"
                     "3 0 0 3 5\n1 25 0 0 0\n2 0 7 0 0\n1 4 0 0 0\n2 9 0 0 0\n3 8 10 0 0\n4 0 6 0 11\n";
    const PatternReadResult r = ReadTextPattern(mc, AllFamilies());
    ASSERT_TRUE(r.Pattern) << DescribePatternError(r.Error, true);
    EXPECT_EQ(CellsOf(*r.Pattern), "0,0:1 0,2:2 0,3:3 0,4:3 0,5:3 1,2:25 1,4:4 ");
    EXPECT_EQ(WriteStateRle(*r.Pattern, "345/2/30"), "x = 6, y = 2, rule = 345/2/30\nA.B3C$2.pA.D!\n");
    const PatternReadResult bad = ReadTextPattern("[M2]\n#R /2/3\n1 0 3 0 0\n", AllFamilies());
    EXPECT_EQ(bad.Error.Problem, PatternProblem::BadCharacter);
}
