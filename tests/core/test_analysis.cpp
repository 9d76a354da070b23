// SPDX-License-Identifier: GPL-3.0-or-later
// Population, bounding box, identification of still lifes, oscillators and
// spaceships, the population series and the kept generations behind Back.
#include "core/analysis/FieldSubject.h"
#include "core/analysis/Identify.h"
#include "core/analysis/PatternStats.h"
#include "core/analysis/PopulationSeries.h"
#include "core/editing/Transform.h"
#include "tests/core/LiteralLife.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Sizes both planes to the bits that LiteralLife::Field::Bit can reach, plus one byte.
LiteralLife::Field EmptyField(std::int64_t cols, std::int64_t rows)
{
    LiteralLife::Field f;
    f.cols = cols;
    f.rows = rows;
    // For 40 x 30 this is 56 * 46 = 2576 bits, which gives 322 + 1 = 323 bytes.
    const std::size_t bytes = static_cast<std::size_t>(((cols + 16) * (rows + 16)) / 8 + 1);
    f.cur.assign(bytes, 0);
    f.next.assign(bytes, 0);
    return f;
}

// Rows of a plaintext picture ('O' alive), its top-left cell at (row, col).
void Put(LiteralLife::Field &f, std::int64_t row, std::int64_t col, const std::vector<std::string> &picture)
{
    // Only 'O' sets a cell; any other character leaves that cell as it already was, so pictures
    // can be laid over one another.
    for (std::size_t r = 0; r < picture.size(); ++r)
        for (std::size_t c = 0; c < picture[r].size(); ++c)
            if (picture[r][c] == 'O')
                f.Set(row + static_cast<std::int64_t>(r), col + static_cast<std::int64_t>(c), 1);
}

// Conway's rule, cell by cell, with the margin's clean-up, as the program
// steps a field.
class LiteralSubject : public Life::TIdentifySubject
{
public:
    // Holds its own copy of the field, so the caller's field is never stepped. Each Step is one
    // Conway generation with the skip of cells that have no live neighbour, followed by the margin
    // clean-up. The steps counter lets tests see how many generations IdentifyPattern asked for.
    explicit LiteralSubject(LiteralLife::Field f) : field(std::move(f)) {}
    void Step() override
    {
        field.Compute(12, 8, false);
        field.Commit();
        field.DropOff();
        ++steps;
    }
    const std::uint8_t *Plane() const override { return field.cur.data(); }
    std::size_t PlaneBytes() const override { return field.cur.size(); }
    std::int64_t Cols() const override { return field.cols; }
    std::int64_t Rows() const override { return field.rows; }

    LiteralLife::Field field;
    int steps = 0;
};

// In this phase the glider moves one cell right and one down every 4 generations, and the LWSS
// moves two cells left every 4, as the cases below expect.
const std::vector<std::string> Glider{".O.", "..O", "OOO"};
const std::vector<std::string> Lwss{".O..O", "O....", "O...O", "OOOO."};
const std::vector<std::string> GosperGun{
    "........................O...........",
    "......................O.O...........",
    "............OO......OO............OO",
    "...........O...O....OO............OO",
    "OO........O.....O...OO..............",
    "OO........O...O.OO....O.O...........",
    "..........O.....O.......O...........",
    "...........O...O....................",
    "............OO......................",
};

