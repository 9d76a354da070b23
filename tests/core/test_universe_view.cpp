// SPDX-License-Identifier: GPL-3.0-or-later
// The universe's view: zooming keeps the cell under the pointer, panning and
// fitting, and the picture of a known plane pixel for pixel at every kind of
// scale.
#include "core/display/UniverseView.h"
#include "core/engine/LifeField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Life;

namespace {

TUniverseView View(int scale, std::int64_t col, std::int64_t row, int w = 400, int h = 300)
{
    return TUniverseView{scale, col, row, w, h};
}

// The cells one pixel shows.
bool PixelShows(const TUniverseView &v, int x, int y, std::int64_t col, std::int64_t row)
{
    const std::int64_t n = v.Scale < 0 ? -v.Scale : 1;
    const std::int64_t c = PixelToCell(v, v.OriginCol, x), r = PixelToCell(v, v.OriginRow, y);
    return col >= c && col < c + n && row >= r && row < r + n;
}

} // namespace

TEST(UniverseView, ScalesStepThroughTheListAndStopAtItsEnds)
{
    std::vector<int> in{SmallestViewScale};
    while (in.back() != LargestViewScale)
        in.push_back(ZoomedInScale(in.back()));
    EXPECT_EQ(in, std::vector<int>(std::begin(ViewScales), std::end(ViewScales)));
    EXPECT_EQ(ZoomedInScale(LargestViewScale), LargestViewScale);
    EXPECT_EQ(ZoomedOutScale(SmallestViewScale), SmallestViewScale);
    EXPECT_EQ(ZoomedOutScale(1), -2);
    EXPECT_EQ(ZoomedInScale(23), 32);
    EXPECT_EQ(ValidViewScale(27), 23);
    EXPECT_EQ(ValidViewScale(-3), -4);
}

TEST(UniverseView, ZoomKeepsTheCellUnderThePointerAtEveryScale)
{
    // From every scale to every other, at pointers on and off cell edges,
    // with the view panned past the universe's edge too.
    for (int from : ViewScales)
        for (int to : ViewScales)
            for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {157, 93}, {399, 299}, {200, 150}})
                for (std::int64_t origin : {std::int64_t{-50}, std::int64_t{0}, std::int64_t{1234}}) {
                    TUniverseView v = View(from, origin, origin + 7);
                    const std::int64_t col = PixelToCell(v, v.OriginCol, x), row = PixelToCell(v, v.OriginRow, y);
                    ZoomAround(v, to, x, y);
                    ASSERT_EQ(v.Scale, to);
                    ASSERT_TRUE(PixelShows(v, x, y, col, row))
                        << "from " << from << " to " << to << " at " << x << "," << y << " origin " << origin;
                }
}

TEST(UniverseView, CellToPixelsAndBackAgree)
{
    for (int scale : ViewScales) {
        const TUniverseView v = View(scale, -3, 5);
        for (std::int64_t cell : {-3, 0, 1, 17, 250}) {
            std::int64_t first, last;
            CellToPixels(v, v.OriginCol, cell, first, last);
            EXPECT_EQ(last - first + 1, scale > 0 ? scale : 1);
            const std::int64_t n = scale < 0 ? -scale : 1;
            const std::int64_t shown = PixelToCell(v, v.OriginCol, int(first));
            EXPECT_TRUE(cell >= shown && cell < shown + n) << scale << " " << cell;
        }
    }
}

TEST(UniverseView, PanFollowsThePointerByWholeCells)
{
    TUniverseView v = View(10, 100, 100);
    PanByPixels(v, 100, 100, 35, -20);   // dragged right and up
    EXPECT_EQ(v.OriginCol, 97);
    EXPECT_EQ(v.OriginRow, 102);
    v = View(-4, 100, 100);
    PanByPixels(v, 100, 100, 3, 0);
    EXPECT_EQ(v.OriginCol, 88);
    v = View(2, 0, 0, 400, 300);
    PanByStep(v, 1, -1);
    EXPECT_EQ(v.OriginCol, 20);
    EXPECT_EQ(v.OriginRow, -15);
}

