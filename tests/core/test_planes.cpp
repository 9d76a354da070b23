// Plane layout, geometry, whole-plane tests and the margin clean-up.
#include "core/program/CoreState.h"
#include "LiteralLife.h"
#include "core/engine/Planes.h"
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
    SetCell(0, 0, 1);
    EXPECT_EQ(CellBit(0, 0), 414);
    for (std::size_t i = 0; i < Engine.CurrentPlane.size(); ++i)
        EXPECT_EQ(Engine.CurrentPlane[i], i == 51 ? 64 : 0) << "byte " << i;
    EXPECT_EQ(GetCell(0, 0), 1);
    SetCell(0, 0, 0);
    EXPECT_TRUE(PlaneEmpty());
}

TEST_F(PlanesTest, SetCellWithOtherValuesChangesNothing)
{
    SetCell(3, 4, 1);
    const Matr before = Engine.CurrentPlane;
    SetCell(3, 4, 2);
    SetCell(3, 5, 2);
    SetCell(3, 6, 255);
    EXPECT_EQ(Engine.CurrentPlane, before);
    SetNextCell(1, 1, 2);
    EXPECT_TRUE(std::all_of(Engine.NextPlane.begin(), Engine.NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(PlanesTest, LeftMarginWrapsOntoTheLineAbove)
{
    SetCell(10, -4, 1);
    EXPECT_EQ(GetCell(9, Engine.FieldCols + 12), 1);
    SetCell(9, Engine.FieldCols + 12, 0);
    EXPECT_EQ(GetCell(10, -4), 0);
    SetNextCell(5, -4, 1);
    EXPECT_EQ(GetNextCell(4, Engine.FieldCols + 12), 1);
}

TEST_F(PlanesTest, PlaneEmptySeesTheMargin)
{
    EXPECT_TRUE(PlaneEmpty());
    SetCell(-3, 7, 1);
    EXPECT_FALSE(PlaneEmpty());
    // The last byte counts too.
    SetCell(-3, 7, 0);
    Engine.CurrentPlane.back() = 0x80;
    EXPECT_FALSE(PlaneEmpty());
}

TEST_F(PlanesTest, PlanesEqualComparesEveryByte)
{
    EXPECT_TRUE(PlanesEqual());
    Engine.CurrentPlane.back() = 1;
    EXPECT_FALSE(PlanesEqual());
    Engine.NextPlane.back() = 1;
    EXPECT_TRUE(PlanesEqual());
    Engine.NextPlane.front() = 1;
    EXPECT_FALSE(PlanesEqual());
}

TEST_F(PlanesTest, HasLiveNeighbourLooksAtTheEightAround)
{
    SetCell(5, 5, 1);
    EXPECT_FALSE(HasLiveNeighbour(5, 5));
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr || dc) {
                EXPECT_TRUE(HasLiveNeighbour(5 + dr, 5 + dc));
            }
    EXPECT_FALSE(HasLiveNeighbour(7, 5));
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
        SetUpFieldSize(Engine.FieldCols, Engine.FieldRows);
        SetCell(c.row, c.col, 1);
        EXPECT_EQ(EdgeStripEmpty(), !c.inStrip) << "row " << c.row << " col " << c.col;
    }
}

TEST_F(PlanesTest, DropOffKeepsTheKeptAreaAndTheFarEdges)
{
    std::mt19937 rng(7);
    LiteralLife::RandomFill(Engine.CurrentPlane, rng, 50);
    // Clear the strip so that the clean-up happens.
    for (int c = 1; c <= Engine.FieldCols + 2; ++c)
        for (int r : {1, 2, Engine.FieldRows - 1, static_cast<int>(Engine.FieldRows)})
            SetCell(r, c, 0);
    for (int r = 1; r <= Engine.FieldRows; ++r)
        for (int c : {1, 2, Engine.FieldCols + 1, Engine.FieldCols + 2})
            SetCell(r, c, 0);
    ASSERT_TRUE(EdgeStripEmpty());
    LiteralLife::Field oracle = LiteralLife::FromEngine();
    DropOffFieldCells();
    oracle.DropOff();
    EXPECT_EQ(Engine.CurrentPlane, oracle.cur);
    for (int r = -4; r <= Engine.FieldRows + 7; ++r) {
        for (int c = -4; c <= Engine.FieldCols + 7; ++c) {
            const bool kept = (r >= 0 && r <= Engine.FieldRows && c >= 0 && c <= Engine.FieldCols) || r == Engine.FieldRows + 7 ||
                              c == Engine.FieldCols + 7;
            if (!kept) {
                EXPECT_EQ(GetCell(r, c), 0) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(GetCell(Engine.FieldRows + 7, 3), oracle.Get(Engine.FieldRows + 7, 3));
}

TEST_F(PlanesTest, DropOffWithSingleCellAndWithBusyStrip)
{
    SetCell(0, 5, 1);
    SetCell(-3, 5, 1);
    SetCell(5, Engine.FieldCols + 5, 1);
    EXPECT_TRUE(EdgeStripEmpty());
    DropOffFieldCells();
    EXPECT_EQ(GetCell(0, 5), 1);
    EXPECT_EQ(GetCell(-3, 5), 0);
    EXPECT_EQ(GetCell(5, Engine.FieldCols + 5), 0);

    SetCell(-3, 5, 1);
    SetCell(5, Engine.FieldCols + 1, 1);
    EXPECT_FALSE(EdgeStripEmpty());
    DropOffFieldCells();
    EXPECT_EQ(GetCell(-3, 5), 1);
}

TEST_F(PlanesTest, SetUpClearsLargePlanes)
{
    SetUpFieldSize(1000, 600);
    ASSERT_GT(Engine.PlaneBytes, 65535u);
    std::fill(Engine.CurrentPlane.begin(), Engine.CurrentPlane.end(), 0xFF);
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0xFF);
    SetUpFieldSize(1000, 600);
    EXPECT_TRUE(PlaneEmpty());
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
        SetCell(-4, -4, 1);
        SetCell(Engine.FieldRows + 7, Engine.FieldCols + 7, 1);
        EXPECT_FALSE(EdgeStripEmpty() && PlaneEmpty());
        DropOffFieldCells();
        for (bool own : {false, true}) {
            SetOwnRules(own);
            Engine.BirthSet = own ? 1 : 8;
            ComputeNextPlane();
            (void)PlanesEqual();
            CommitGeneration();
        }
        EXPECT_EQ(Engine.CurrentPlane.size(), Engine.PlaneBytes);
    }
}

TEST_F(PlanesTest, RuleModeSeam)
{
    SetOwnRules(true);
    EXPECT_TRUE(OwnRulesSelected());
    SetOwnRules(false);
    EXPECT_FALSE(OwnRulesSelected());
}

} // namespace
