// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/StatusBar.h"

#include "core/display/FieldGeometry.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Layout.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace Life {

// The texts come from a freshly built TShellState, so the English texts are written only in the
// struct's initialisers; Language and the other fields of Shell are left alone.
void SetEnglishStatusTexts()
{
    const TShellState english;
    Shell.SizePrefix = english.SizePrefix;
    Shell.CoordPrefix = english.CoordPrefix;
    Shell.GenerationPrefix = english.GenerationPrefix;
    Shell.SpeedPrefix = english.SpeedPrefix;
    Shell.SpeedNames = english.SpeedNames;
}

void SetRussianStatusTexts()
{
    Shell.SizePrefix = QString::fromUtf8(" Размер: ");
    Shell.CoordPrefix = QString::fromUtf8("Координаты:");
    Shell.GenerationPrefix = QString::fromUtf8("Поколение:");
    Shell.SpeedPrefix = QString::fromUtf8("Скорость:");
    Shell.SpeedNames = {QString::fromUtf8("Самая быстрая"), QString::fromUtf8("Быстрее"),
                  QString::fromUtf8("Средняя"), QString::fromUtf8("Медленнее"),
                  QString::fromUtf8("Самая медленная")};
}

void SetPanelText(int panel, const QString &text) { MainForm->StatusBar1->SetPanelText(panel, text); }
QString PanelText(int panel) { return MainForm->StatusBar1->PanelText(panel); }

void ShowFieldSize()
{
    // For a 120 by 80 field with English texts the panel reads " Size: 120x80", because the prefix
    // carries its own blanks.
    SetPanelText(0, Shell.SizePrefix + QString::number(Engine.FieldCols) + QLatin1Char('x') +
                        QString::number(Engine.FieldRows));
    // The population panel makes room for the largest count of this field.
    SetStatusPanelWidths();
}

void ShowPointerCoord(int X, int Y)
{
    // The point is noted first because PointerCell reads it back on the next line.
    MainForm->NotePointer(QPoint(X, Y));
    int row = 0, col = 0;
    // PointerCell gives a 0-based row and column, while the panel counts from 1 and puts the
    // column first, so row 0, column 4 shows as "Coord:5x1".
    if (MainForm->PointerCell(row, col))
        SetPanelText(1, Shell.CoordPrefix + QString::number(col + 1) + QLatin1Char('x') + QString::number(row + 1));
    else
        ShowPointerOut();
}

void ShowPointerOut()
{
    // Clearing the noted point makes PointerCell answer false until ShowPointerCoord notes a new
    // one.
    MainForm->NotePointer(std::nullopt);
    SetPanelText(1, Shell.CoordPrefix + QStringLiteral("Out"));
}

void ShowGeneration()
{
    // The panel never names a generation the picture does not show yet.
    MainForm->ShowPendingGeneration();
    // A cleared field's counter keeps Clear's own form through every later
    // redraw of the panel (a repaint, a resize, the language switch) until
    // the counter moves on.
    if (Engine.Generation != 1)
        Shell.ClearedGenerationShown = false;
    // Just after Clear this reads "Generation: 1"; at generation 12 it reads "Generation:12", with
    // no blank.
    SetPanelText(2, Shell.GenerationPrefix + (Shell.ClearedGenerationShown ? QStringLiteral(" 1")
                                                                           : QString::number(Engine.Generation)));
    MainForm->ShowPopulation();
}

void ShowClearedGeneration()
{
    // The flag is set before ShowGeneration because ShowGeneration only clears it. It therefore
    // survives each redraw while the counter stays at 1.
    Shell.ClearedGenerationShown = true;
    ShowGeneration();
}

void ShowSpeed(int level)
{
    // level indexes SpeedNames directly, so it must lie in 0..4. Level 2 gives "Speed: Medium".
    SetPanelText(3, Shell.SpeedPrefix + QLatin1Char(' ') + Shell.SpeedNames[level]);
}

void ShowPopulationPanel(const QString &grouped)
{
    // The caption is read from the strip's label on each call, so the panel uses whatever text
    // that label holds at the time.
    SetPanelText(4, MainForm->PopulationCaption->text() + QLatin1Char(' ') + grouped);
}

} // namespace Life

void TMainForm::NotePointer(std::optional<QPoint> at) { pointerAt = at; }

bool TMainForm::PointerCell(int &row, int &col) const
{
    if (!pointerAt)
        return false;
    // In a universe, its cell under the pointer, when there is one.
    if (Life::Universe.Shown()) {
        // A universe maps pixels to 64-bit cell coordinates, which may fall off the field.
        // Negative cells and cells at or past FieldCols or FieldRows count as outside the field.
        std::int64_t c = 0, r = 0;
        if (!CellAtPixel(pointerAt->x(), pointerAt->y(), c, r) || c < 0 || r < 0 || c >= Life::Engine.FieldCols ||
            r >= Life::Engine.FieldRows)
            return false;
        row = int(r);
        col = int(c);
        return true;
    }
    int c = 0, r = 0;
    // The plain field's helper works from the cell size and the picture's pixel extent and yields
    // 1-based cells.
    if ( !Life::PointerCell(pointerAt->x(), pointerAt->y(), Life::Drawing.CellSize,
                                         Life::Drawing.FieldPixelWidth, Life::Drawing.FieldPixelHeight, c, r))
        return false;
    // This converts to the 0-based form that the universe branch also returns.
    row = r - 1;
    col = c - 1;
    return true;
}

TStatusBar::TStatusBar(QWidget *parent) : QWidget(parent)
{
    // The panels cover the whole bar: the field's picture beneath it need not
    // be copied first whenever a panel changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking makes every move over the bar emit MouseMoved, even with no button held.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    // The current width is kept and only the height is set to BarHeight.
    resize(width(), BarHeight);
    // These texts show until the Show functions replace them. Panel 4 starts at zero width, so
    // paintEvent skips it until SetPanelWidth widens it.
    panels[0].text = QStringLiteral(" Size");
    panels[1].text = QStringLiteral("Coord:");
    panels[2].text = QStringLiteral("Generation:");
    panels[3].text = QStringLiteral("Speed: Medium");
    panels[4].width = 0;
}

void TStatusBar::SetPanelWidth(int i, int width)
{
    panels[i].width = width;
    update();
}

void TStatusBar::SetPanelText(int i, const QString &text)
{
    // An unchanged text returns early, so repeated coordinate updates for the same cell cause no
    // repaint.
    if (panels[i].text == text)
        return;
    panels[i].text = text;
    update();
}

void TStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    int x = 0;
    for (const Panel &panel : panels) {
        // Each panel is a sunken box with a 2-pixel gap to the next.
        const QRect box(x, 1, panel.width - 2, height() - 1);
        if (box.width() > 0) {
            p.setPen(dark);
            p.drawLine(box.topLeft(), box.topRight());
            p.drawLine(box.topLeft(), box.bottomLeft());
            p.setPen(light);
            p.drawLine(box.bottomLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomRight());
            p.setPen(palette().color(QPalette::WindowText));
            // The clip keeps long text inside the box's inner border. It is lifted again before
            // the next panel's lines are drawn.
            p.setClipRect(box.adjusted(2, 0, -1, 0));
            p.drawText(box.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, panel.text);
            p.setClipping(false);
        }
        x += panel.width;
    }
}

void TStatusBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit MouseMoved(event->modifiers(), pos.x(), pos.y());
}
