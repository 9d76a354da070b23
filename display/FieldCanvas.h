// The drawing surface of the main window's client area: a pen and a brush
// over the backing image, with the old canvas's conventions (a rectangle
// leaves out its right and bottom edges, a line leaves out its end point).
// Every change marks the touched pixels for copying to the screen.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

class TFieldCanvas
{
public:
    TFieldCanvas(QImage &image, QWidget *target) : image(image), target(target) {}

    // Colours as 0xAARRGGBB; see display/core/ColorPack.h for the program's own.
    void SetPenColor(QRgb c) { pen = c; }
    void SetBrushColor(QRgb c) { brush = c; }
    QRgb PenColor() const { return pen; }
    QRgb BrushColor() const { return brush; }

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

    // Asks the screen for the changes not yet asked for; otherwise that
    // happens at the next pass of the event loop.
    void ShowChanges();
    // While the paint event draws, its changes need no further update.
    void SetPainting(bool painting) { this->painting = painting; }

private:
    void Touch(const QRect &r);
    void Fill(QRect r, QRgb c);
    void SetPixel(int x, int y, QRgb c);

    QImage &image;
    QWidget *target;
    QRgb pen = 0xFF000000u;
    QRgb brush = 0xFFFFFFFFu;
    QPoint penPos;
    QRect unshown;
    bool painting = false;
};
