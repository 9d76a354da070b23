// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse editing decisions and the keyboard shift, without a window.
#include "core/editing/EditState.h"
#include "core/editing/FieldPatterns.h"
#include "core/editing/Shift.h"
#include "core/engine/LifeField.h"
#include "tests/support/CellSets.h"
#include "core/display/DisplayState.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Life;

namespace {

using JorTest::Cells;
using JorTest::LiveCells;
using JorTest::Moved;

// A field of cols x rows cells at pitch 10 with no control strip or status bar.
void MakeField(TDisplayState &display, TLifeField &field, int cols, int rows)
{
    // The panel width and status bar space are set to zero so that all of the cols * 10 by rows *
    // 10 pixels go to cells, and the assertions expect exactly cols by rows. An ASSERT_EQ inside
    // this void helper ends only the helper, not the test that calls it.
    display.CellSize = 10;
    display.PanelWidth = 0;
    display.StatusBarSpace = 0;
    SetUpFieldGeometry(display, field, cols * 10, rows * 10);
    ASSERT_EQ(field.FieldCols, cols);
    ASSERT_EQ(field.FieldRows, rows);
}

// Cells are (row, col) pairs. Tests also pass negative or out-of-range positions here to put cells
// in the field's margin.
void Put(TLifeField &field, const Cells &cells)
{
    for (auto [row, col] : cells)
        field.SetCell(row, col, 1);
}

// The screen as the painters leave it, starting from the cells given.
struct Screen {
    // Keyed by (row, col), the map keeps the last paint each cell received. Painters are called
    // with (col, row), so the lambdas below swap the order to build the key.
    std::map<std::pair<int, int>, bool> live;
    // Both painters capture this, so they are only usable while their Screen lives. Each test
    // passes them straight into one call.
    TCellPainter Live() { return [this](int col, int row) { live[{row, col}] = true; }; }
    TCellPainter Dead() { return [this](int col, int row) { live[{row, col}] = false; }; }
    // Only cells whose last paint was live count. A cell painted dead stays in the map but is left
    // out here.
    Cells Shown() const
    {
        Cells out;
        for (auto [cell, on] : live)
            if (on)
                out.insert(cell);
        return out;
    }
};

// Starting cells are seeded as live, so a cell that moves away leaves the shown set only if the
// code under test paints its old square dead.
Screen ScreenOf(const Cells &cells)
{
    Screen s;
    for (auto cell : cells)
        s.live[cell] = true;
    return s;
}

} // namespace

TEST(PressMapping, TwoPixelOffsetAndFieldBounds)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 20, 15); // 200 x 150 pixels
    // x is the pixel, onField is the expected PressOnField result, col is PressColumn and coordCol
    // is CoordColumn. The expected columns match (x - 2) / 10 truncated toward zero: 12 gives 1, 0
    // gives -2 / 10 = 0, and 200 gives 19. In every row coordCol is x / 10 + 1.
    struct Case { int x; bool onField; int col; int coordCol; };
    const Case cases[] = {
        {11, true, 0, 2},   // first interior pixel of column 1 still acts on column 0
        {12, true, 1, 2},
        {0, true, 0, 1},    // truncation toward zero: the first pixels map to column 0
        {199, true, 19, 20},
        {200, true, 19, 21}, // the right border line belongs to the last column
        {201, false, 19, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        // The row is fixed at 50 so only x decides. A 200-pixel field still counts x = 200 as on
        // it, and rejects 201.
        EXPECT_EQ(PressOnField(display, c.x, 50), c.onField);
        EXPECT_EQ(PressColumn(display, c.x), c.col);
        EXPECT_EQ(CoordColumn(display, c.x), c.coordCol);
    }
    // Rows follow the same rule as columns: y = 150 is on the field and maps to row (150 - 2) / 10
    // = 14, while 151 is off.
    EXPECT_TRUE(PressOnField(display, 50, 150));
    EXPECT_FALSE(PressOnField(display, 50, 151));
    EXPECT_EQ(PressRow(display, 150), 14);

    // With a pitch of 2 the first pixel maps to -1, outside the field.
    display.CellSize = 2;
    // (0 - 2) / 2 is -1, a column CellOnField refuses. Pixel 1 gives (1 - 2) / 2, which truncates
    // to 0.
    EXPECT_EQ(PressColumn(display, 0), -1);
    EXPECT_FALSE(CellOnField(field, PressColumn(display, 0), 0));
    EXPECT_EQ(PressColumn(display, 1), 0);
    EXPECT_TRUE(CellOnField(field, PressColumn(display, 1), PressRow(display, 1)));
}

