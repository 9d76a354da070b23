// SPDX-License-Identifier: GPL-3.0-or-later
// The standard configurations dialog: shows one of the 21 built-in patterns
// on a small grid; Select hands the one shown to whoever listens (the main
// window places it in the middle of the field, during a run too).
#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPainter;
class QPushButton;

namespace Life {
// The name shown above the buttons for each pattern, index 1 .. 21 (0
// unused). SetLanguage fills them; before any switch they are empty. One instance, PatternTexts; assigning {} gives the state at start.
struct TPatternTextsState {
    std::array<QString, 22> PatternNames;
};
extern TPatternTextsState PatternTexts;
} // namespace Life

class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    QLabel *Label1;        // the name of the pattern shown
    QPushButton *Button1;  // ">>"
    QPushButton *Button2;  // "<<"
    QPushButton *Button3;  // "Select"
    QPushButton *Button4;  // "Cancel"

    // The captions, and the pattern names: only the Russian interface has them.
    void SetLanguage(bool english);

    void FormCreate();
    // Repaints the preview: the grid, then the pattern (DrawPattern).
    void Redraw();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    void reject() override; // Esc is Cancel

signals:
    // Select, with the dialog already gone: the pattern index, 1 .. 21.
    void PatternChosen(int index);

public:
    // The preview grid, and the red squares of pattern index on it.
    static void PaintGrid(QPainter &p);
    static void PaintPattern(QPainter &p, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void DrawPattern(QPainter &p);
};
