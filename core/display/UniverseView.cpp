// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/display/UniverseView.h"

#include "core/display/PlaneBits.h"
#include "core/engine/LifeField.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Life {

namespace {

// Rounds towards minus infinity for pixels and cells left of or above the origin: FloorDiv(-1, 10)
// is -1, where a / b gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The view's origin stays where 64-bit arithmetic on pixels cannot overflow,
// however far the user pans.
constexpr std::int64_t OriginLimit = std::int64_t(1) << 40;

std::int64_t ClampOrigin(std::int64_t v) { return std::clamp(v, -OriginLimit, OriginLimit); }

} // namespace

int ValidViewScale(int scale)
{
    // Past the list's smallest scale, cells per pixel double from 16 until they reach -scale or
    // MaxCellsAPixel: -20 gives -32, and -1000 gives -1024.
    if (scale < SmallestViewScale) {
        std::int64_t n = -SmallestViewScale;
        while (n < -std::int64_t(scale) && n < MaxCellsAPixel)
            n *= 2;
        return int(-n);
    }
    // Otherwise the largest list entry not above scale: 25 gives 23, and 0 gives -2.
    int best = ViewScales[0];
    for (int s : ViewScales)
        if (s <= scale)
            best = s;
    return best;
}

int ZoomedInScale(int scale)
{
    // From below the list (-64, say) this jumps to -16.
    for (int s : ViewScales)
        if (s > scale)
            return s;
    return LargestViewScale;
}

int ZoomedOutScale(int scale, int least)
{
    // Doubles the cells per pixel unless that falls below least: -16 with least -64 gives -32, and
    // -64 stays.
    if (scale <= SmallestViewScale)
        return std::int64_t(scale) * 2 >= least ? scale * 2 : scale;
    for (auto it = std::rbegin(ViewScales); it != std::rend(ViewScales); ++it)
        if (*it < scale)
            return *it;
    return SmallestViewScale;
}

namespace {

// Cells across `pixels` from a pixel's first cell to another's: whole cells
// at a pitch, n cells a pixel below one.
std::int64_t CellsAcross(const TUniverseView &view, std::int64_t pixels)
{
    // At 10 pixels a cell, -5 pixels are -1 cell; at -4, 25 pixels are 100 cells.
    return view.Scale > 0 ? FloorDiv(pixels, view.Scale) : pixels * -view.Scale;
}

} // namespace

std::int64_t PixelToCell(const TUniverseView &view, std::int64_t origin, int pixel)
{
    return origin + CellsAcross(view, pixel);
}

void CellToPixels(const TUniverseView &view, std::int64_t origin, std::int64_t cell, std::int64_t &first,
                  std::int64_t &last)
{
    if (view.Scale > 0) {
        // Example: Scale 10, origin 5, cell 7 covers pixels 20 .. 29.
        first = (cell - origin) * view.Scale;
        last = first + view.Scale - 1;
    } else {
        // At -4 with origin 0, cell -1 lies in pixel -1.
        first = last = FloorDiv(cell - origin, -view.Scale);
    }
}

void ZoomAround(TUniverseView &view, int scale, int x, int y)
{
    // Read at the old scale. Example: Scale 10, origin 0, x 55 is column 5; at 20, 55 pixels are 2
    // cells, so the origin becomes 3 and pixel 55 still starts column 5.
    const std::int64_t col = PixelToCell(view, view.OriginCol, x);
    const std::int64_t row = PixelToCell(view, view.OriginRow, y);
    view.Scale = ValidViewScale(scale);
    // Whatever the new scale, pixel (x, y) shows (row, col) first.
    view.OriginCol = ClampOrigin(col - CellsAcross(view, x));
    view.OriginRow = ClampOrigin(row - CellsAcross(view, y));
}

void PanByPixels(TUniverseView &view, std::int64_t fromCol, std::int64_t fromRow, int dx, int dy)
{
    // Measured from the drag's starting origin, so the result depends only on the total movement
    // and rounding does not build up.
    view.OriginCol = ClampOrigin(fromCol - CellsAcross(view, dx));
    view.OriginRow = ClampOrigin(fromRow - CellsAcross(view, dy));
}

void PanByStep(TUniverseView &view, int dirX, int dirY)
{
    // Example: 800 pixels at 10 a cell are 80 cells, a step of 8.
    const std::int64_t stepX = std::max<std::int64_t>(1, CellsAcross(view, view.Width) / 10);
    const std::int64_t stepY = std::max<std::int64_t>(1, CellsAcross(view, view.Height) / 10);
    view.OriginCol = ClampOrigin(view.OriginCol + dirX * stepX);
    view.OriginRow = ClampOrigin(view.OriginRow + dirY * stepY);
}

void CentreOn(TUniverseView &view, std::int64_t col, std::int64_t row)
{
    view.OriginCol = ClampOrigin(col - CellsAcross(view, view.Width / 2));
    view.OriginRow = ClampOrigin(row - CellsAcross(view, view.Height / 2));
}