TEST(UniverseView, FitChoosesTheLargestScaleThatHoldsTheBoxAndCentresIt)
{
    struct Case {
        std::int64_t w, h;
        int scale;
    };
    for (const Case c : {Case{10, 10, 23}, Case{12, 12, 23}, Case{13, 13, 23}, Case{40, 10, 10},
                         Case{400, 300, 1}, Case{401, 10, -2}, Case{6000, 10, -16}, Case{1, 1, 32}}) {
        TUniverseView v = View(5, 0, 0, 400, 300);
        FitBox(v, 1000, 2000, c.w, c.h);
        EXPECT_EQ(v.Scale, c.scale) << c.w << "x" << c.h;
        // The box's corners are in view.
        for (auto [col, row] : {std::pair{1000 + c.w - 1, 2000 + c.h - 1}, std::pair{std::int64_t{1000}, std::int64_t{2000}}}) {
            std::int64_t x0, x1, y0, y1;
            CellToPixels(v, v.OriginCol, col, x0, x1);
            CellToPixels(v, v.OriginRow, row, y0, y1);
            EXPECT_TRUE(x0 >= 0 && x1 < 400 && y0 >= 0 && y1 < 300) << c.w << "x" << c.h;
        }
    }
    TUniverseView v = View(5, 3, 4);
    FitBox(v, 0, 0, 0, 0);
    EXPECT_EQ(v, View(5, 3, 4));
}

namespace {

constexpr std::uint32_t Live = 0xFFFF0000, Dead = 0xFF000000, Line = 0xFF00FF00, Out = 0xFF808080;

// The picture as characters: # live, . dead, + line, ~ outside.
std::vector<std::string> Picture(const TLifeField &f, const TUniverseView &v, bool grid = true)
{
    std::vector<std::uint32_t> pixels(std::size_t(v.Width * v.Height), 0xDEADBEEF);
    RenderView(f, v, {Live, Dead, Line, Out, grid}, pixels.data(), v.Width, 0, 0, v.Width, v.Height);
    std::vector<std::string> rows;
    for (int y = 0; y < v.Height; ++y) {
        std::string s;
        for (int x = 0; x < v.Width; ++x) {
            const std::uint32_t p = pixels[std::size_t(y * v.Width + x)];
            s += p == Live ? '#' : p == Dead ? '.' : p == Line ? '+' : p == Out ? '~' : '?';
        }
        rows.push_back(s);
    }
    return rows;
}

TLifeField Field(int cols, int rows, std::initializer_list<std::pair<int, int>> live)
{
    TLifeField f;
    f.SetUpFieldSize(std::uint16_t(cols), std::uint16_t(rows));
    for (auto [row, col] : live)
        f.SetCell(row, col, 1);
    return f;
}

} // namespace

TEST(UniverseView, BelowOnePixelACellAPixelIsLiveWhenAnyCellItCoversIs)
{
    const TLifeField f = Field(10, 6, {{0, 0}, {1, 3}, {4, 9}, {5, 4}});
    // 2 cells a pixel, the view two cells left of and above the universe.
    EXPECT_EQ(Picture(f, View(-2, -2, -2, 7, 5)), (std::vector<std::string>{
                                                       "~~~~~~~",
                                                       "~##...~",
                                                       "~.....~",
                                                       "~..#.#~",
                                                       "~~~~~~~",
                                                   }));
    // One cell off: the pixels at the edges cover one cell of the universe.
    EXPECT_EQ(Picture(f, View(-2, -1, -1, 6, 4)), (std::vector<std::string>{
                                                       "#.....",
                                                       "..#...",
                                                       ".....#",
                                                       "..#...",
                                                   }));
    // At 16 cells a pixel the whole universe is one live pixel.
    EXPECT_EQ(Picture(f, View(-16, 0, 0, 2, 1)), (std::vector<std::string>{"#~"}));

    // Past a word of cells a pixel (1:128, 1:256): live when any of its
    // cells is, beyond the edges outside.
    const TLifeField wide = Field(1000, 300, {{0, 0}, {130, 600}, {299, 999}});
    EXPECT_EQ(Picture(wide, View(-128, -128, 0, 10, 3)),
              (std::vector<std::string>{"~#.......~", "~....#...~", "~.......#~"}));
    EXPECT_EQ(Picture(wide, View(-256, 0, 0, 5, 2)), (std::vector<std::string>{"#.#.~", "...#~"}));
}

