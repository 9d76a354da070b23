// SPDX-License-Identifier: GPL-3.0-or-later
// Plane layout, geometry, whole-plane tests and the margin clean-up.
#include "LiteralLife.h"
#include "core/engine/LifeField.h"
#include "core/display/DisplayState.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

// Checks the two bit planes of TLifeField: their size and layout derived from a client area, and
// single-cell access including the margin around the field. It also covers the whole-plane tests
// PlaneEmpty, PlanesEqual and EdgeStripEmpty, and DropOffFieldCells, which clears margin cells
// once the strip near the edge is empty. The fixture sets the panel and status-bar space before
// SetUpFieldGeometry, because both are taken from the client area. Each test starts from cleared
// planes, and DropOff results are checked against the LiteralLife oracle.
class PlanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display.PanelWidth = 100;
        display.StatusBarSpace = 15;
        // 534 - 100 = 434 and 374 - 15 = 359 give 43 columns and 35 rows of 10-pixel cells, 430 x
        // 350 pixels.
        SetUpFieldGeometry(display, field, 534, 374);  // 43 x 35 cells
    }

    TLifeField field;
    TDisplayState display;
};

TEST_F(PlanesTest, GeometryFromClientArea)
{
    EXPECT_EQ(field.FieldCols, 43);
    EXPECT_EQ(field.FieldRows, 35);
    EXPECT_EQ(display.FieldPixelWidth, 430);
    EXPECT_EQ(display.FieldPixelHeight, 350);
    // (43 + 16) x (35 + 16) = 3009 bits, 376 whole bytes plus one, so 377 bytes.
    EXPECT_EQ(field.PlaneBytes, 377u);
    EXPECT_EQ(field.CurrentPlane.size(), 377u);
    EXPECT_EQ(field.NextPlane.size(), 377u);
}

TEST_F(PlanesTest, TopLeftCellIsBit414)
{
    field.SetCell(0, 0, 1);
    // 414 / 8 = 51 remainder 6, so only byte 51 holds 1 << 6 = 64; bits count from the low end of
    // each byte.
    EXPECT_EQ(field.CellBit(0, 0), 414);
    for (std::size_t i = 0; i < field.CurrentPlane.size(); ++i)
        EXPECT_EQ(field.CurrentPlane[i], i == 51 ? 64 : 0) << "byte " << i;
    EXPECT_EQ(field.GetCell(0, 0), 1);
    field.SetCell(0, 0, 0);
    EXPECT_TRUE(field.PlaneEmpty());
}

TEST_F(PlanesTest, SetCellWithOtherValuesChangesNothing)
{
    field.SetCell(3, 4, 1);
    const Matr before = field.CurrentPlane;
    // Only 0 and 1 change a cell; 2 and 255 leave both planes as they were.
    field.SetCell(3, 4, 2);
    field.SetCell(3, 5, 2);
    field.SetCell(3, 6, 255);
    EXPECT_EQ(field.CurrentPlane, before);
    field.SetNextCell(1, 1, 2);
    EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(PlanesTest, LeftMarginWrapsOntoTheLineAbove)
{
    // Rows are 43 + 16 = 59 bits apart, so column -4 of row 10 is the same bit as column 55 of row
    // 9. The next plane shares this layout.
    field.SetCell(10, -4, 1);
    EXPECT_EQ(field.GetCell(9, field.FieldCols + 12), 1);
    field.SetCell(9, field.FieldCols + 12, 0);
    EXPECT_EQ(field.GetCell(10, -4), 0);
    field.SetNextCell(5, -4, 1);
    EXPECT_EQ(field.GetNextCell(4, field.FieldCols + 12), 1);
}

TEST_F(PlanesTest, PlaneEmptySeesTheMargin)
{
    EXPECT_TRUE(field.PlaneEmpty());
    field.SetCell(-3, 7, 1);
    EXPECT_FALSE(field.PlaneEmpty());
    // The last byte counts too.
    field.SetCell(-3, 7, 0);
    // A bit set by hand in the final byte, outside any cell, must still count.
    field.CurrentPlane.back() = 0x80;
    EXPECT_FALSE(field.PlaneEmpty());
}

TEST_F(PlanesTest, PlanesEqualComparesEveryByte)
{
    EXPECT_TRUE(field.PlanesEqual());
    // The current plane is compared with the next, so the same last byte in both makes them equal
    // again.
    field.CurrentPlane.back() = 1;
    EXPECT_FALSE(field.PlanesEqual());
    field.NextPlane.back() = 1;
    EXPECT_TRUE(field.PlanesEqual());
    field.NextPlane.front() = 1;
    EXPECT_FALSE(field.PlanesEqual());
}

TEST_F(PlanesTest, HasLiveNeighbourLooksAtTheEightAround)
{
    field.SetCell(5, 5, 1);
    // A live cell is not its own neighbour, and a cell two rows away is not one either.
    EXPECT_FALSE(field.HasLiveNeighbour(5, 5));
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr || dc) {
                EXPECT_TRUE(field.HasLiveNeighbour(5 + dr, 5 + dc));
            }
    EXPECT_FALSE(field.HasLiveNeighbour(7, 5));
}

