// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ZoomBox.h"

#include "ui/widgets/DialogFrame.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/program/ProgramState.h"

#include <QMouseEvent>
#include <QPainter>

namespace Life {
TZoomState Zoom;
} // namespace Life

using namespace ZoomBox;

namespace {

// Whether plane (row, col) may be read. Each line of the plane holds one
// period of FieldCols + 16 columns, -4 .. FieldCols + 11 counted from a row's
// own left margin; further out a column would name the same bit as another
// row's cell, and further down or up a row lies beyond the plane's bytes.
bool InPlane(std::int64_t row, std::int64_t col)
{
    const std::int64_t width = std::int64_t(Life::Engine.FieldCols) + 16;
    if (col < -4 || col > std::int64_t(Life::Engine.FieldCols) + 11)
        return false;
    const std::int64_t bit = (row + 7) * width + col + 1;
    const std::int64_t bytes =
        std::min<std::int64_t>(Life::Engine.PlaneBytes, std::int64_t(Life::Engine.CurrentPlane.size()));
    return bit >= 0 && bit < bytes * 8;
}

int CellAt(std::int64_t row, std::int64_t col)
{
    return InPlane(row, col) ? Life::Engine.GetCell(std::int32_t(row), std::int32_t(col)) : 0;
}

QRgb Rgb(std::uint32_t programColor)
{
    return Life::ProgramColorToArgb(programColor);
}

void ComputeCentre(const QSize &client)
{
    Life::Zoom.ZoomCenterX = std::uint16_t(client.width() / 2);
    Life::Zoom.ZoomCenterY = std::uint16_t(client.height() / 2);
    Life::Zoom.ZoomHalfCols = std::uint8_t(Life::Zoom.ZoomCenterX / Pitch);
    Life::Zoom.ZoomHalfRows = std::uint8_t(Life::Zoom.ZoomCenterY / Pitch);
}

} // namespace

TZoomForm::TZoomForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zooming..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetClientSize(181, 181);
}

void TZoomForm::SetClientSize(int width, int height)
{
    // A window maximised at its last opening comes back at the size asked for.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    resize(width, height);
}

void TZoomForm::ZoomCell(int row, int col)
{
    Life::Zoom.ZoomCol = col + 1;
    Life::Zoom.ZoomRow = row + 1;
    SetClientSize(181, 181);
    exec();
}

QRect TZoomForm::CellSquare(int row, int col)
{
    const int x = Life::Zoom.ZoomCenterX + Pitch * (col - Life::Zoom.ZoomCol + 1);
    const int y = Life::Zoom.ZoomCenterY + Pitch * (row - Life::Zoom.ZoomRow + 1);
    return QRect(x - 9, y - 9, 18, 18);
}

void TZoomForm::FillSquare(int row, int col, std::uint32_t color)
{
    const QRect square = CellSquare(row, col) & image.rect();
    if (square.isEmpty())
        return;
    const QRgb rgb = Rgb(color);
    for (int y = square.top(); y <= square.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + square.left(), line + square.right() + 1, rgb);
    }
}

void TZoomForm::FormPaint()
{
    Render();
    ShowOwnChange();
}

void TZoomForm::ShowOwnChange()
{
    ownChange = true;
    update();
}

void TZoomForm::Render()
{
    ComputeCentre(size());
    if (image.size() != size())
        image = QImage(size(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    image.fill(Rgb(0x000000));

    const QRgb line = Rgb(Life::Drawing.LineColor);
    const int w = image.width();
    const int h = image.height();
    for (int k = -Life::Zoom.ZoomHalfCols; k <= Life::Zoom.ZoomHalfCols + 1; ++k) {
        const int x = Life::Zoom.ZoomCenterX - 10 + Pitch * k;
        if (x < 0 || x >= w)
            continue;
        for (int y = 0; y < h; ++y)
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = line;
    }
    for (int k = -Life::Zoom.ZoomHalfRows; k <= Life::Zoom.ZoomHalfRows + 1; ++k) {
        const int y = Life::Zoom.ZoomCenterY - 10 + Pitch * k;
        if (y < 0 || y >= h)
            continue;
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row, row + w, line);
    }

    // Rows and columns are 1-based here, as read from the panel.
    for (int r = Life::Zoom.ZoomRow - Life::Zoom.ZoomHalfRows - 2; r <= Life::Zoom.ZoomRow + Life::Zoom.ZoomHalfRows + 2; ++r)
        for (int c = Life::Zoom.ZoomCol - Life::Zoom.ZoomHalfCols - 2; c <= Life::Zoom.ZoomCol + Life::Zoom.ZoomHalfCols + 2; ++c)
            FillSquare(r, c, CellAt(r, c) ? Life::Drawing.CellColor : Life::Drawing.FieldColor);
}

void TZoomForm::FormResize()
{
    FormPaint();
}

void TZoomForm::FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (Button != Qt::LeftButton)
        return;
    if (image.size() != size())
        Render();
    const int dy = ((Y + 8 - Life::Zoom.ZoomCenterY + Pitch * Life::Zoom.ZoomHalfRows) / Pitch) - Life::Zoom.ZoomHalfRows;
    const int dx = ((X + 8 - Life::Zoom.ZoomCenterX + Pitch * Life::Zoom.ZoomHalfCols) / Pitch) - Life::Zoom.ZoomHalfCols;
    const int r = Life::Zoom.ZoomRow + dy - 1;
    const int c = Life::Zoom.ZoomCol + dx - 1;

    FillSquare(r, c, CellAt(r, c) ? Life::Drawing.FieldColor : Life::Drawing.CellColor);
    ShowOwnChange();

    // Only cells of the visible field are passed on: the main window's press
    // mapping would turn a position left of or above the field into a cell of
    // its first column or row, which is not the cell pressed here.
    if (r < 0 || r >= Life::Engine.FieldRows || c < 0 || c >= Life::Engine.FieldCols)
        return;
    emit CellPressed(r, c, Shift);
}

void TZoomForm::SetLanguage(bool english)
{
    setWindowTitle(Life::Caption(english, "Zooming...", "Увеличение..."));
}

void TZoomForm::paintEvent(QPaintEvent *)
{
    // A paint the system asks for shows the plane as it is now; one that
    // only shows the window's own drawing keeps it.
    if (!ownChange || image.size() != size())
        Render();
    ownChange = false;
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void TZoomForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TZoomForm::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    FormMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TZoomForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!isMaximized())
        Life::CentreOnScreen(this);
}