TEST(PressMapping, MoveBandStartsAtThreeAndEndsBeforeTheBorder)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 20, 15);
    // The move band is narrower than the press area. It starts at pixel 3 on both axes and stops
    // before 200 across and 150 down, where a press is still accepted.
    EXPECT_FALSE(MoveInBand(display, 2, 50));
    EXPECT_TRUE(MoveInBand(display, 3, 50));
    EXPECT_TRUE(MoveInBand(display, 199, 149));
    EXPECT_FALSE(MoveInBand(display, 200, 50));
    EXPECT_FALSE(MoveInBand(display, 50, 150));
    EXPECT_FALSE(MoveInBand(display, 50, 2));
}

TEST(PressAction, FirstMatchingCaseWinsInEveryMode)
{
    using A = TPressAction;
    // The braces fill TKeysHeld as Shift, Alt, Ctrl, the order the trace message prints them in.
    const TKeysHeld none{}, shift{true, false, false}, alt{false, true, false},
        ctrl{false, false, true};
    struct Case { int mode; TKeysHeld keys; A action; };
    const Case cases[] = {
        {DrawingMode, none, A::Draw},   {DotMode, none, A::Toggle},
        {MarkingMode, none, A::Mark},   {EraseMode, none, A::Erase},
        {EraseMode, ctrl, A::Draw},     // Ctrl draws even in the erase mode
        {DrawingMode, alt, A::Draw},    // the drawing case is tested first
        {DotMode, alt, A::Erase},       {MarkingMode, alt, A::Erase},
        {DotMode, shift, A::Mark},      {EraseMode, shift, A::Erase},
        {DrawingMode, shift, A::Draw},  {MarkingMode, ctrl, A::Draw},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " shift " << c.keys.Shift
                                        << " alt " << c.keys.Alt << " ctrl " << c.keys.Ctrl);
        EXPECT_EQ(ChoosePressAction(c.mode, true, c.keys), c.action);
        // When the second argument is false, every mode and key combination gives None.
        EXPECT_EQ(ChoosePressAction(c.mode, false, c.keys), A::None);
    }
}

TEST(MoveActions, DragsRepeatDrawingAndErasingButNeverToggle)
{
    const TKeysHeld none{}, shift{true, false, false}, alt{false, true, false},
        ctrl{false, false, true};
    // Stretch is expected only when dragging is true. MarkingMode with dragging false gives no
    // action at all.
    struct Case { int mode; TKeysHeld keys; bool dragging; bool draw, erase, stretch; };
    const Case cases[] = {
        {DotMode, none, false, false, false, false},
        {DrawingMode, none, false, true, false, false},
        {EraseMode, none, false, false, true, false},
        {EraseMode, ctrl, false, true, true, false},   // both run; the press draws both times
        {DrawingMode, alt, false, true, true, false},
        {MarkingMode, none, true, false, false, true},
        {MarkingMode, none, false, false, false, false}, // no rectangle begun
        {DotMode, shift, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        const TMoveActions a = ChooseMoveActions(c.mode, true, c.keys, c.dragging);
        EXPECT_EQ(a.PressForDrawing, c.draw);
        EXPECT_EQ(a.PressForErasing, c.erase);
        EXPECT_EQ(a.Stretch, c.stretch);
        // With the second argument false, all three flags are cleared whatever the mode, keys or
        // dragging.
        const TMoveActions up = ChooseMoveActions(c.mode, false, c.keys, c.dragging);
        EXPECT_FALSE(up.PressForDrawing || up.PressForErasing || up.Stretch);
    }
}

TEST(MarkRect, OrdersTheCornersWhicheverWayTheDragWent)
{
    // The arguments are two corners, and the result orders them per axis into Left, Top, Right,
    // Bottom. A zero-size drag keeps its single point.
    EXPECT_EQ(MarkRect(30, 40, 10, 20), (TRect{10, 20, 30, 40}));
    EXPECT_EQ(MarkRect(10, 40, 30, 20), (TRect{10, 20, 30, 40}));
    EXPECT_EQ(MarkRect(5, 5, 5, 5), (TRect{5, 5, 5, 5}));
}

TEST(MarkRect, DeleteTouchesTheCellsWhoseSquaresTheDrawnRectangleCovers)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 20, 15);
    struct Case { TRect rect; bool any; TCellRange cells; };
    // TCellRange reads first column, last column, first row, last row. Read with Right and Bottom
    // exclusive, the cases treat pixel 10k as a grid line and pixels 10k+1 to 10k+9 as cell k. So
    // {15, 15, 35, 25} covers pixels 15 to 34 across and 15 to 24 down, giving columns 1 to 3 and
    // rows 1 to 2.
    const Case cases[] = {
        {{15, 15, 35, 25}, true, {1, 3, 1, 2}},
        {{9, 9, 10, 10}, true, {0, 0, 0, 0}},        // the last pixel of cell (0, 0)
        {{10, 10, 11, 11}, false, {}},               // a grid crossing only
        {{5, 5, 5, 40}, false, {}},                  // empty: nothing drawn
        {{150, 100, 400, 400}, true, {15, 19, 10, 14}}, // clipped to the field
        {{0, 0, 2, 2}, true, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.Left << "," << c.rect.Top << " "
                                        << c.rect.Right << "," << c.rect.Bottom);
        TCellRange got{};
        // The returned flag is asserted first, and the range is compared only when some cell was
        // touched, since got is left unspecified otherwise.
        ASSERT_EQ(MarkedCells(display, field, c.rect, got), c.any);
        if (c.any) {
            EXPECT_EQ(got, c.cells);
        }
    }
}