TEST_F(PlanesTest, EdgeStripMembers)
{
    const int cols = field.FieldCols, rows = field.FieldRows;
    struct Case {
        int row, col;
        bool inStrip;
    };
    // The strip is rows 1, 2, FieldRows - 1 and FieldRows across columns 1 to FieldCols + 2, and
    // columns 1, 2, FieldCols + 1 and FieldCols + 2 down rows 1 to FieldRows. The clearing loops
    // of the next test show the same; row 0, column 0 and column FieldCols lie outside.
    const Case cases[] = {
        {0, 0, false},          {0, 10, false},         {10, 0, false},          {1, 1, true},
        {2, cols + 1, true},    {1, cols + 2, true},    {rows, cols + 1, true},  {rows - 1, 5, true},
        {rows + 1, 5, false},   {5, cols, false},       {5, cols + 1, true},     {5, cols + 2, true},
        {5, cols + 3, false},   {3, 3, false},          {rows, 1, true},         {rows - 2, cols - 1, false},
    };
    for (const Case &c : cases) {
        // Re-sizing clears both planes, so each case holds only its own cell.
        field.SetUpFieldSize(field.FieldCols, field.FieldRows);
        field.SetCell(c.row, c.col, 1);
        EXPECT_EQ(field.EdgeStripEmpty(), !c.inStrip) << "row " << c.row << " col " << c.col;
    }
}

TEST_F(PlanesTest, DropOffKeepsTheKeptAreaAndTheFarEdges)
{
    std::mt19937 rng(7);
    LiteralLife::RandomFill(field.CurrentPlane, rng, 50);
    // Clear the strip so that the clean-up happens.
    for (int c = 1; c <= field.FieldCols + 2; ++c)
        for (int r : {1, 2, field.FieldRows - 1, static_cast<int>(field.FieldRows)})
            field.SetCell(r, c, 0);
    for (int r = 1; r <= field.FieldRows; ++r)
        for (int c : {1, 2, field.FieldCols + 1, field.FieldCols + 2})
            field.SetCell(r, c, 0);
    ASSERT_TRUE(field.EdgeStripEmpty());
    LiteralLife::Field oracle = LiteralLife::FromField(field);
    field.DropOffFieldCells();
    // The oracle, built from the same bits, runs its own DropOff; the planes must then match its
    // cur byte for byte.
    oracle.DropOff();
    EXPECT_EQ(field.CurrentPlane, oracle.cur);
    for (int r = -4; r <= field.FieldRows + 7; ++r) {
        for (int c = -4; c <= field.FieldCols + 7; ++c) {
            // Kept are rows 0 to FieldRows with columns 0 to FieldCols, plus the far row FieldRows
            // + 7 and the far column FieldCols + 7. Every other margin cell must be cleared.
            const bool kept = (r >= 0 && r <= field.FieldRows && c >= 0 && c <= field.FieldCols) || r == field.FieldRows + 7 ||
                              c == field.FieldCols + 7;
            if (!kept) {
                EXPECT_EQ(field.GetCell(r, c), 0) << r << "," << c;
            }
        }
    }
    // A far-row cell is compared with the oracle, since the random fill decides whether it is
    // live.
    EXPECT_EQ(field.GetCell(field.FieldRows + 7, 3), oracle.Get(field.FieldRows + 7, 3));
}

