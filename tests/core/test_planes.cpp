// Plane layout, geometry, whole-plane tests and the margin clean-up.
#include "core/program/CoreState.h"
#include "LiteralLife.h"
#include "core/engine/LifeField.h"
#include "core/display/DisplayState.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

class PlanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Life::ResetCoreState();
        Drawing.PanelWidth = 100;
        Drawing.StatusBarSpace = 15;
        SetUpFieldGeometry(534, 374);  // 43 x 35 cells
    }
};

TEST_F(PlanesTest, GeometryFromClientArea)
{
    EXPECT_EQ(Engine.FieldCols, 43);
    EXPECT_EQ(Engine.FieldRows, 35);
    EXPECT_EQ(Drawing.FieldPixelWidth, 430);
    EXPECT_EQ(Drawing.FieldPixelHeight, 350);
    EXPECT_EQ(Engine.PlaneBytes, 377u);
    EXPECT_EQ(Engine.CurrentPlane.size(), 377u);
    EXPECT_EQ(Engine.NextPlane.size(), 377u);
}

TEST_F(PlanesTest, TopLeftCellIsBit414)
{
    Engine.SetCell(0, 0, 1);
    EXPECT_EQ(Engine.CellBit(0, 0), 414);
    for (std::size_t i = 0; i < Engine.CurrentPlane.size(); ++i)
        EXPECT_EQ(Engine.CurrentPlane[i], i == 51 ? 64 : 0) << "byte " << i;
    EXPECT_EQ(Engine.GetCell(0, 0), 1);
    Engine.SetCell(0, 0, 0);
    EXPECT_TRUE(Engine.PlaneEmpty());
}

TEST_F(PlanesTest, SetCellWithOtherValuesChangesNothing)
{
    Engine.SetCell(3, 4, 1);
    const Matr before = Engine.CurrentPlane;
    Engine.SetCell(3, 4, 2);
    Engine.SetCell(3, 5, 2);
    Engine.SetCell(3, 6, 255);
    EXPECT_EQ(Engine.CurrentPlane, before);
    Engine.SetNextCell(1, 1, 2);
    EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(PlanesTest, LeftMarginWrapsOntoTheLineAbove)
{
    Engine.SetCell(10, -4, 1);
    EXPECT_EQ(Engine.GetCell(9, Engine.FieldCols + 12), 1);
    Engine.SetCell(9, Engine.FieldCols + 12, 0);
    EXPECT_EQ(Engine.GetCell(10, -4), 0);
    Engine.SetNextCell(5, -4, 1);
    EXPECT_EQ(Engine.GetNextCell(4, Engine.FieldCols + 12), 1);
}

TEST_F(PlanesTest, PlaneEmptySeesTheMargin)
{
    EXPECT_TRUE(Engine.PlaneEmpty());
    Engine.SetCell(-3, 7, 1);
    EXPECT_FALSE(Engine.PlaneEmpty());
    // The last byte counts too.
    Engine.SetCell(-3, 7, 0);
    Engine.CurrentPlane.back() = 0x80;
    EXPECT_FALSE(Engine.PlaneEmpty());
}

TEST_F(PlanesTest, PlanesEqualComparesEveryByte)
{
    EXPECT_TRUE(Engine.PlanesEqual());
    Engine.CurrentPlane.back() = 1;
    EXPECT_FALSE(Engine.PlanesEqual());
    Engine.NextPlane.back() = 1;
    EXPECT_TRUE(Engine.PlanesEqual());
    Engine.NextPlane.front() = 1;
    EXPECT_FALSE(Engine.PlanesEqual());
}

TEST_F(PlanesTest, HasLiveNeighbourLooksAtTheEightAround)
{
    Engine.SetCell(5, 5, 1);
    EXPECT_FALSE(Engine.HasLiveNeighbour(5, 5));
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr || dc) {
                EXPECT_TRUE(Engine.HasLiveNeighbour(5 + dr, 5 + dc));
            }
    EXPECT_FALSE(Engine.HasLiveNeighbour(7, 5));
}

TEST_F(PlanesTest, EdgeStripMembers)
{
    const int cols = Engine.FieldCols, rows = Engine.FieldRows;
    struct Case {
        int row, col;
        bool inStrip;
    };
    const Case cases[] = {
        {0, 0, false},          {0, 10, false},         {10, 0, false},          {1, 1, true},
        {2, cols + 1, true},    {1, cols + 2, true},    {rows, cols + 1, true},  {rows - 1, 5, true},
        {rows + 1, 5, false},   {5, cols, false},       {5, cols + 1, true},     {5, cols + 2, true},
        {5, cols + 3, false},   {3, 3, false},          {rows, 1, true},         {rows - 2, cols - 1, false},
    };
    for (const Case &c : cases) {
        Engine.SetUpFieldSize(Engine.FieldCols, Engine.FieldRows);
        Engine.SetCell(c.row, c.col, 1);
        EXPECT_EQ(Engine.EdgeStripEmpty(), !c.inStrip) << "row " << c.row << " col " << c.col;
    }
}