bool BoxFits(const TUniverseView &view, std::int64_t width, std::int64_t height)
{
    if (view.Scale > 0)
        return width * view.Scale <= view.Width && height * view.Scale <= view.Height;
    const std::int64_t n = -view.Scale;
    // A side needs ceil(side / n) pixels: 100 cells at 16 a pixel need 7.
    return (width + n - 1) / n <= view.Width && (height + n - 1) / n <= view.Height;
}

int LeastScaleFor(const TUniverseView &view, std::int64_t cols, std::int64_t rows)
{
    TUniverseView v = view;
    v.Scale = SmallestViewScale;
    // Example: 65535 columns in 500 pixels need 4096 pixels at -16, 512 at -128 and 256 at -256,
    // so the result is -256 if the rows fit too.
    while (!BoxFits(v, cols, rows) && v.Scale > -MaxCellsAPixel)
        v.Scale *= 2;
    return v.Scale;
}

void KeepInSight(TUniverseView &view, std::int64_t cols, std::int64_t rows)
{
    const auto keep = [&](std::int64_t &origin, std::int64_t side, int pixels) {
        const std::int64_t across = std::max<std::int64_t>(1, CellsAcross(view, pixels));
        // least is at most both side and across, so the clamp's lower bound never passes its upper
        // one, as std::clamp needs. Example: across 80, side 1000 gives least 10 and an origin
        // within -70 .. 990.
        const std::int64_t least = std::min(side, std::max<std::int64_t>(1, across / 8));
        // Cells origin .. origin + across - 1 are in the view; at least
        // `least` of 0 .. side - 1 stay among them.
        origin = std::clamp(origin, least - across, side - least);
    };
    // An empty universe leaves the view as it is.
    if (cols <= 0 || rows <= 0)
        return;
    keep(view.OriginCol, cols, view.Width);
    keep(view.OriginRow, rows, view.Height);
}

void FitBox(TUniverseView &view, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return;
    const auto fits = [&](int scale) {
        TUniverseView v = view;
        v.Scale = scale;
        return BoxFits(v, width, height);
    };
    // Any list scale that fits replaces the powers-of-two start; the list rises, so the largest
    // one that fits wins.
    int chosen = LeastScaleFor(view, width, height);
    for (int s : ViewScales)
        if (fits(s))
            chosen = s;
    view.Scale = chosen;
    // The box's middle on the view's middle.
    if (chosen > 0) {
        // chosen is positive only when a list scale fits, so spare is not negative. Example: Width
        // 800, width 30 at 23 leaves 110 spare, 55 a side, 2 cells, so the origin is left - 2.
        const std::int64_t spareX = view.Width - width * chosen, spareY = view.Height - height * chosen;
        view.OriginCol = ClampOrigin(left - FloorDiv(spareX / 2, chosen));
        view.OriginRow = ClampOrigin(top - FloorDiv(spareY / 2, chosen));
    } else {
        const std::int64_t n = -chosen;
        // The view spans Width * n cells, and half the surplus goes before the box.
        view.OriginCol = ClampOrigin(left - (std::int64_t(view.Width) * n - width) / 2);
        view.OriginRow = ClampOrigin(top - (std::int64_t(view.Height) * n - height) / 2);
    }
}

