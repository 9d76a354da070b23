// Plane layout, geometry, whole-plane tests and the margin clean-up.
#include "EngineDefaults.h"
#include "LiteralLife.h"
#include "core/engine/Planes.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

class PlanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineDefaults();
        PanelWidth = 100;
        StatusBarSpace = 15;
        SetUpFieldGeometry(534, 374);  // 43 x 35 cells
    }
};

TEST_F(PlanesTest, GeometryFromClientArea)
{
    EXPECT_EQ(FieldCols, 43);
    EXPECT_EQ(FieldRows, 35);
    EXPECT_EQ(FieldPixelWidth, 430);
    EXPECT_EQ(FieldPixelHeight, 350);
    EXPECT_EQ(PlaneBytes, 377u);
    EXPECT_EQ(CurrentPlane.size(), 377u);
    EXPECT_EQ(NextPlane.size(), 377u);
}

TEST_F(PlanesTest, TopLeftCellIsBit414)
{
    SetCell(0, 0, 1);
    EXPECT_EQ(CellBit(0, 0), 414);
    for (std::size_t i = 0; i < CurrentPlane.size(); ++i)
        EXPECT_EQ(CurrentPlane[i], i == 51 ? 64 : 0) << "byte " << i;
    EXPECT_EQ(GetCell(0, 0), 1);
    SetCell(0, 0, 0);
    EXPECT_TRUE(PlaneEmpty());
}

TEST_F(PlanesTest, SetCellWithOtherValuesChangesNothing)
{
    SetCell(3, 4, 1);
    const Matr before = CurrentPlane;
    SetCell(3, 4, 2);
    SetCell(3, 5, 2);
    SetCell(3, 6, 255);
    EXPECT_EQ(CurrentPlane, before);
    SetNextCell(1, 1, 2);
    EXPECT_TRUE(std::all_of(NextPlane.begin(), NextPlane.end(), [](auto b) { return b == 0; }));
}

TEST_F(PlanesTest, LeftMarginWrapsOntoTheLineAbove)
{
    SetCell(10, -4, 1);
    EXPECT_EQ(GetCell(9, FieldCols + 12), 1);
    SetCell(9, FieldCols + 12, 0);
    EXPECT_EQ(GetCell(10, -4), 0);
    SetNextCell(5, -4, 1);
    EXPECT_EQ(GetNextCell(4, FieldCols + 12), 1);
}

TEST_F(PlanesTest, PlaneEmptySeesTheMargin)
{
    EXPECT_TRUE(PlaneEmpty());
    SetCell(-3, 7, 1);
    EXPECT_FALSE(PlaneEmpty());
    // The last byte counts too.
    SetCell(-3, 7, 0);
    CurrentPlane.back() = 0x80;
    EXPECT_FALSE(PlaneEmpty());
}

TEST_F(PlanesTest, PlanesEqualComparesEveryByte)
{
    EXPECT_TRUE(PlanesEqual());
    CurrentPlane.back() = 1;
    EXPECT_FALSE(PlanesEqual());
    NextPlane.back() = 1;
    EXPECT_TRUE(PlanesEqual());
    NextPlane.front() = 1;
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
    const int cols = FieldCols, rows = FieldRows;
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
        SetUpFieldSize(FieldCols, FieldRows);
        SetCell(c.row, c.col, 1);
        EXPECT_EQ(EdgeStripEmpty(), !c.inStrip) << "row " << c.row << " col " << c.col;
    }
}

TEST_F(PlanesTest, DropOffKeepsTheKeptAreaAndTheFarEdges)
{
    std::mt19937 rng(7);
    LiteralLife::RandomFill(CurrentPlane, rng, 50);
    // Clear the strip so that the clean-up happens.
    for (int c = 1; c <= FieldCols + 2; ++c)
        for (int r : {1, 2, FieldRows - 1, static_cast<int>(FieldRows)})
            SetCell(r, c, 0);
    for (int r = 1; r <= FieldRows; ++r)
        for (int c : {1, 2, FieldCols + 1, FieldCols + 2})
            SetCell(r, c, 0);
    ASSERT_TRUE(EdgeStripEmpty());
    LiteralLife::Field oracle = LiteralLife::FromEngine();
    DropOffFieldCells();
    oracle.DropOff();
    EXPECT_EQ(CurrentPlane, oracle.cur);
    for (int r = -4; r <= FieldRows + 7; ++r) {
        for (int c = -4; c <= FieldCols + 7; ++c) {
            const bool kept = (r >= 0 && r <= FieldRows && c >= 0 && c <= FieldCols) || r == FieldRows + 7 ||
                              c == FieldCols + 7;
            if (!kept) {
                EXPECT_EQ(GetCell(r, c), 0) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(GetCell(FieldRows + 7, 3), oracle.Get(FieldRows + 7, 3));
}

TEST_F(PlanesTest, DropOffWithSingleCellAndWithBusyStrip)
{
    SetCell(0, 5, 1);
    SetCell(-3, 5, 1);
    SetCell(5, FieldCols + 5, 1);
    EXPECT_TRUE(EdgeStripEmpty());
    DropOffFieldCells();
    EXPECT_EQ(GetCell(0, 5), 1);
    EXPECT_EQ(GetCell(-3, 5), 0);
    EXPECT_EQ(GetCell(5, FieldCols + 5), 0);

    SetCell(-3, 5, 1);
    SetCell(5, FieldCols + 1, 1);
    EXPECT_FALSE(EdgeStripEmpty());
    DropOffFieldCells();
    EXPECT_EQ(GetCell(-3, 5), 1);
}

TEST_F(PlanesTest, SetUpClearsLargePlanes)
{
    SetUpFieldSize(1000, 600);
    ASSERT_GT(PlaneBytes, 65535u);
    std::fill(CurrentPlane.begin(), CurrentPlane.end(), 0xFF);
    std::fill(NextPlane.begin(), NextPlane.end(), 0xFF);
    SetUpFieldSize(1000, 600);
    EXPECT_TRUE(PlaneEmpty());
    EXPECT_TRUE(std::all_of(NextPlane.begin(), NextPlane.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(PlaneBytes, ((1000u + 16) * (600 + 16)) / 8 + 1);
}

TEST_F(PlanesTest, GenerationSurvivesSetUp)
{
    Generation = 17;
    SetUpFieldGeometry(800, 600);
    EXPECT_EQ(Generation, 17);
    Generation = 1;
}

// A client area too small for one cell gives a field of no cells, and every
// operation stays inside the planes (the sanitizer build checks the reach).
TEST_F(PlanesTest, EmptyFieldIsSafe)
{
    for (auto [w, h] : {std::pair{50, 10}, std::pair{95, 500}, std::pair{500, 20}, std::pair{-30, -40}}) {
        SetUpFieldGeometry(w, h);
        EXPECT_TRUE(FieldCols == 0 || FieldRows == 0);
        EXPECT_EQ(PlaneBytes, PlaneBytesForField(FieldCols, FieldRows));
        SetCell(-4, -4, 1);
        SetCell(FieldRows + 7, FieldCols + 7, 1);
        EXPECT_FALSE(EdgeStripEmpty() && PlaneEmpty());
        DropOffFieldCells();
        for (bool own : {false, true}) {
            SetOwnRules(own);
            BirthSet = own ? 1 : 8;
            ComputeNextPlane();
            (void)PlanesEqual();
            CommitGeneration();
        }
        EXPECT_EQ(CurrentPlane.size(), PlaneBytes);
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