TEST(UniverseView, ZoomOutGoesOnAsFarAsTheUniverseNeedsAndTheViewKeepsItInSight)
{
    // 1:16 always; past it by powers of two until the universe is seen whole.
    const TUniverseView v = View(1, 0, 0, 400, 300);
    EXPECT_EQ(LeastScaleFor(v, 2000, 1500), -16);
    EXPECT_EQ(LeastScaleFor(v, 65535, 65535), -256);
    EXPECT_EQ(LeastScaleFor(v, 6401, 10), -32);
    EXPECT_EQ(ZoomedOutScale(-16, -256), -32);
    EXPECT_EQ(ZoomedOutScale(-256, -256), -256);
    EXPECT_EQ(ValidViewScale(-100), -128);
    // Fit shows a box of a whole large universe.
    TUniverseView fit = View(5, 0, 0, 400, 300);
    FitBox(fit, 0, 0, 60000, 50000);
    EXPECT_EQ(fit.Scale, -256);

    // Panned or zoomed far off, the view keeps part of the universe.
    for (auto [col, row] : {std::pair{std::int64_t{100000}, std::int64_t{-100000}}, {std::int64_t{-5000}, std::int64_t{7000}}}) {
        TUniverseView far = View(10, col, row, 400, 300);
        KeepInSight(far, 1000, 800);
        bool seen = false;
        for (int x = 0; x < 400; x += 10)
            for (int y = 0; y < 300; y += 10) {
                const std::int64_t c = PixelToCell(far, far.OriginCol, x), r = PixelToCell(far, far.OriginRow, y);
                seen = seen || (c >= 0 && c < 1000 && r >= 0 && r < 800);
            }
        EXPECT_TRUE(seen) << col << "," << row;
    }
    // A view that shows part of it already stays where it is.
    TUniverseView near = View(10, -20, 790, 400, 300);
    KeepInSight(near, 1000, 800);
    EXPECT_EQ(near, View(10, -20, 790, 400, 300));
}

TEST(UniverseView, AtTwoPixelsAndMoreACellIsDrawnAsTheClassicFieldDrawsIt)
{
    const TLifeField f = Field(3, 2, {{0, 1}, {1, 2}});
    EXPECT_EQ(Picture(f, View(4, 0, 0, 14, 10)), (std::vector<std::string>{
                                                      "+++++++++++++~",
                                                      "+...+###+...+~",
                                                      "+...+###+...+~",
                                                      "+...+###+...+~",
                                                      "+++++++++++++~",
                                                      "+...+...+###+~",
                                                      "+...+...+###+~",
                                                      "+...+...+###+~",
                                                      "+++++++++++++~",
                                                      "~~~~~~~~~~~~~~",
                                                  }));
    // At 3 pixels a cell and less the grid would be most of the picture:
    // only the universe's edges are lines, as without the grid.
    EXPECT_EQ(Picture(f, View(3, 0, 0, 11, 8), true), Picture(f, View(3, 0, 0, 11, 8), false));
    EXPECT_EQ(Picture(f, View(2, 0, 0, 8, 6), true), Picture(f, View(2, 0, 0, 8, 6), false));
    // Without the grid only the universe's edges are lines.
    const std::vector<std::string> bare = Picture(f, View(3, 0, 0, 11, 8), false);
    EXPECT_EQ(bare[0], "++++++++++~");
    EXPECT_EQ(bare[1], "+...##...+~");
    EXPECT_EQ(bare[3], "+........+~");
    EXPECT_EQ(bare[6], "++++++++++~");
    // At one pixel a cell, a pixel is its cell; beyond the edge, outside.
    EXPECT_EQ(Picture(f, View(1, -1, 0, 5, 3)), (std::vector<std::string>{"~.#.~", "~..#~", "~~~~~"}));
}

TEST(UniverseView, OnlyTheAskedRectangleIsDrawn)
{
    const TLifeField f = Field(4, 4, {{1, 1}});
    const TUniverseView v = View(1, 0, 0, 4, 4);
    std::vector<std::uint32_t> pixels(16, 0);
    RenderView(f, v, {Live, Dead, Line, Out, true}, pixels.data(), 4, 1, 1, 9, 2);
    const std::vector<std::uint32_t> want{0, 0, 0, 0, 0, Live, Dead, Dead, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(pixels, want);
}
