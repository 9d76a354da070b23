// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface of the main window's client area: a pen and a brush
// over the backing image, with the old canvas's conventions (a rectangle
// leaves out its right and bottom edges, a line leaves out its end point).
// Every change marks the touched tiles of the picture; once per pass of the
// event loop the marked tiles are copied to the screen, so a step that
// changes a few scattered cells copies a few small rectangles, not the field.
//
// QPainter over the image would serve, but neither the old canvas's edge
// conventions nor the copy of changed tiles only come with it; both keep the
// picture pixel-exact and the run fast.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

class QWidget;

class TFieldCanvas
{
public:
    TFieldCanvas(QImage &image, QWidget *target) : image(image), target(target) {}

    // Colours as 0xAARRGGBB; see core/display/ColorPack.h for the program's own.
    void SetPenColor(QRgb c) { pen = c; }
    void SetBrushColor(QRgb c) { brush = c; }

    // Fills x1 .. x2 - 1, y1 .. y2 - 1 with the brush.
    void FillRect(int x1, int y1, int x2, int y2);
    // Outline in the pen, inside in the brush; covers x1 .. x2 - 1, y1 .. y2 - 1.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y) { penPos = QPoint(x, y); }
    // From the pen position up to but excluding (x, y); the pen ends there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos; }
    // Inverts every other pixel of the outline of x1 .. x2 - 1, y1 .. y2 - 1,
    // so that drawing the same rectangle twice restores the picture.
    void DrawFocusRect(int x1, int y1, int x2, int y2);

    // For painters that write many pixels themselves (the step's cells): the
    // picture's first pixel and pixels per line, valid until the picture is
    // replaced or resized. Whoever writes there reports it with Changed.
    QRgb *Pixels();
    qsizetype Stride() const { return image.bytesPerLine() / qsizetype(sizeof(QRgb)); }
    // Marks pixels of the picture as changed; clipped to the picture.
    void Changed(const QRect &r);
    // The same for pixels left .. right, top .. bottom known to lie in the
    // picture, after Pixels() was taken: the step calls it for every word
    // of changed cells.
    void ChangedInside(int left, int top, int right, int bottom)
    {
        if (!target || painting)
            return;
        const int firstRow = unsigned(top) / TileHeight, lastRow = unsigned(bottom) / TileHeight;
        const int firstCol = unsigned(left) / TileWidth, lastCol = unsigned(right) / TileWidth;
        for (int row = firstRow; row <= lastRow; ++row)
            MarkTiles(row, firstCol, lastCol);
        firstMarkedRow = std::min(firstMarkedRow, firstRow);
        lastMarkedRow = std::max(lastMarkedRow, lastRow);
        if (!scheduled)
            ScheduleShow();
    }

    // Asks the screen for the changes not yet asked for; otherwise that
    // happens at the next pass of the event loop.
    void ShowChanges();
    // The tiles marked and not yet asked for, as the screen will be asked.
    QRegion UnshownRegion() const;
    // While the paint event draws, its changes need no further update.
    void SetPainting(bool painting) { this->painting = painting; }

    // Tile size of the change marks, in pixels, and the most rectangles one
    // update asks for: beyond that, nearby marked tiles of a row are joined.
    static constexpr int TileWidth = 32;
    static constexpr int TileHeight = 8;
    static constexpr int MaxUpdateRects = 64;

private:
    void Fill(QRect r, QRgb c);
    void SetPixel(int x, int y, QRgb c);
    void FitTiles();
    void ScheduleShow();
    // Tiles first .. last of a row of tiles, as bits: the few tiles of a
    // word of changed cells take one or two ORs, not a loop per tile.
    void MarkTiles(int row, int first, int last)
    {
        std::uint64_t *line = tiles.data() + std::size_t(row) * std::size_t(tileWords);
        int word = first >> 6;
        const int lastWord = last >> 6;
        std::uint64_t mask = ~std::uint64_t(0) << (first & 63);
        for (; word < lastWord; ++word, mask = ~std::uint64_t(0))
            line[word] |= mask;
        line[word] |= mask & (~std::uint64_t(0) >> (63 - (last & 63)));
    }
    // Marked tiles next to each other in a row of tiles, first to last.
    struct TileRun {
        int row, start, end;
    };
    std::vector<TileRun> TileRuns() const;
    // Bridges the narrowest gaps between runs of a row until at most `most`
    // runs are left, or one run per row.
    static void JoinRuns(std::vector<TileRun> &runs, std::size_t most);

    QImage &image;
    QWidget *target;
    QRgb pen = 0xFF000000u;
    QRgb brush = 0xFFFFFFFFu;
    QPoint penPos;
    bool painting = false;
    bool scheduled = false;
    // One bit per tile, tileWords words for each row of tiles; sized for
    // tiledSize. Marked rows: firstMarkedRow .. lastMarkedRow, none when
    // the first is beyond the last.
    std::vector<std::uint64_t> tiles;
    int tileCols = 0, tileRows = 0, tileWords = 0;
    QSize tiledSize;
    int firstMarkedRow = INT_MAX, lastMarkedRow = -1;
};