void RenderView(const TLifeField &field, const TUniverseView &view, const TViewColors &colors,
                std::uint32_t *pixels, std::int64_t stride, int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, view.Width);
    y1 = std::min(y1, view.Height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::int64_t cols = field.FieldCols, rows = field.FieldRows;
    const std::uint8_t *plane = field.CurrentPlane.data();
    const int span = x1 - x0;

    if (view.Scale > 0) {
        const int p = view.Scale;
        const bool lines = p >= 2;
        // At 3 pixels a cell and less a grid would be most of the picture.
        const bool grid = colors.Grid && p > 3;
        // Per column of pixels: its cell (or -1 beyond the edges) and what
        // kind of pixel it is: 0 inside a square, 1 a grid line, 2 an edge.
        std::vector<std::int64_t> colOf(static_cast<std::size_t>(span));
        std::vector<std::uint8_t> lineOf(static_cast<std::size_t>(span));
        for (int x = x0; x < x1; ++x) {
            // x is not negative after clipping, so x % p finds the first pixel of a cell.
            const std::int64_t c = view.OriginCol + FloorDiv(x, p);
            const bool first = lines && x % p == 0;
            std::int64_t &cell = colOf[std::size_t(x - x0)];
            std::uint8_t &kind = lineOf[std::size_t(x - x0)];
            // Column cols lies past the universe; only its first pixel is kept, as the right edge
            // line.
            cell = (c >= 0 && c < cols) || (first && c == cols) ? c : -1;
            // A line at column 0 or cols is an edge, drawn even with the grid off.
            kind = !first ? 0 : (c == 0 || c == cols) ? 2 : 1;
        }
        for (int y = y0; y < y1; ++y) {
            std::uint32_t *out = pixels + std::int64_t(y) * stride + x0;
            const std::int64_t r = view.OriginRow + FloorDiv(y, p);
            const bool first = lines && y % p == 0;
            // Row rows likewise counts only for its first pixel row, the bottom edge.
            const bool rowInside = (r >= 0 && r < rows) || (first && r == rows);
            if (!rowInside) {
                std::fill_n(out, span, colors.Outside);
                continue;
            }
            const std::uint8_t rowKind = !first ? 0 : (r == 0 || r == rows) ? 2 : 1;
            // Row rows has no bits; its pixels are all lines or Outside, so base is not used
            // there.
            const std::int64_t base = r < rows ? FieldBit(cols, r, 0) : 0;
            for (int i = 0; i < span; ++i) {
                const std::int64_t c = colOf[std::size_t(i)];
                const std::uint8_t kind = lineOf[std::size_t(i)];
                if (c < 0) {
                    out[i] = colors.Outside;
                } else if (kind || rowKind) {
                    // Without the grid, inner lines take the dead colour, so cells run together.
                    out[i] = (kind == 2 || rowKind == 2 || grid) ? colors.Line : colors.Dead;
                } else if (c == cols || r == rows) {
                    out[i] = colors.Outside;
                } else {
                    const std::int64_t bit = base + c;
                    out[i] = (plane[bit >> 3] >> (bit & 7)) & 1u ? colors.Live : colors.Dead;
                }
            }
        }
        return;
    }

    // n cells a pixel (n a power of two): the rows a pixel row covers are
    // ORed into one row of bits that starts at the first pixel inside the
    // universe, so that each pixel is a run of n bits at a multiple of n (of
    // whole words from 64 on).
    const std::int64_t n = -view.Scale;
    const std::int64_t start = view.OriginCol + x0 * n;   // the first pixel's first cell
    const std::uint32_t colour[2] = {colors.Dead, colors.Live};
    // one covers a pixel's n bits below 64 cells a pixel; from 64 on, whole words are tested
    // instead.
    const std::uint64_t one = LowBits(int(std::min<std::int64_t>(n, 64)));
    // The pixels wholly beyond the left or right edge.
    const std::int64_t firstInside = start >= 0 ? 0 : std::min<std::int64_t>(span, (-start) / n);
    // Rounded up, so a pixel partly inside counts: cols 100 from -10 at 4 gives 28, with pixel 27
    // covering 98 .. 101.
    const std::int64_t endInside = std::clamp<std::int64_t>((cols - start + n - 1) / n, 0, span);
    const std::int64_t first = start + firstInside * n;   // the first inside pixel's first cell
    // The bits from first on that the inside pixels cover, in whole words: 26 pixels of 4 cells
    // are 104 bits, which is 2 words.
    const std::int64_t words = (std::max<std::int64_t>(0, endInside - firstInside) * n + 63) / 64;
    std::vector<std::uint64_t> acc(static_cast<std::size_t>(words));
    for (int y = y0; y < y1; ++y) {
        std::uint32_t *out = pixels + std::int64_t(y) * stride + x0;
        const std::int64_t r0 = std::max<std::int64_t>(0, view.OriginRow + y * n);
        const std::int64_t r1 = std::min<std::int64_t>(rows, view.OriginRow + (y + 1) * n);
        if (r0 >= r1 || firstInside >= endInside) {
            std::fill_n(out, span, colors.Outside);
            continue;
        }
        std::fill(acc.begin(), acc.end(), 0);
        for (std::int64_t r = r0; r < r1; ++r) {
            const std::int64_t base = FieldBit(cols, r, 0);
            for (std::int64_t w = 0; w < words; ++w) {
                const std::int64_t c = first + w * 64;
                if (c >= cols)
                    break;
                std::uint64_t word;
                if (c >= 0) {
                    // Only cells c .. cols - 1 of the row count.
                    word = PlaneBits(plane, base + c) & LowBits(int(std::min<std::int64_t>(64, cols - c)));
                } else {
                    // Shifted up so that bit i still stands for cell c + i, with the bits left of
                    // column 0 staying 0; from n 64 on, a word may lie wholly left of column 0 and
                    // is skipped.
                    const std::int64_t shift = -c;
                    if (shift >= 64)
                        continue;
                    word = (PlaneBits(plane, base) & LowBits(int(std::min<std::int64_t>(64 - shift, cols))))
                           << shift;
                }
                acc[std::size_t(w)] |= word;
            }
        }
        std::fill_n(out, firstInside, colors.Outside);
        for (std::int64_t i = firstInside; i < endInside; ++i) {
            const std::int64_t bit = (i - firstInside) * n;
            if (n < 64) {
                // n divides 64, so a pixel's bits lie in one word: at n 4, pixel 5 is bits 20 ..
                // 23 of word 0.
                out[i] = colour[(acc[std::size_t(bit >> 6)] >> (bit & 63) & one) != 0];
                continue;
            }
            // From 64 on, a pixel covers n / 64 whole words and is live if any of them is nonzero.
            const auto from = acc.begin() + (bit >> 6);
            out[i] = colour[std::any_of(from, from + (n >> 6), [](std::uint64_t w) { return w != 0; })];
        }
        std::fill(out + endInside, out + span, colors.Outside);
    }
}

} // namespace Life