// PlanePopulation and PlaneBoundingBox count margin cells too, so the glider's 5 cells plus the
// two margin cells make 7. The box runs from column -4 to 46, which is 51 wide, and from row -3 to
// 34, which is 38 high.
TEST(PatternStats, PopulationAndBoxCountMarginCellsToo)
{
    auto f = EmptyField(40, 30);
    EXPECT_TRUE(Life::PlaneBoundingBox(f.cur.data(), 40, 30).Empty);
    Put(f, 5, 7, Glider);
    f.Set(-3, -4, 1);   // in the margin, left of and above the field
    f.Set(34, 46, 1);   // in the margin, right of and below it
    EXPECT_EQ(Life::PlanePopulation(f.cur.data(), f.cur.size()), 7u);
    const Life::TPatternBox box = Life::PlaneBoundingBox(f.cur.data(), 40, 30);
    EXPECT_EQ(box, (Life::TPatternBox{false, -4, -3, 51, 38}));
    // What the picture shows and a saved file holds: the visible field's.
    EXPECT_EQ(Life::VisiblePopulation(f.cur.data(), 40, 30), 5u);
    // The visible box is just the glider's 3 x 3, with its left at column 7 and its top at row 5,
    // where Put placed it.
    EXPECT_EQ(Life::VisibleBoundingBox(f.cur.data(), 40, 30), (Life::TPatternBox{false, 7, 5, 3, 3}));
    // Cells on the field's edges, at odd bit offsets of wide rows, count.
    auto g = EmptyField(131, 7);
    // The seven cells on row 6 plus (0, 130) make 8 visible cells. The cells at (7, 3) and (2,
    // 131) lie just outside the field, so the box is the whole 131 x 7 field.
    for (std::int64_t c : {0, 1, 63, 64, 65, 129, 130})
        g.Set(6, c, 1);
    g.Set(0, 130, 1);
    g.Set(7, 3, 1);     // below the field
    g.Set(2, 131, 1);   // right of it
    EXPECT_EQ(Life::VisiblePopulation(g.cur.data(), 131, 7), 8u);
    EXPECT_EQ(Life::VisibleBoundingBox(g.cur.data(), 131, 7), (Life::TPatternBox{false, 0, 0, 131, 7}));
}

// Dx and Dy are the shift over one period, and period is 0 where the kind has none.
struct IdentifyCase {
    const char *name;
    std::vector<std::string> picture;
    Life::TPatternKind kind;
    int period;
    std::int64_t dx, dy;
    const char *speed;  // spaceships only
};

TEST(Identify, KnownPatterns)
{
    const IdentifyCase cases[] = {
        {"block", {"OO", "OO"}, Life::TPatternKind::StillLife, 1, 0, 0, ""},
        {"beehive", {".OO.", "O..O", ".OO."}, Life::TPatternKind::StillLife, 1, 0, 0, ""},
        {"blinker", {"OOO"}, Life::TPatternKind::Oscillator, 2, 0, 0, ""},
        {"pulsar",
         {"..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O", "O....O.O....O",
          "..OOO...OOO..", ".............", "..OOO...OOO..", "O....O.O....O", "O....O.O....O",
          "O....O.O....O", ".............", "..OOO...OOO.."},
         Life::TPatternKind::Oscillator, 3, 0, 0, ""},
        {"pentadecathlon", {"..O....O..", "OO.OOOO.OO", "..O....O.."}, Life::TPatternKind::Oscillator, 15, 0, 0, ""},
        {"glider", Glider, Life::TPatternKind::Spaceship, 4, 1, 1, "c/4 diagonal"},
        {"lwss", Lwss, Life::TPatternKind::Spaceship, 4, -2, 0, "c/2 orthogonal"},
        {"dies", {"O.O", "...", ".O."}, Life::TPatternKind::Dies, 0, 0, 0, ""},
    };
    // Each pattern is placed at row 20, column 25 of a 60 x 50 field, which leaves room for the
    // ships to travel during their first periods.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = EmptyField(60, 50);
        Put(f, 20, 25, c.picture);
        LiteralSubject subject(f);
        const auto r = Life::IdentifyPattern(subject);
        EXPECT_EQ(r.Kind, c.kind);
        EXPECT_EQ(r.Period, c.period);
        EXPECT_EQ(r.Dx, c.dx);
        EXPECT_EQ(r.Dy, c.dy);
        if (c.kind == Life::TPatternKind::Spaceship) {
            EXPECT_EQ(Life::SpaceshipSpeedText(r.Period, r.Dx, r.Dy), c.speed);
        }
    }
}

