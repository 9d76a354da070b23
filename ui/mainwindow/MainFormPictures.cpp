// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainFormPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Life {

namespace {

// Builds each picture as a 16 by 16 pixmap that starts fully transparent, so only the shapes a
// case draws show. Each case sets its own pen and brush before drawing, since the painter keeps
// the previous case's state only within one call. Every enumerator of Picture has a case; any
// other value returns the blank pixmap.
QPixmap Draw(Picture picture)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(40, 40, 40);
    const QColor cell(220, 30, 30);
    const QColor grid(0, 128, 0);
    // Picture cells are 4 pixels square, so a cell at (x, y) covers x to x + 3 and y to y + 3.
    auto cellAt = [&](int x, int y, const QColor &c) { p.fillRect(x, y, 4, 4, c); };

    switch (picture) {
    case Picture::New:  // a blank sheet with a folded corner
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    case Picture::Open:  // an opened folder
        p.setPen(ink);
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 11, 9);
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygon({{3, 7}, {15, 7}, {12, 13}, {1, 13}}));
        break;
    case Picture::Save:  // a diskette
        p.setPen(ink);
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(1, 1, 13, 13);
        p.fillRect(4, 2, 7, 4, Qt::white);
        p.fillRect(4, 9, 7, 5, QColor(200, 200, 200));
        break;
    case Picture::DrawingMode:  // a pencil over a cell
        cellAt(2, 10, cell);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygon({{7, 9}, {13, 3}, {15, 5}, {9, 11}}));
        p.drawLine(7, 9, 6, 12);
        break;
    case Picture::DotMode:  // single cells in a grid
        p.setPen(grid);
        // Lines at 0, 5, 10 and 15 give a 5-pixel pitch. A cell drawn one pixel inside a square,
        // as at (1, 1), fills the 4 by 4 interior and leaves the grid lines visible.
        for (int i = 0; i <= 15; i += 5) {
            p.drawLine(i, 0, i, 15);
            p.drawLine(0, i, 15, i);
        }
        cellAt(1, 1, cell);
        cellAt(11, 6, cell);
        cellAt(6, 11, cell);
        break;
    case Picture::EraseMode:  // an eraser
        p.setPen(ink);
        p.setBrush(QColor(240, 150, 170));
        p.drawPolygon(QPolygon({{2, 10}, {9, 3}, {14, 8}, {7, 15}}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{2, 10}, {5, 7}, {10, 12}, {7, 15}}));
        break;
    case Picture::MarkingMode:  // a dotted marking rectangle
        // With antialiasing on, a 1-pixel pen at whole coordinates is spread over two pixel rows.
        // Turning it off keeps the dotted outline one pixel wide and crisp.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawRect(1, 3, 13, 10);
        cellAt(5, 6, cell);
        break;
    case Picture::Start:  // a play triangle
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        p.drawPolygon(QPolygon({{4, 2}, {13, 8}, {4, 14}}));
        break;
    case Picture::Stop:  // a stop square
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 20, 20));
        p.drawRect(3, 3, 10, 10);
        break;
    case Picture::Clear:  // a broom sweeping cells away
        cellAt(1, 11, cell);
        p.setPen(QPen(QColor(140, 90, 40), 2));
        p.drawLine(14, 1, 7, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 190, 70));
        p.drawPolygon(QPolygon({{5, 7}, {10, 11}, {8, 15}, {3, 13}}));
        break;
    case Picture::Custom:  // a clock: jump to a generation
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(8, 8, 8, 4);
        p.drawLine(8, 8, 11, 10);
        break;
    case Picture::Next:  // step forward: triangle and bar
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 200));
        p.drawPolygon(QPolygon({{3, 2}, {10, 8}, {3, 14}}));
        p.drawRect(11, 2, 3, 12);
        break;
    case Picture::Exit:  // a door with an arrow
        p.setPen(ink);
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(2, 1, 8, 14);
        p.setPen(QPen(QColor(200, 20, 20), 2));
        p.drawLine(8, 8, 15, 8);
        p.drawLine(12, 5, 15, 8);
        p.drawLine(12, 11, 15, 8);
        break;
    case Picture::CopyField:  // two overlapping fields
    // CopyField and PasteField share the two overlapping fields. Paste only adds a blue bar at the
    // lower left.
    case Picture::PasteField: {
        // Antialiasing is turned off so the grid-coloured outlines fall on whole pixels and do not
        // blur into the black fill.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(grid);
        p.setBrush(Qt::black);
        p.drawRect(1, 1, 9, 9);
        p.drawRect(5, 5, 9, 9);
        p.fillRect(7, 7, 3, 3, cell);
        p.fillRect(11, 11, 2, 2, cell);
        if (picture == Picture::PasteField) {
            p.setPen(QPen(QColor(0, 110, 200), 2));
            p.drawLine(3, 12, 3, 15);
        }
        break;
    }
    case Picture::Help:  // a question mark in a circle
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 200));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::white);
        // If that font family is missing, Qt substitutes another; the question mark is centred in
        // the whole 16 by 16 square either way.
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Picture::Slower:  // a double arrow to the left
    // Both speeds draw two triangles; Faster points them right, Slower mirrors them about x = 7.5.
    case Picture::Faster: {
        p.setPen(Qt::NoPen);
        p.setBrush(picture == Picture::Faster ? QColor(0, 150, 0) : QColor(200, 120, 0));
        const bool right = picture == Picture::Faster;
        // Worked example: for Faster, dx = 1 gives x0 = 1 and x1 = 7, and dx = 8 gives x0 = 8 and
        // x1 = 14. For Slower the same steps give x0 = 14, x1 = 8 and x0 = 7, x1 = 1.
        for (int dx : {1, 8}) {
            const int x0 = right ? dx : 15 - dx;
            const int x1 = right ? dx + 6 : 15 - dx - 6;
            p.drawPolygon(QPolygon({{x0, 2}, {x1, 8}, {x0, 14}}));
        }
        break;
    }
    }
    return pm;
}

} // namespace

// Draws the picture again on every call and wraps the pixmap in an icon.
QIcon CommandPicture(Picture picture) { return QIcon(Draw(picture)); }

} // namespace Life
