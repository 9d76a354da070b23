// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/FieldCanvas.h"

#include <QTimer>
#include <QWidget>

#include <bit>
#include <cstdlib>

QRgb *TFieldCanvas::Pixels()
{
    // Refitting here keeps marks for pixels written through this pointer in step with the image's
    // size.
    FitTiles();
    return reinterpret_cast<QRgb *>(image.bits());
}

void TFieldCanvas::FitTiles()
{
    if (tiledSize == image.size())
        return;
    // A new picture is shown whole by the window's own paint event.
    tiledSize = image.size();
    // A 1000 by 600 image gives 32 tile columns, the last partly outside, 75 tile rows and one
    // word a row.
    tileCols = (tiledSize.width() + TileWidth - 1) / TileWidth;
    tileRows = (tiledSize.height() + TileHeight - 1) / TileHeight;
    tileWords = (tileCols + 63) / 64;
    tiles.assign(std::size_t(tileWords) * std::size_t(tileRows), 0);
    firstMarkedRow = INT_MAX;
    lastMarkedRow = -1;
}

void TFieldCanvas::Changed(const QRect &rect)
{
    if (!target || painting)
        return;
    const QRect r = rect & image.rect();
    if (r.isEmpty())
        return;
    FitTiles();
    ChangedInside(r.left(), r.top(), r.right(), r.bottom());
}

void TFieldCanvas::ScheduleShow()
{
    // One update per pass of the event loop: a generation paints thousands
    // of squares, and a widget's dirty region grows slowly with each rectangle.
    scheduled = true;
    // With the target as context, a pending call is dropped if that widget is destroyed first.
    QTimer::singleShot(0, target, [this] { ShowChanges(); });
}

std::vector<TFieldCanvas::TileRun> TFieldCanvas::TileRuns() const
{
    std::vector<TileRun> runs;
    for (int row = firstMarkedRow; row <= lastMarkedRow; ++row) {
        const std::uint64_t *line = tiles.data() + std::size_t(row) * std::size_t(tileWords);
        for (int word = 0; word < tileWords; ++word) {
            std::uint64_t bits = line[word];
            while (bits) {
                const int start = std::countr_zero(bits);
                const std::uint64_t from = bits >> start;
                // For bits 0b111000, start is 3 and the shifted word 0b111 gives length 3: tiles 3
                // to 5. A run up to bit 63 leaves ~from zero, hence 64 - start; the next line then
                // clears the whole word, as a shift by 64 is undefined.
                const int length = ~from ? std::countr_zero(~from) : 64 - start;
                bits &= length + start >= 64 ? 0 : ~std::uint64_t(0) << (start + length);
                const int first = word * 64 + start, last = first + length - 1;
                if (!runs.empty() && runs.back().row == row && runs.back().end + 1 == first)
                    runs.back().end = last;  // a run across two words
                else
                    runs.push_back({row, first, last});
            }
        }
    }
    return runs;
}

void TFieldCanvas::JoinRuns(std::vector<TileRun> &runs, std::size_t most)
{
    if (runs.size() <= most)
        return;
    // Bridging the smallest gaps within the rows first adds the fewest
    // pixels for each rectangle saved.
    std::vector<int> gaps;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (runs[i].row == runs[i - 1].row)
            gaps.push_back(runs[i].start - runs[i - 1].end - 1);
    const std::size_t excess = runs.size() - most;
    int widest = INT_MAX;  // every gap: one run per row
    // The excess-th smallest gap becomes the widest bridged: with excess 2 and gaps 1, 1, 4 and 9
    // it is 1. Equal gaps are all bridged, possibly leaving fewer runs than most.
    if (excess <= gaps.size()) {
        std::nth_element(gaps.begin(), gaps.begin() + std::ptrdiff_t(excess - 1), gaps.end());
        widest = gaps[excess - 1];
    }
    std::size_t kept = 0;
    // Compaction in place: kept indexes the run being grown; a run not joined moves to the next
    // slot.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        TileRun &last = runs[kept];
        if (runs[i].row == last.row && runs[i].start - last.end - 1 <= widest)
            last.end = runs[i].end;
        else
            runs[++kept] = runs[i];
    }
    runs.resize(kept + 1);
}

