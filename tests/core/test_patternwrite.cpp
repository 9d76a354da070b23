// SPDX-License-Identifier: GPL-3.0-or-later
// Writing patterns as RLE and plaintext, and reading them back.
#include "core/formats/PatternText.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

using namespace Life;

namespace {

// Writes patterns with WriteRle and WritePlaintext and compares the exact text for small cases. It
// also reads random soups back through ReadTextPattern to check that cells, box and rule survive
// the round trip. Pattern builds a TextPattern from cells and a box, Soup makes random fillings,
// and LongestLine measures the widest output line against the 70-character bound.
TextPattern Pattern(std::vector<PatternCell> cells, int width, int height)
{
    TextPattern p;
    p.Cells = std::move(cells);
    p.Width = width;
    p.Height = height;
    return p;
}

const TextPattern Glider = Pattern({{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}, 3, 3);

// A soup of about half the cells of width x height whose box is the whole area.
TextPattern Soup(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    // The two opposite corners are always live, so the soup's box is exactly width x height.
    std::set<PatternCell> cells{{0, 0}, {height - 1, width - 1}};
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (random() & 1)
                cells.insert({r, c});
    // A std::set keeps cells unique and in row-major order, the order the reader returns, so the
    // vectors compare equal.
    return Pattern({cells.begin(), cells.end()}, width, height);
}

std::size_t LongestLine(const std::string &text)
{
    std::istringstream in(text);
    std::size_t longest = 0;
    for (std::string line; std::getline(in, line);)
        longest = std::max(longest, line.size());
    return longest;
}

} // namespace

TEST(PatternWrite, RleAsGollyWritesIt)
{
    EXPECT_EQ(WriteRle(Glider, ConwayRule), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    // Blank rows fold into the count before "$"; dead cells at a row's end are left out.
    EXPECT_EQ(WriteRle(Pattern({{0, 0}, {0, 1}, {3, 2}, {3, 4}}, 5, 4), PatternRule{0x000C, 0x0048}),
              "x = 5, y = 4, rule = B36/S23\n2o3$2bobo!\n");
    // An empty pattern still gets a header, with x and y of 0, and a closing "!".
    EXPECT_EQ(WriteRle(TextPattern{}, ConwayRule), "x = 0, y = 0, rule = B3/S23\n!\n");
}

TEST(PatternWrite, PlaintextRowsWithoutTrailingDeadCells)
{
    EXPECT_EQ(WritePlaintext(Glider, "glider.cells"), "!Name: glider.cells\n.O\n..O\nOOO\n");
    // Row 1 has no live cell and is written as a lone "."; row 2 stops after its only live cell.
    EXPECT_EQ(WritePlaintext(Pattern({{0, 2}, {2, 0}}, 3, 3), "x"), "!Name: x\n..O\n.\nO\n");
}

TEST(PatternWrite, SoupsReadBackWithTheirCellsBoxAndRule)
{
    const PatternRule highLife{0x000C, 0x0048};
    for (unsigned seed : {1u, 2u, 3u}) {
        // Soups of 92, 93 and 94 columns by 57 rows, each with the rule written into the RLE
        // header.
        const TextPattern soup = Soup(91 + int(seed), 57, seed);
        const std::string rle = WriteRle(soup, highLife);
        EXPECT_LE(LongestLine(rle), 70u);
        const auto fromRle = ReadTextPattern(rle);
        ASSERT_TRUE(fromRle.Pattern) << DescribePatternError(fromRle.Error, true);
        EXPECT_EQ(fromRle.Pattern->Cells, soup.Cells);
        EXPECT_EQ(fromRle.Pattern->Width, soup.Width);
        EXPECT_EQ(fromRle.Pattern->Height, soup.Height);
        EXPECT_EQ(fromRle.Pattern->Rule, std::optional(highLife));

        const auto fromCells = ReadTextPattern(WritePlaintext(soup, "soup"));
        ASSERT_TRUE(fromCells.Pattern) << DescribePatternError(fromCells.Error, true);
        EXPECT_EQ(fromCells.Pattern->Format, PatternFormat::Plaintext);
        EXPECT_EQ(fromCells.Pattern->Cells, soup.Cells);
    }
    // A run longer than a line is never split.
    std::vector<PatternCell> row;
    for (int c = 0; c < 300; ++c)
        if (c % 7 != 3)
            row.push_back({0, c});
    // A gap at every column where c % 7 == 3 makes this one row's RLE long enough to wrap across
    // lines.
    const TextPattern long_row = Pattern(row, 300, 1);
    const std::string rle = WriteRle(long_row, ConwayRule);
    EXPECT_LE(LongestLine(rle), 70u);
    EXPECT_EQ(ReadTextPattern(rle).Pattern->Cells, long_row.Cells);
}