TEST(Identify, OnATorusAShipCrossingTheEdgeMovesTheShortWayRound)
{
    // A glider heading up and left from the left edge of a 36 x 28 torus
    // next shows its first phase 12 generations on, at the right edge.
    Life::TLifeField torus;
    torus.SetWrap(true);
    torus.SetUpFieldSize(36, 28);
    const std::vector<std::string> upLeft{"OOO", "O..", ".O."};
    for (std::size_t r = 0; r < upLeft.size(); ++r)
        for (std::size_t c = 0; c < upLeft[r].size(); ++c)
            if (upLeft[r][c] == 'O')
                torus.SetCell(std::int32_t(10 + r), std::int32_t(c), 1);
    // The subject here comes from the engine's wrapping field, not from LiteralSubject.
    Life::TFieldCopy subject(torus);
    const auto r = Life::IdentifyPattern(subject);
    EXPECT_EQ(r.Kind, Life::TPatternKind::Spaceship);
    // These two checks hold only if the ship moves by -1 in each axis every 4 generations, that
    // is, the short way round rather than across the width of the torus.
    EXPECT_EQ(r.Dx * 4, -r.Period);
    EXPECT_EQ(r.Dy * 4, -r.Period);
    EXPECT_EQ(Life::SpaceshipSpeedText(r.Period, r.Dx, r.Dy), "c/4 diagonal");
}

TEST(Identify, OscillatorFiguresAndSettling)
{
    {
        auto f = EmptyField(30, 30);
        Put(f, 10, 10, {"OOO"});
        LiteralSubject subject(f);
        const auto r = Life::IdentifyPattern(subject);
        EXPECT_DOUBLE_EQ(r.Heat, 4.0);  // two cells die and two are born each generation
        EXPECT_EQ(r.MinPopulation, 3u);
        EXPECT_EQ(r.MaxPopulation, 3u);
        // The blinker already repeats from the start, so no generations come before the cycle.
        EXPECT_EQ(r.SettlesAfter, 0);
    }
    {
        // The pulsar's three phases hold 48, 56 and 72 cells.
        auto f = EmptyField(40, 40);
        Put(f, 12, 12, {"..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O", "O....O.O....O",
                        "..OOO...OOO..", ".............", "..OOO...OOO..", "O....O.O....O", "O....O.O....O",
                        "O....O.O....O", ".............", "..OOO...OOO.."});
        LiteralSubject subject(f);
        const auto r = Life::IdentifyPattern(subject);
        EXPECT_EQ(r.MinPopulation, 48u);
        EXPECT_EQ(r.MaxPopulation, 72u);
    }
    {
        // A T-tetromino becomes the traffic light, a period-2 oscillator,
        // after some generations; the original field is never touched.
        auto f = EmptyField(40, 40);
        Put(f, 18, 18, {"OOO", ".O."});
        const auto before = f.cur;
        LiteralSubject subject(f);
        const auto r = Life::IdentifyPattern(subject);
        EXPECT_EQ(r.Kind, Life::TPatternKind::Oscillator);
        EXPECT_EQ(r.Period, 2);
        EXPECT_GT(r.SettlesAfter, 0);
        EXPECT_EQ(r.MinPopulation, 12u);
        // The subject was built from a copy of f, so stepping it must leave f's plane as it was.
        EXPECT_EQ(f.cur, before);
    }
}

TEST(Identify, NoPeriodEmptyAndCancelled)
{
    {
        // The R-pentomino does not settle within 50 generations.
        auto f = EmptyField(100, 100);
        Put(f, 50, 50, {".OO", "OO.", ".O."});
        LiteralSubject subject(f);
        // The second argument caps the search at 50 generations. The steps check then shows that
        // the whole budget was stepped and no more.
        const auto r = Life::IdentifyPattern(subject, 50);
        EXPECT_EQ(r.Kind, Life::TPatternKind::NoPeriod);
        EXPECT_FALSE(r.LeftField);
        EXPECT_EQ(r.Generations, 50);
        EXPECT_EQ(subject.steps, 50);
    }
    {
        // A gun's stream reaches the field's edge long before any repeat:
        // what follows there is the edge's doing, not the gun's.
        auto f = EmptyField(60, 40);
        Put(f, 2, 2, GosperGun);
        LiteralSubject subject(f);
        const auto r = Life::IdentifyPattern(subject);
        EXPECT_EQ(r.Kind, Life::TPatternKind::NoPeriod);
        // LeftField marks the search as stopped by the field's edge, which is why it ends well
        // within 400 generations.
        EXPECT_TRUE(r.LeftField);
        EXPECT_LT(r.Generations, 400);
    }
    {
        auto f = EmptyField(20, 20);
        LiteralSubject subject(f);
        // A field with no live cell is reported as Empty, not as a still life.
        EXPECT_EQ(Life::IdentifyPattern(subject).Kind, Life::TPatternKind::Empty);
    }
    {
        auto f = EmptyField(100, 100);
        Put(f, 50, 50, {".OO", "OO.", ".O."});
        LiteralSubject subject(f);
        int calls = 0;
        // The callback returns true to go on. The first call makes calls 1 and returns true, and
        // the second makes it 2 and returns false, which cancels the search long before the
        // 4000-generation cap.
        const auto r = Life::IdentifyPattern(subject, 4000, [&](int) { return ++calls < 2; });
        EXPECT_EQ(r.Kind, Life::TPatternKind::Cancelled);
        EXPECT_EQ(calls, 2);
        EXPECT_LT(subject.steps, 200);
    }
}