TEST_F(PlanesTest, DropOffKeepsTheKeptAreaAndTheFarEdges)
{
    std::mt19937 rng(7);
    LiteralLife::RandomFill(Engine.CurrentPlane, rng, 50);
    // Clear the strip so that the clean-up happens.
    for (int c = 1; c <= Engine.FieldCols + 2; ++c)
        for (int r : {1, 2, Engine.FieldRows - 1, static_cast<int>(Engine.FieldRows)})
            Engine.SetCell(r, c, 0);
    for (int r = 1; r <= Engine.FieldRows; ++r)
        for (int c : {1, 2, Engine.FieldCols + 1, Engine.FieldCols + 2})
            Engine.SetCell(r, c, 0);
    ASSERT_TRUE(Engine.EdgeStripEmpty());
    LiteralLife::Field oracle = LiteralLife::FromEngine();
    Engine.DropOffFieldCells();
    oracle.DropOff();
    EXPECT_EQ(Engine.CurrentPlane, oracle.cur);
    for (int r = -4; r <= Engine.FieldRows + 7; ++r) {
        for (int c = -4; c <= Engine.FieldCols + 7; ++c) {
            const bool kept = (r >= 0 && r <= Engine.FieldRows && c >= 0 && c <= Engine.FieldCols) || r == Engine.FieldRows + 7 ||
                              c == Engine.FieldCols + 7;
            if (!kept) {
                EXPECT_EQ(Engine.GetCell(r, c), 0) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(Engine.GetCell(Engine.FieldRows + 7, 3), oracle.Get(Engine.FieldRows + 7, 3));
}

TEST_F(PlanesTest, DropOffWithSingleCellAndWithBusyStrip)
{
    Engine.SetCell(0, 5, 1);
    Engine.SetCell(-3, 5, 1);
    Engine.SetCell(5, Engine.FieldCols + 5, 1);
    EXPECT_TRUE(Engine.EdgeStripEmpty());
    Engine.DropOffFieldCells();
    EXPECT_EQ(Engine.GetCell(0, 5), 1);
    EXPECT_EQ(Engine.GetCell(-3, 5), 0);
    EXPECT_EQ(Engine.GetCell(5, Engine.FieldCols + 5), 0);

    Engine.SetCell(-3, 5, 1);
    Engine.SetCell(5, Engine.FieldCols + 1, 1);
    EXPECT_FALSE(Engine.EdgeStripEmpty());
    Engine.DropOffFieldCells();
    EXPECT_EQ(Engine.GetCell(-3, 5), 1);
}

TEST_F(PlanesTest, SetUpClearsLargePlanes)
{
    Engine.SetUpFieldSize(1000, 600);
    ASSERT_GT(Engine.PlaneBytes, 65535u);
    std::fill(Engine.CurrentPlane.begin(), Engine.CurrentPlane.end(), 0xFF);
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0xFF);
    Engine.SetUpFieldSize(1000, 600);
    EXPECT_TRUE(Engine.PlaneEmpty());
    EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(Engine.PlaneBytes, ((1000u + 16) * (600 + 16)) / 8 + 1);
}

TEST_F(PlanesTest, GenerationSurvivesSetUp)
{
    Engine.Generation = 17;
    SetUpFieldGeometry(800, 600);
    EXPECT_EQ(Engine.Generation, 17);
    Engine.Generation = 1;
}

// A client area too small for one cell gives a field of no cells, and every
// operation stays inside the planes (the sanitizer build checks the reach).
TEST_F(PlanesTest, EmptyFieldIsSafe)
{
    for (auto [w, h] : {std::pair{50, 10}, std::pair{95, 500}, std::pair{500, 20}, std::pair{-30, -40}}) {
        SetUpFieldGeometry(w, h);
        EXPECT_TRUE(Engine.FieldCols == 0 || Engine.FieldRows == 0);
        EXPECT_EQ(Engine.PlaneBytes, PlaneBytesForField(Engine.FieldCols, Engine.FieldRows));
        Engine.SetCell(-4, -4, 1);
        Engine.SetCell(Engine.FieldRows + 7, Engine.FieldCols + 7, 1);
        EXPECT_FALSE(Engine.EdgeStripEmpty() && Engine.PlaneEmpty());
        Engine.DropOffFieldCells();
        for (bool own : {false, true}) {
            Engine.SetOwnRules(own);
            Engine.BirthSet = own ? 1 : 8;
            Engine.ComputeNextPlane();
            (void)Engine.PlanesEqual();
            Engine.CommitGeneration();
        }
        EXPECT_EQ(Engine.CurrentPlane.size(), Engine.PlaneBytes);
    }
}

TEST_F(PlanesTest, RuleModeSeam)
{
    Engine.SetOwnRules(true);
    EXPECT_TRUE(Engine.OwnRulesSelected());
    Engine.SetOwnRules(false);
    EXPECT_FALSE(Engine.OwnRulesSelected());
}

} // namespace