QRegion TFieldCanvas::UnshownRegion() const
{
    // Marks made before the image was resized index a stale grid, so none are shown.
    if (lastMarkedRow < firstMarkedRow || tiledSize != image.size())
        return {};
    // The screen copies each rectangle of the region on its own, so many
    // small ones cost more than the pixels a coarser cover adds. The region
    // itself joins runs of equal extent in neighbouring rows.
    std::vector<TileRun> runs = TileRuns();
    JoinRuns(runs, MaxUpdateRects);
    QRegion region;
    // The last tile column or row may reach past the picture: at width 1000, tile 31 covers 992 to
    // 1023, clipped to 999.
    for (const TileRun &run : runs)
        region += QRect(run.start * TileWidth, run.row * TileHeight,
                        (run.end - run.start + 1) * TileWidth, TileHeight) &
                  image.rect();
    return region;
}

void TFieldCanvas::ShowChanges()
{
    scheduled = false;
    const QRegion region = UnshownRegion();
    if (!region.isEmpty())
        target->update(region);
    // Only the marked rows are cleared; after a resize the stale grid is left for FitTiles to
    // rebuild.
    if (lastMarkedRow >= firstMarkedRow && tiledSize == image.size())
        std::fill(tiles.begin() + std::ptrdiff_t(firstMarkedRow) * tileWords,
                  tiles.begin() + std::ptrdiff_t(lastMarkedRow + 1) * tileWords, std::uint64_t(0));
    firstMarkedRow = INT_MAX;
    lastMarkedRow = -1;
}

void TFieldCanvas::Fill(QRect r, QRgb c)
{
    r &= image.rect();
    if (r.isEmpty())
        return;
    QRgb *pixels = Pixels();
    const qsizetype stride = Stride();
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(pixels + y * stride + r.left(), r.width(), c);
    Changed(r);
}

void TFieldCanvas::SetPixel(int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    // No mark here: LineTo and DrawFocusRect report their pixels once, with one enclosing
    // rectangle.
    Pixels()[y * Stride() + x] = c;
}

void TFieldCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    // A QRect from two corners includes both, so the minus one leaves out the right and bottom
    // edges: FillRect(0, 0, 10, 5) fills 10 by 5.
    Fill(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush);
}

void TFieldCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // Filling all in the pen, then the inside in the brush, leaves a one-pixel outline;
    // Rectangle(0, 0, 3, 3) has only (1, 1) in the brush.
    Fill(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), pen);
    Fill(QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 2, y2 - 2)), brush);
}

void TFieldCanvas::LineTo(int x, int y)
{
    const int x0 = penPos.x(), y0 = penPos.y();
    penPos = QPoint(x, y);
    if (x0 == x && y0 == y)
        return;
    if (y0 == y) {  // the grid's lines are straight; fill them as spans
        // From (0, 5) to (10, 5) this fills x 0 to 9; from (10, 5) to (0, 5), x 1 to 10: the start
        // drawn, the end left out.
        Fill(x > x0 ? QRect(QPoint(x0, y), QPoint(x - 1, y)) : QRect(QPoint(x + 1, y), QPoint(x0, y)), pen);
        return;
    }
    if (x0 == x) {
        Fill(y > y0 ? QRect(QPoint(x, y0), QPoint(x, y - 1)) : QRect(QPoint(x, y + 1), QPoint(x, y0)), pen);
        return;
    }
    // Bresenham for the rest, stopping before the end point.
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy, cx = x0, cy = y0;
    // The loop tests for the end point before plotting, so the end is left out.
    while (cx != x || cy != y) {
        SetPixel(cx, cy, pen);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; cx += sx; }
        if (e2 <= dx) { err += dx; cy += sy; }
    }
    Changed(QRect(QPoint(std::min(x0, x), std::min(y0, y)), QPoint(std::max(x0, x), std::max(y0, y))));
}

void TFieldCanvas::DrawFocusRect(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const int r = x2 - 1, b = y2 - 1;
    QRgb *pixels = Pixels();
    const qsizetype stride = Stride();
    auto flip = [&](int x, int y) {
        // Parity of x + y ties the pattern to the picture, so the same rectangle drawn again flips
        // the same pixels; the XOR inverts red, green and blue, keeping alpha.
        if ((x + y) % 2 == 0 && x >= 0 && y >= 0 && x < image.width() && y < image.height())
            pixels[y * stride + x] ^= 0x00FFFFFFu;
    };
    for (int x = x1; x <= r; ++x) {
        flip(x, y1);
        // A one-row rectangle would otherwise flip its pixels twice, undoing them.
        if (b != y1)
            flip(x, b);
    }
    for (int y = y1 + 1; y < b; ++y) {
        flip(x1, y);
        if (r != x1)
            flip(r, y);
    }
    Changed(QRect(QPoint(x1, y1), QPoint(r, b)));
}