TEST(Shift, EachArrowMovesEveryVisibleCellOnceAndPaintsTheResult)
{
    // A row and a column of neighbours: a wrong scan order moves them twice.
    const Cells shape = {{5, 3}, {5, 4}, {5, 5}, {6, 4}, {7, 4}, {8, 4}};
    struct Case { std::uint16_t key; int dRow, dCol; };
    const Case cases[] = {
        {KeyLeft, 0, 1}, {KeyRight, 0, -1}, {KeyUp, 1, 0}, {KeyDown, -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        TLifeField field;
        TDisplayState display;
        MakeField(display, field, 12, 12);
        Put(field, shape);
        Screen screen = ScreenOf(shape);
        // The field check alone would miss painting faults. The shown set must match too, so every
        // old square must be painted dead and every new one live.
        EXPECT_TRUE(ShiftPopulation(field, c.key, screen.Live(), screen.Dead()));
        EXPECT_EQ(LiveCells(field), Moved(shape, c.dRow, c.dCol));
        EXPECT_EQ(screen.Shown(), Moved(shape, c.dRow, c.dCol));
    }
}

TEST(Shift, GliderInRowsFiveToSevenMovesToSixToEightWithUp)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 20, 15);
    const Cells glider = {{5, 2}, {6, 3}, {7, 1}, {7, 2}, {7, 3}};
    Put(field, glider);
    Screen screen = ScreenOf(glider);
    ASSERT_TRUE(ShiftPopulation(field, KeyUp, screen.Live(), screen.Dead()));
    EXPECT_EQ(LiveCells(field), Moved(glider, 1, 0));
}

TEST(Shift, RefusedWhenALiveCellWouldLeaveTheField)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 10, 8);
    // In a 10-column field, column 9 is the last, so a shift to a higher column would push that
    // cell out.
    const Cells cells = {{3, 9}, {4, 5}}; // one in the rightmost column
    Put(field, cells);
    Screen screen = ScreenOf(cells);
    // Here edge 2 answers for the rightmost column, which holds life, and edge 1 does not.
    EXPECT_TRUE(EdgeHasLife(field, 2));
    EXPECT_FALSE(EdgeHasLife(field, 1));
    EXPECT_FALSE(ShiftPopulation(field, KeyLeft, screen.Live(), screen.Dead()));
    EXPECT_EQ(LiveCells(field), cells);
    // A refused shift paints nothing new, so the map keeps exactly the starting entries.
    EXPECT_TRUE(screen.live.size() == cells.size());
    EXPECT_TRUE(ShiftPopulation(field, KeyRight, screen.Live(), screen.Dead()));
    EXPECT_EQ(LiveCells(field), Moved(cells, 0, -1));

    // Repeated Down stops once a cell reaches the top row.
    int shifts = 0;
    // Each successful Down lowers every row by one. Starting rows 3 and 4 reach 0 and 1 after
    // three shifts, and the fourth is refused because the top row, edge 3, now holds life.
    while (ShiftPopulation(field, KeyDown, screen.Live(), screen.Dead()))
        ++shifts;
    EXPECT_EQ(shifts, 3);
    EXPECT_TRUE(EdgeHasLife(field, 3));
    EXPECT_EQ(LiveCells(field), Moved(cells, -3, -1));

    EXPECT_FALSE(EdgeHasLife(field, 0));
    EXPECT_FALSE(EdgeHasLife(field, 5));
    EXPECT_FALSE(ShiftPopulation(field, 13, screen.Live(), screen.Dead()));
}