TEST(Identify, SpeedNotation)
{
    // Displacements are reduced against the period, so (3, -3) over 12 gives c/4 diagonal. A (2,
    // 1) move in either order or sign is a knightship, and a speed of 1 is written as c alone.
    struct Case {
        int period;
        std::int64_t dx, dy;
        const char *text;
    } cases[] = {
        {4, 1, 1, "c/4 diagonal"},       {4, -1, 1, "c/4 diagonal"},      {12, 3, -3, "c/4 diagonal"},
        {4, -2, 0, "c/2 orthogonal"},    {4, 0, 2, "c/2 orthogonal"},     {5, 2, 0, "2c/5 orthogonal"},
        {7, 0, -1, "c/7 orthogonal"},    {6, 2, 1, "(2,1)c/6 knightship"}, {6, -1, 2, "(2,1)c/6 knightship"},
        {10, 3, 1, "(3,1)c/10 oblique"}, {1, 1, 0, "c orthogonal"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Life::SpaceshipSpeedText(c.period, c.dx, c.dy), c.text) << c.period << " " << c.dx << " " << c.dy;
}

TEST(PopulationSeries, ThinsEvenlyAndKeepsTheLatest)
{
    // The series keeps at most 100 points. Adding 1000 of them forces thinning, which must still
    // keep the first generation and the newest point.
    Life::TPopulationSeries series(100);
    for (std::int64_t g = 1; g <= 1000; ++g)
        series.Add(g, static_cast<std::uint64_t>(g * 2));
    const auto points = series.Points();
    ASSERT_LE(points.size(), 100u);
    EXPECT_GE(points.size(), 50u);
    EXPECT_EQ(points.front().Generation, 1);
    EXPECT_EQ(points.back(), (Life::TPopulationSeries::Point{1000, 2000}));
    // Evenly: every gap but the last is the stride.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_EQ(points[i].Generation - points[i - 1].Generation, series.Stride()) << i;

    // A step back drops what came after it.
    series.Add(500, 7);
    const auto back = series.Points();
    EXPECT_EQ(back.back(), (Life::TPopulationSeries::Point{500, 7}));
    for (std::size_t i = 1; i < back.size(); ++i)
        EXPECT_LT(back[i - 1].Generation, back[i].Generation);

    series.Clear();
    EXPECT_TRUE(series.Points().empty());
}

TEST(PopulationSeries, AxisTicksAreDistinctRoundNumbersThatFit)
{
    // RoundTicks widens lo..hi to round bounds with at most `most` steps between them. For 0..5
    // and at most 4 steps, a step of 1 would need 5 steps, so it takes 2 and stretches to 0..6.
    // Labels switch to k and M suffixes for large values.
    struct Case {
        std::int64_t lo, hi;
        int most;
        Life::TAxisTicks ticks;
        std::vector<std::string> labels;
    } cases[] = {
        {1, 1, 5, {1, 2, 1}, {"1", "2"}},                        // a fresh field's one point
        {0, 5, 4, {0, 6, 2}, {"0", "2", "4", "6"}},
        {1, 1999, 5, {0, 2000, 500}, {"0", "500", "1000", "1500", "2000"}},
        {1000, 1250, 5, {1000, 1250, 50}, {"1000", "1050", "1100", "1150", "1200", "1250"}},
        {10000, 12500, 5, {10000, 12500, 500}, {"10.0k", "10.5k", "11.0k", "11.5k", "12.0k", "12.5k"}},
        {0, 10563412, 4, {0, 15000000, 5000000}, {"0", "5M", "10M", "15M"}},
        {0, 14850000, 4, {0, 15000000, 5000000}, {"0", "5M", "10M", "15M"}},
    };
    for (const auto &c : cases) {
        const Life::TAxisTicks t = Life::RoundTicks(c.lo, c.hi, c.most);
        EXPECT_EQ(t, c.ticks) << c.lo << ".." << c.hi;
        EXPECT_EQ(Life::TickLabels(t), c.labels) << c.lo << ".." << c.hi;
        // The number of intervals between the first and last tick never exceeds the limit asked
        // for.
        EXPECT_LE((t.Last - t.First) / t.Step, c.most);
    }
}

} // namespace

