/*
 * Implements the canvas by writing 32-bit pixels straight into the backing image's scanlines and
 * clipping every write to the image. Drawing calls go through Fill or SetPixel, then Touch. Touch
 * merges the changed rectangle into one pending region and schedules a single deferred ShowChanges
 * per pass of the event loop. ShowChanges asks the target widget to update that region and then
 * empties it. With no target, or while painting is set, no updates are scheduled.
 */
#include "display/FieldCanvas.h"

#include <QTimer>
#include <QWidget>

#include <cstdlib>

void TFieldCanvas::Touch(const QRect &r)
{
    if (!target || painting)
        return;
    // One update per pass of the event loop: a generation paints thousands
    // of squares, and a widget's dirty region grows slowly with each rectangle.
    const bool scheduled = !unshown.isEmpty();
    unshown |= r;
    if (!scheduled)
        QTimer::singleShot(0, target, [this] { ShowChanges(); });
}

void TFieldCanvas::ShowChanges()
{
    if (!unshown.isEmpty())
        target->update(unshown);
    // Emptying the region lets the next Touch schedule a fresh update.
    unshown = QRect();
}

void TFieldCanvas::Fill(QRect r, QRgb c)
{
    // Clips to the image, so off-image coordinates are dropped rather than written.
    r &= image.rect();
    if (r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, c);
    }
    Touch(r);
}

void TFieldCanvas::SetPixel(int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = c;
}

void TFieldCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    // The exclusive end x2, y2 becomes QRect's inclusive bottom-right corner.
    Fill(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush);
}

void TFieldCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    Fill(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), pen);
    // The brush overwrites the interior and leaves a one-pixel pen outline. At two pixels wide or
    // high the interior is empty, and Fill returns without drawing.
    Fill(QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 2, y2 - 2)), brush);
}

void TFieldCanvas::LineTo(int x, int y)
{
    const int x0 = penPos.x(), y0 = penPos.y();
    penPos = QPoint(x, y);
    if (x0 == x && y0 == y)
        return;
    if (y0 == y) {  // the grid's lines are straight; fill them as spans
        // The span stops short of the end point. Going right it covers x0..x-1; going left it
        // covers x+1..x0.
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
    while (cx != x || cy != y) {
        SetPixel(cx, cy, pen);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; cx += sx; }
        if (e2 <= dx) { err += dx; cy += sy; }
    }
    // The touched box includes the undrawn end point, which only widens the update by a pixel.
    Touch(QRect(QPoint(std::min(x0, x), std::min(y0, y)), QPoint(std::max(x0, x), std::max(y0, y))));
}

void TFieldCanvas::DrawFocusRect(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const int r = x2 - 1, b = y2 - 1;
    auto flip = [&](int x, int y) {
        // (x + y) even picks every other pixel. XOR with 0x00FFFFFF flips the RGB and keeps alpha,
        // so a second call restores it.
        if ((x + y) % 2 == 0 && x >= 0 && y >= 0 && x < image.width() && y < image.height())
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] ^= 0x00FFFFFFu;
    };
    for (int x = x1; x <= r; ++x) {
        flip(x, y1);
        // A one-row rectangle would otherwise flip the same pixels twice and cancel out.
        if (b != y1)
            flip(x, b);
    }
    // The corners were already flipped by the horizontal pass, so the sides skip the first and
    // last rows.
    for (int y = y1 + 1; y < b; ++y) {
        flip(x1, y);
        if (r != x1)
            flip(r, y);
    }
    Touch(QRect(QPoint(x1, y1), QPoint(r, b)) & image.rect());
}