TEST_F(PlanesTest, DropOffWithSingleCellAndWithBusyStrip)
{
    field.SetCell(0, 5, 1);
    field.SetCell(-3, 5, 1);
    field.SetCell(5, field.FieldCols + 5, 1);
    // Neither margin cell lies in the strip, so clean-up runs: it clears both and keeps (0, 5).
    EXPECT_TRUE(field.EdgeStripEmpty());
    field.DropOffFieldCells();
    EXPECT_EQ(field.GetCell(0, 5), 1);
    EXPECT_EQ(field.GetCell(-3, 5), 0);
    EXPECT_EQ(field.GetCell(5, field.FieldCols + 5), 0);

    field.SetCell(-3, 5, 1);
    field.SetCell(5, field.FieldCols + 1, 1);
    // A live cell in the strip stops the clean-up, so (-3, 5) survives.
    EXPECT_FALSE(field.EdgeStripEmpty());
    field.DropOffFieldCells();
    EXPECT_EQ(field.GetCell(-3, 5), 1);
}

TEST_F(PlanesTest, SetUpClearsLargePlanes)
{
    field.SetUpFieldSize(1000, 600);
    ASSERT_GT(field.PlaneBytes, 65535u);
    std::fill(field.CurrentPlane.begin(), field.CurrentPlane.end(), 0xFF);
    std::fill(field.NextPlane.begin(), field.NextPlane.end(), 0xFF);
    field.SetUpFieldSize(1000, 600);
    EXPECT_TRUE(field.PlaneEmpty());
    EXPECT_TRUE(std::all_of(field.NextPlane.begin(), field.NextPlane.end(), [](auto b) { return b == 0; }));
    // (1016 x 616) / 8 + 1 = 78,233 bytes, more than 65535.
    EXPECT_EQ(field.PlaneBytes, ((1000u + 16) * (600 + 16)) / 8 + 1);
}

TEST_F(PlanesTest, GenerationSurvivesSetUp)
{
    field.Generation = 17;
    SetUpFieldGeometry(display, field, 800, 600);
    EXPECT_EQ(field.Generation, 17);
    field.Generation = 1;
}

// A client area too small for one cell gives a field of no cells, and every
// operation stays inside the planes (the sanitizer build checks the reach).
TEST_F(PlanesTest, EmptyFieldIsSafe)
{
    // Each size leaves no room for a cell in one direction. Widths of 50 or 95 fall within the
    // 100-pixel panel; heights of 10 or 20 leave less than a cell after the 15-pixel bar.
    for (auto [w, h] : {std::pair{50, 10}, std::pair{95, 500}, std::pair{500, 20}, std::pair{-30, -40}}) {
        SetUpFieldGeometry(display, field, w, h);
        EXPECT_TRUE(field.FieldCols == 0 || field.FieldRows == 0);
        EXPECT_EQ(field.PlaneBytes, PlaneBytesForField(field.FieldCols, field.FieldRows));
        field.SetCell(-4, -4, 1);
        field.SetCell(field.FieldRows + 7, field.FieldCols + 7, 1);
        // A cell at each far corner of the margin means at least one of the two tests must see a
        // live bit.
        EXPECT_FALSE(field.EdgeStripEmpty() && field.PlaneEmpty());
        field.DropOffFieldCells();
        // A full step runs with own rules both off and on.
        for (bool own : {false, true}) {
            field.SetOwnRules(own);
            field.SetRule(Life::HenselRule::Totalistic(field.Rule().SurviveMask(), own ? 1 : 8));
            field.ComputeNextPlane();
            (void)field.PlanesEqual();
            field.CommitGeneration();
        }
        EXPECT_EQ(field.CurrentPlane.size(), field.PlaneBytes);
    }
}

TEST_F(PlanesTest, RuleModeSeam)
{
    field.SetOwnRules(true);
    EXPECT_TRUE(field.OwnRulesSelected());
    field.SetOwnRules(false);
    EXPECT_FALSE(field.OwnRulesSelected());
}

} // namespace