TEST(Shift, MarginCellsNeitherMoveNorBlock)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 10, 8);
    const Cells visible = {{4, 4}};
    // The field spans rows 0 to 7 and columns 0 to 9, so each of these cells lies just outside one
    // side.
    const Cells margin = {{3, 10}, {-1, 4}, {8, 2}, {2, -2}}; // right, above, below, left
    Put(field, visible);
    Put(field, margin);
    Screen screen = ScreenOf(visible);
    // Left, Up, Right, Down cancel out, so the visible cell ends at (4, 4) again.
    for (std::uint16_t key : {KeyLeft, KeyUp, KeyRight, KeyDown})
        EXPECT_TRUE(ShiftPopulation(field, key, screen.Live(), screen.Dead()));
    EXPECT_EQ(LiveCells(field), visible);
    for (auto [row, col] : margin)
        EXPECT_EQ(field.GetCell(row, col), 1) << row << "," << col;
    // Margin cells are never painted: every painted position is inside the visible 8 by 10 field.
    for (auto [cell, on] : screen.live)
        EXPECT_TRUE(cell.first >= 0 && cell.first < 8 && cell.second >= 0 && cell.second < 10);
}

TEST(Shift, FieldNarrowerThanTwoCellsIsNeverShifted)
{
    TLifeField field;
    TDisplayState display;
    // A field one column wide refuses the shift and paints nothing.
    MakeField(display, field, 1, 5);
    Screen screen;
    EXPECT_FALSE(ShiftPopulation(field, KeyUp, screen.Live(), screen.Dead()));
    EXPECT_TRUE(screen.live.empty());
}

TEST(FieldPatterns, LiveCellsOfAnAreaComeInTheirOwnBox)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 40, 30);
    Put(field, {{5, 6}, {6, 7}, {7, 5}, {7, 6}, {7, 7}, {20, 30}, {-2, 3}});
    // Cells come back relative to the box of the live cells themselves, not the area's corner. (5,
    // 6) minus the box's top-left (5, 5) gives (0, 1), and the box is 3 by 3.
    const TextPattern glider = LiveCellsIn(field, {4, 10, 3, 12}); // columns 4..10, rows 3..12
    EXPECT_EQ(glider.Cells, (std::vector<PatternCell>{{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(glider.Width, 3);
    EXPECT_EQ(glider.Height, 3);
    // The visible field leaves the margin cell out.
    EXPECT_EQ(LiveCellsIn(field, VisibleField(field)).Cells.size(), 6u);
    // An area with no live cells gives a pattern of width 0.
    EXPECT_EQ(LiveCellsIn(field, {0, 4, 0, 4}).Width, 0);
}

TEST(FieldPatterns, PlacingWritesTheWholeBoxAndOnlyIt)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 20, 10);
    const Cells around{{1, 1}, {2, 3}, {4, 6}, {3, 2}};
    // The box at (2, 2), 3 wide and 2 high, covers rows 2 to 3 and columns 2 to 4. Placing it
    // clears (2, 3) and (3, 2) and sets (2, 2) and (3, 4), while cells outside the box stay.
    Put(field, around); // (2,3) and (3,2) lie inside the box below
    TextPattern p;
    p.Cells = {{0, 0}, {1, 2}};
    p.Width = 3;
    p.Height = 2;
    ASSERT_TRUE(PatternFits(field, p, 2, 2));
    PlacePattern(field, p, 2, 2);
    EXPECT_EQ(LiveCells(field), (Cells{{1, 1}, {2, 2}, {3, 4}, {4, 6}}));
    // The arguments are row then column. At row 8, column 17 the box ends at row 9 and column 19,
    // the last of a 10 by 20 field; one more in either direction, or row -1, does not fit.
    EXPECT_TRUE(PatternFits(field, p, 8, 17));
    EXPECT_FALSE(PatternFits(field, p, 9, 17));
    EXPECT_FALSE(PatternFits(field, p, 8, 18));
    EXPECT_FALSE(PatternFits(field, p, -1, 0));
}

// A field set up at another size keeps each cell at its (row, col) from the
// top-left corner; cells beyond either new edge and the old margin go.
TEST(FieldPatterns, ResizedFieldKeepsTheCellsThatStillFit)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 40, 30);
    Put(field, {{0, 0}, {5, 6}, {29, 39}, {12, 9}, {3, 35}, {-2, 3}});
    // The 40 by 30 plane is copied before the resize, and its size is given to KeepCellsFrom as 40
    // and 30.
    const Matr old = field.CurrentPlane;
    MakeField(display, field, 10, 15); // narrower and less high
    // The return counts visible cells lost. (29, 39) fails the 15-row limit and (3, 35) the
    // 10-column limit; the margin cell (-2, 3) is not counted.
    EXPECT_EQ(KeepCellsFrom(field, old, 40, 30), 2);
    EXPECT_EQ(LiveCells(field), (Cells{{0, 0}, {5, 6}, {12, 9}}));

    const Matr small = field.CurrentPlane;
    MakeField(display, field, 64, 20); // wider: nothing lost, nothing moved
    EXPECT_EQ(KeepCellsFrom(field, small, 10, 15), 0);
    EXPECT_EQ(LiveCells(field), (Cells{{0, 0}, {5, 6}, {12, 9}}));
    EXPECT_EQ(LiveCellsIn(field, VisibleField(field)).Cells.size(), 3u);
}