namespace {

using Life::TTransform;

// Reads the box's cells back as 'O' and '.' rows, in the same form that Put takes.
std::vector<std::string> Picture(const LiteralLife::Field &f, const Life::TCellBox &box)
{
    std::vector<std::string> rows;
    for (std::int64_t r = 0; r < box.Height; ++r) {
        std::string row;
        for (std::int64_t c = 0; c < box.Width; ++c)
            row += f.Get(box.Top + r, box.Left + c) ? 'O' : '.';
        rows.push_back(row);
    }
    return rows;
}

// In each case the turned or flipped picture must land in the box that TransformedBox reports. For
// this 3 x 2 shape, that box keeps its top-left at (10, 10) and swaps width and height when
// turning.
TEST(Transform, RotateAndFlipAboutTheirCentre)
{
    const std::vector<std::string> l{"O..", "OOO"};  // 3 wide, 2 high
    struct Case {
        TTransform t;
        Life::TCellBox box;
        std::vector<std::string> picture;
    } cases[] = {
        {TTransform::RotateClockwise, {10, 10, 2, 3}, {"OO", "O.", "O."}},
        {TTransform::RotateAnticlockwise, {10, 10, 2, 3}, {".O", ".O", "OO"}},
        {TTransform::FlipLeftRight, {10, 10, 3, 2}, {"..O", "OOO"}},
        {TTransform::FlipUpDown, {10, 10, 3, 2}, {"OOO", "O.."}},
    };
    for (const auto &c : cases) {
        auto f = EmptyField(30, 30);
        Put(f, 10, 10, l);
        f.Set(20, 20, 1);  // outside the area: stays
        ASSERT_TRUE(Life::TransformCells(f.cur, 30, 30, {10, 10, 3, 2}, c.t));
        EXPECT_EQ(Life::TransformedBox({10, 10, 3, 2}, c.t), c.box);
        EXPECT_EQ(Picture(f, c.box), c.picture) << static_cast<int>(c.t);
        // The 4 cells of the shape plus the one outside the area make 5, so no cell is lost or
        // duplicated.
        EXPECT_EQ(Life::PlanePopulation(f.cur.data(), f.cur.size()), 5u);
        EXPECT_TRUE(f.Get(20, 20));
    }
}

TEST(Transform, InversesRestoreTheFieldAndLeavingIsRefused)
{
    auto f = EmptyField(40, 30);
    Put(f, 5, 6, {"OO.O.", "O...O", ".OOO.", "O...."});
    const auto start = f.cur;
    // The box is column 6, row 5, 5 wide and 4 high, matching where Put placed the 5 x 4 picture.
    Life::TCellBox box = Life::VisibleLiveBox(f.cur, 40, 30);
    EXPECT_EQ(box, (Life::TCellBox{6, 5, 5, 4}));
    ASSERT_TRUE(Life::TransformCells(f.cur, 40, 30, box, TTransform::RotateClockwise));
    // The turned cells occupy the transformed box, so the inverse turn has to be given that box
    // and not the original one.
    box = Life::TransformedBox(box, TTransform::RotateClockwise);
    ASSERT_TRUE(Life::TransformCells(f.cur, 40, 30, box, TTransform::RotateAnticlockwise));
    EXPECT_EQ(f.cur, start);
    for (TTransform t : {TTransform::FlipLeftRight, TTransform::FlipUpDown}) {
        ASSERT_TRUE(Life::TransformCells(f.cur, 40, 30, {6, 5, 5, 4}, t));
        ASSERT_TRUE(Life::TransformCells(f.cur, 40, 30, {6, 5, 5, 4}, t));
        EXPECT_EQ(f.cur, start);
    }

    // Four turns one way, and two half turns, give the same cells in the
    // same place, whichever sides are odd.
    for (const std::vector<std::string> &shape :
         {std::vector<std::string>{"OO", ".O", ".O"}, {"OOO.", "...O"}, {"O.O", ".OO", "OO."}, {"O..O", ".OO."}}) {
        for (TTransform t : {TTransform::RotateClockwise, TTransform::RotateAnticlockwise}) {
            auto h = EmptyField(40, 30);
            Put(h, 12, 15, shape);
            const auto first = h.cur;
            // Each turn takes the box of the cells as they are now. Every fourth turn must bring
            // back exactly the starting plane, which checks that no drift builds up for shapes
            // with odd or even sides.
            for (int turn = 1; turn <= 12; ++turn) {
                ASSERT_TRUE(Life::TransformCells(h.cur, 40, 30, Life::VisibleLiveBox(h.cur, 40, 30), t));
                if (turn % 4 == 0) {
                    EXPECT_EQ(h.cur, first) << shape[0] << " turn " << turn << " " << static_cast<int>(t);
                }
            }
        }
    }

    // A wide pattern at the top cannot turn upright: nothing changes.
    auto g = EmptyField(40, 30);
    Put(g, 0, 5, {"OOOOOOOOOO"});
    const auto before = g.cur;
    // A false result must leave the plane untouched, as the next check confirms.
    EXPECT_FALSE(Life::TransformCells(g.cur, 40, 30, Life::VisibleLiveBox(g.cur, 40, 30), TTransform::RotateClockwise));
    EXPECT_EQ(g.cur, before);
    // An empty field gives a box with zero width.
    EXPECT_EQ(Life::VisibleLiveBox(EmptyField(10, 10).cur, 10, 10).Width, 0);
}

} // namespace

