// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status bar: four panels (size, pointer coordinates,
// generation, speed) 15 pixels high, and the language-dependent texts that
// begin them. The language switch sets the prefixes and speed names; the
// panel setters below build each panel's text from them.
#pragma once

#include "ui/mainwindow/ShellState.h"

#include <QString>
#include <QWidget>

#include <array>

namespace Life {

// Puts the English prefixes and speed names back (the start state).
void SetEnglishStatusTexts();
void SetRussianStatusTexts();

// Panel 0: SizePrefix + FieldCols + "x" + FieldRows.
void ShowFieldSize();
// Panel 1 for client pixel (X, Y), where the main window notes the pointer:
// CoordPrefix + column + "x" + row of TMainForm::PointerCell, counted from 1,
// while over the field, CoordPrefix + "Out" otherwise.
void ShowPointerCoord(int X, int Y);
void ShowPointerOut();
// Panel 2: GenerationPrefix + Generation, nothing between.
void ShowGeneration();
// Panel 2 as Clear leaves it: GenerationPrefix + " 1", with a blank.
void ShowClearedGeneration();
// Panel 3: SpeedPrefix + " " + SpeedNames[level], level 0 fastest .. 4 slowest.
void ShowSpeed(int level);
// Panel 4, shown while the control strip is hidden: the strip's population
// caption and the population with its digits grouped.
void ShowPopulationPanel(const QString &grouped);
// Any panel's text as it stands (0 size, 1 coordinates, 2 generation, 3 speed,
// 4 population).
void SetPanelText(int panel, const QString &text);
QString PanelText(int panel);

} // namespace Life

class TStatusBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 15;
    static constexpr int PanelCount = 5;

    explicit TStatusBar(QWidget *parent = nullptr);

    int PanelWidth(int i) const { return panels[i].width; }
    void SetPanelWidth(int i, int width);
    QString PanelText(int i) const { return panels[i].text; }
    void SetPanelText(int i, const QString &text);

signals:
    void MouseMoved(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Panel {
        int width = 50;
        QString text;
    };
    std::array<Panel, 5> panels;
};
