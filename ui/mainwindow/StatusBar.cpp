// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/StatusBar.h"

#include "core/display/FieldGeometry.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace Life {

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
    SetPanelText(0, Shell.SizePrefix + QString::number(Engine.FieldCols) + QLatin1Char('x') +
                        QString::number(Engine.FieldRows));
}

void ShowPointerCoord(int X, int Y)
{
    std::int64_t universeCol = 0, universeRow = 0;
    if (Universe.Shown()) {
        // Universe coordinates, 1-based as the classic field's.
        if (MainForm->CellAtPixel(X, Y, universeCol, universeRow) && universeCol >= 0 && universeRow >= 0 &&
            universeCol < Engine.FieldCols && universeRow < Engine.FieldRows)
            SetPanelText(1, Shell.CoordPrefix + QString::number(universeCol + 1) + QLatin1Char('x') +
                                QString::number(universeRow + 1));
        else
            ShowPointerOut();
        return;
    }
    int col = 0, row = 0;
    if (PointerCell(X, Y, Drawing.CellSize, Drawing.FieldPixelWidth, Drawing.FieldPixelHeight, col, row))
        SetPanelText(1, Shell.CoordPrefix + QString::number(col) + QLatin1Char('x') + QString::number(row));
    else
        ShowPointerOut();
}

void ShowPointerOut() { SetPanelText(1, Shell.CoordPrefix + QStringLiteral("Out")); }

void ShowGeneration()
{
    // The panel never names a generation the picture does not show yet.
    MainForm->ShowPendingGeneration();
    // A cleared field's counter keeps Clear's own form through every later
    // redraw of the panel (a repaint, a resize, the language switch) until
    // the counter moves on.
    if (Engine.Generation != 1)
        Shell.ClearedGenerationShown = false;
    SetPanelText(2, Shell.GenerationPrefix + (Shell.ClearedGenerationShown ? QStringLiteral(" 1")
                                                                           : QString::number(Engine.Generation)));
    MainForm->ShowPopulation();
}

void ShowClearedGeneration()
{
    Shell.ClearedGenerationShown = true;
    ShowGeneration();
}

void ShowSpeed(int level)
{
    SetPanelText(3, Shell.SpeedPrefix + QLatin1Char(' ') + Shell.SpeedNames[level]);
}

std::pair<int, int> ParseCoordText(const QString &text)
{
    const QString &prefix = Shell.CoordPrefix;
    if (text == prefix + QStringLiteral("Out"))
        return {-1, -1};
    const QString rest = text.mid(prefix.size());
    const qsizetype x = rest.indexOf(QLatin1Char('x'));
    bool colOk = false;
    bool rowOk = false;
    const int col = rest.left(x < 0 ? rest.size() : x).toInt(&colOk);
    const int row = x < 0 ? 0 : rest.mid(x + 1).toInt(&rowOk);
    // The panel's design text holds no numbers: that is no cell to zoom.
    if (!text.startsWith(prefix) || !colOk || !rowOk)
        return {-1, -1};
    return {col, row};
}
} // namespace Life

TStatusBar::TStatusBar(QWidget *parent) : QWidget(parent)
{
    // The panels cover the whole bar: the field's picture beneath it need not
    // be copied first whenever a panel changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    resize(width(), BarHeight);
    panels[0].text = QStringLiteral(" Size");
    panels[1].text = QStringLiteral("Coord:");
    panels[2].text = QStringLiteral("Generation:");
    panels[3].text = QStringLiteral("Speed: Medium");
}

void TStatusBar::SetPanelWidth(int i, int width)
{
    panels[i].width = width;
    update();
}

void TStatusBar::SetPanelText(int i, const QString &text)
{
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
