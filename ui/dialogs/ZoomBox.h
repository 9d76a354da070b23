// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom window: the neighbourhood of one cell at 20 pixels a cell, shown
// modally; left presses toggle the zoomed square and are handed on as the
// cell pressed (the main window edits the field as a press of its own would).
#pragma once

#include <QDialog>
#include <QImage>

#include <cstdint>

namespace Life {
// The zoom window's state. One instance, Zoom; assigning {} to it gives the
// state at start.
struct TZoomState {
    // The cell to zoom, 1-based as the coordinate panel shows it: the
    // centre cell is plane (ZoomRow - 1, ZoomCol - 1). Set by ZoomCell.
    std::int32_t ZoomCol = 0;
    std::int32_t ZoomRow = 0;
    // Recomputed by every paint from the client size.
    std::uint16_t ZoomCenterX = 0; // client width div 2
    std::uint16_t ZoomCenterY = 0; // client height div 2
    std::uint8_t ZoomHalfCols = 0; // ZoomCenterX div 20
    std::uint8_t ZoomHalfRows = 0; // ZoomCenterY div 20
};
extern TZoomState Zoom;
} // namespace Life

namespace ZoomBox {
constexpr int Pitch = 20;
} // namespace ZoomBox

class TZoomForm : public QDialog
{
    Q_OBJECT
public:
    explicit TZoomForm(QWidget *parent = nullptr);

    void SetClientSize(int width, int height);
    void SetLanguage(bool english);
    // Opens the window modally at 181 x 181 with plane cell (row, col) in
    // its middle; returns when the user closes it.
    void ZoomCell(int row, int col);

    void FormPaint();
    void FormResize();
    void FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // The window's picture, client size, Format_RGB32; the screen shows a copy.
    const QImage &Picture() const { return image; }

    // The square of the cell at plane (row, col) in client pixels.
    static QRect CellSquare(int row, int col);

signals:
    // A left press on the square of a cell of the visible field, plane
    // (row, col), with the modifier keys held.
    void CellPressed(int row, int col, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Render();          // the whole picture from the plane
    void ShowOwnChange();   // sends the picture to the screen as it is
    void FillSquare(int row, int col, std::uint32_t color);

    QImage image;
    bool ownChange = false;
};