TEST(FieldPatterns, UniverseForAPatternLeavesRoomAroundItUpToTheLargestSide)
{
    struct Case {
        std::uint32_t width, height, leastCols, leastRows, cols, rows;
    };
    for (const Case &c : {
             // Read from the table: each side gets a margin per side of the larger of 64 and half
             // the pattern, is raised to the window's field size and capped at 65535. For 3 by 300
             // that gives 3 + 64 + 64 = 131 columns and 300 + 150 + 150 = 600 rows.
             Case{600, 600, 92, 70, 1200, 1200},          // half the pattern on each side
             Case{3, 300, 92, 70, 131, 600},              // never less than 64 cells of margin...
             Case{3, 3, 909, 500, 909, 500},              // ...nor smaller than the window's field
             Case{40000, 65535, 92, 70, 65535, 65535},    // capped, the pattern still held
             Case{65535, 1, 92, 70, 65535, 129},
         }) {
        const TUniverseSize u = UniverseForPattern(c.width, c.height, c.leastCols, c.leastRows);
        EXPECT_EQ(u.Cols, c.cols) << c.width << " x " << c.height;
        EXPECT_EQ(u.Rows, c.rows) << c.width << " x " << c.height;
    }
}

TEST(FieldPatterns, RandomFillCoversTheRangeAtHalfDensity)
{
    TLifeField field;
    TDisplayState display;
    MakeField(display, field, 120, 60);
    Put(field, {{-3, 5}, {0, 0}, {59, 119}});
    // A fixed seed makes the fill, and so the counts below, the same on every run.
    std::mt19937_64 random(7);
    const TCellRange area{10, 109, 5, 54}; // 100 x 50 cells
    RandomFill(field, area, random);
    const Cells live = LiveCells(field);
    // Only live cells inside the 100 by 50 area are counted here.
    int inside = 0;
    for (auto [row, col] : live)
        if (row >= 5 && row <= 54 && col >= 10 && col <= 109)
            ++inside;
    // 5000 cells at even odds: the count lies within 6 standard deviations of 2500.
    EXPECT_GT(inside, 2500 - 212);
    // The standard deviation is sqrt(5000 * 0.5 * 0.5), about 35.4, and six of those is about 212.
    EXPECT_LT(inside, 2500 + 212);
    // The two outside cells counted are (0, 0) and (59, 119). LiveCells leaves the margin cell
    // out, so that cell is checked directly below.
    EXPECT_EQ(int(live.size()) - inside, 2); // cells outside the area stay
    EXPECT_EQ(field.GetCell(-3, 5), 1);
    // Filled again, the area comes out otherwise.
    RandomFill(field, area, random);
    // The generator has advanced since the first fill, so the second fill draws other values, and
    // a repeat of all 5000 cells is practically impossible.
    EXPECT_NE(LiveCells(field), live);
}