namespace {

TEST(Identify, FindingsInBothLanguages)
{
    using K = Life::TPatternKind;
    Life::TIdentifyResult glider{K::Spaceship, 4, 1, 1, 4, 0, false, 0, 5, 5};
    Life::TIdentifyResult pulsar{K::Oscillator, 3, 0, 0, 3, 0, false, 32.0, 48, 72};
    Life::TIdentifyResult none{K::NoPeriod, 0, 0, 0, 4000, 0, false, 0, 0, 0};
    Life::TIdentifyResult dies{K::Dies, 0, 0, 0, 2, 0, false, 0, 0, 0};
    struct Case {
        Life::TIdentifyResult r;
        const char *en, *ru;
    } cases[] = {
        {glider, "Spaceship, period 4, moves (1, 1) each period: c/4 diagonal.",
         "Космический корабль, период 4, смещение (1, 1) за период: c/4 по диагонали."},
        {pulsar, "Oscillator, period 3. Heat 32.00, population 48 to 72.",
         "Осциллятор, период 3. Активность 32.00, популяция от 48 до 72."},
        {none, "No period found up to 4,000 generations.", "Период не найден за 4000 поколений."},
        {dies, "Dies: no cell lives after 2 generations.",
         "Вымирает: через 2 поколения не остаётся ни одной клетки."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Life::IdentifyResultText(c.r, true), c.en);
        EXPECT_EQ(Life::IdentifyResultText(c.r, false), c.ru);
    }
    // The Russian noun changes with the number: 2 takes поколения, 11 takes поколений and 21 takes
    // поколение. In English, 1 takes the singular.
    dies.Generations = 11;
    EXPECT_EQ(Life::IdentifyResultText(dies, false), "Вымирает: через 11 поколений не остаётся ни одной клетки.");
    dies.Generations = 21;
    EXPECT_EQ(Life::IdentifyResultText(dies, false), "Вымирает: через 21 поколение не остаётся ни одной клетки.");
    dies.Generations = 1;
    EXPECT_EQ(Life::IdentifyResultText(dies, true), "Dies: no cell lives after 1 generation.");
    // English groups digits with commas, and Russian with a no-break space. The Russian text above
    // still shows 4000 without a separator, while 12345 is grouped.
    EXPECT_EQ(Life::GroupedNumber(1234567, true), "1,234,567");
    EXPECT_EQ(Life::GroupedNumber(12345, false), "12\u00A0345");
}

} // namespace
