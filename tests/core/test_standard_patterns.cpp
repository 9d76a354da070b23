// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/StandardPatterns.h"
#include "core/engine/LifeField.h"
#include "core/display/DisplayState.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Life;

namespace {

// Sums every row and column of pattern p through StandardPatternCell, which takes a 1-based
// pattern, row and column. Every byte is 0 or 1, so the sum is the live count.
int LiveCells(int p)
{
    int n = 0;
    for (int i = 1; i <= StandardPatternRows; ++i)
        for (int j = 1; j <= StandardPatternCols; ++j)
            n += StandardPatternCell(p, i, j);
    return n;
}

// A field of cols x rows cells at pitch 10 with no strip or status bar.
void MakeField(TLifeField &field, int cols, int rows)
{
    TDisplayState display;
    display.CellSize = 10;
    display.PanelWidth = 0;
    display.StatusBarSpace = 0;
    SetUpFieldGeometry(display, field, cols * 10, rows * 10);
}

void FillPlane(TLifeField &field, std::int32_t rows, std::int32_t cols)
{
    // The loops take rows before columns because SetCell is called with the row first.
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c)
            field.SetCell(r, c, 1);
}

} // namespace

TEST(StandardPatterns, EveryPatternHasItsCountOfLiveCellsAndOnlyZeroOrOne)
{
    // Listed in table order, so pattern p's count is at index p - 1. Pattern 5's 50 is one full
    // row of 50.
    const int expected[StandardPatternCount] = {5,  27, 28, 12, 50, 41, 22, 48, 12, 16, 16,
                                                14, 14, 12, 11, 5,  6,  6,  6,  7,  7};
    for (int p = 1; p <= StandardPatternCount; ++p)
        EXPECT_EQ(LiveCells(p), expected[p - 1]) << "pattern " << p;
    // This walks the whole table, so every byte must be 0 or 1, not just the bytes the count loop
    // reads.
    for (std::uint8_t b : StandardPatterns)
        ASSERT_LE(b, 1);
}

TEST(StandardPatterns, CellsSitWhereTheTableSays)
{
    // Byte addressing: (p-1)*750 + (i-1)*50 + (j-1).
    EXPECT_EQ(StandardPatterns[0 * 750 + 12 * 50 + 22], 1); // glider, row 13 column 23
    // Index 21 in the same row is column 22, the glider's left neighbour, and it is dead.
    EXPECT_EQ(StandardPatterns[0 * 750 + 12 * 50 + 21], 0);
    // Gun: row 8 columns 3-4 and 25-26, row 11 columns 37-38.
    for (auto [i, j] : std::vector<std::pair<int, int>>{{8, 3}, {8, 4}, {8, 25}, {8, 26}, {11, 37}, {11, 38}})
        EXPECT_EQ(StandardPatternCell(3, i, j), 1) << i << "," << j;
    // Column 5, next to the live pair at columns 3 and 4, is dead, so the pair is not part of a
    // longer run.
    EXPECT_EQ(StandardPatternCell(3, 8, 5), 0);
    // Only pattern 5 reaches columns 49 and 50.
    for (int p = 1; p <= StandardPatternCount; ++p)
        for (int i = 1; i <= StandardPatternRows; ++i)
            for (int j : {49, 50})
                EXPECT_EQ(StandardPatternCell(p, i, j), p == 5 && i == 15 ? 1 : 0) << p;
    // Entries 16 and 18 of the name table hold the same string, and every name starts with a
    // space.
    EXPECT_STREQ(StandardPatternRussianNames[16], StandardPatternRussianNames[18]);
    for (const char *name : StandardPatternRussianNames)
        EXPECT_EQ(name[0], ' ');
}

TEST(StandardPatterns, GliderOnAn80By60FieldWritesTheWholeBlock)
{
    TLifeField field;
    MakeField(field, 80, 60);
    FillPlane(field, 60, 80); // the block's dead cells must overwrite live ones
    ASSERT_TRUE(PlaceStandardPattern(field, 1));
    // On an 80 by 60 field the 15 by 50 block lands at rows 23 to 37 and columns 16 to 65. Pattern
    // row 13, column 23 maps to field row 35, column 38, which is where the glider's top cell is
    // expected.
    for (int r = 23; r <= 37; ++r)
        for (int c = 16; c <= 65; ++c) {
            const bool live = (r == 35 && c == 38) || (r == 36 && c == 39) ||
                              (r == 37 && c >= 37 && c <= 39);
            ASSERT_EQ(field.GetCell(r, c), live ? 1 : 0) << r << "," << c;
        }
    // Just outside the block the field is as it was.
    EXPECT_EQ(field.GetCell(22, 16), 1);
    EXPECT_EQ(field.GetCell(38, 65), 1);
    EXPECT_EQ(field.GetCell(30, 15), 1);
    EXPECT_EQ(field.GetCell(30, 66), 1);
}

TEST(StandardPatterns, BlockPlacementAtTheSmallestFields)
{
    struct Case {
        int cols, rows;
        bool placed;
        int firstCol, lastCol, firstRow, lastRow;
    };
    // Fields of 49 columns or 14 rows are too small for the block. The two fields that fit place
    // it at the column and row ranges listed.
    const Case cases[] = {
        {50, 15, true, 1, 50, 0, 14}, // last column in the margin, the whole height
        {52, 20, true, 2, 51, 3, 17},
        {49, 60, false, 0, 0, 0, 0},
        {80, 14, false, 0, 0, 0, 0},
    };
    for (const Case &k : cases) {
        TLifeField field;
        MakeField(field, k.cols, k.rows);
        EXPECT_EQ(PlaceStandardPattern(field, 5), k.placed) << k.cols << "x" << k.rows;
        if (!k.placed) {
            // A field where placement fails must stay untouched, here still empty.
            EXPECT_TRUE(field.PlaneEmpty());
            continue;
        }
        // Pattern 5 is its last row full: exactly 50 live cells, columns first..last.
        for (int c = k.firstCol - 1; c <= k.lastCol + 1; ++c)
            EXPECT_EQ(field.GetCell(k.lastRow, c), c >= k.firstCol && c <= k.lastCol ? 1 : 0)
                << k.cols << " col " << c;
        // The cell above the first live cell is dead, so nothing beyond the full last row was
        // written.
        EXPECT_EQ(field.GetCell(k.lastRow - 1, k.firstCol), 0);
    }
}
