// SPDX-License-Identifier: GPL-3.0-or-later
// Spin edits and up-down arrows as the dialogs expect them: a number edit
// with arrows whose text may hold anything while it is typed and is brought
// into range when the edit loses the focus, and an arrow pair that keeps a
// 16-bit position and shows it in a buddy edit.
//
// QSpinBox clamps and rejects text as it is typed, and its arrows and text
// cannot be kept apart; the dialogs need both.
#pragma once

#include <QAbstractSpinBox>
#include <QWidget>

class QLineEdit;
class QToolButton;

class TSwSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit TSwSpinEdit(QWidget *parent = nullptr);

    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }
    void SetMinValue(int v);
    void SetMaxValue(int v);
    void SetIncrement(int v) { increment = v; }

    // The number the text holds; digits too many for 32 bits read as the
    // largest (or, after a minus, the smallest) 32-bit number, other text as
    // MinValue. Typed text is not range-checked until the focus leaves.
    int Value() const;
    // Shows v brought into MinValue .. MaxValue.
    void SetValue(int v);
    // v brought into MinValue .. MaxValue.
    int Clamp(int v) const;

    void stepBy(int steps) override;

signals:
    // Every change of the text, typed or set.
    void Change();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int minValue = 0;
    int maxValue = 100;
    int increment = 1;
};

class TSwUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TSwUpDown(QWidget *parent = nullptr);

    int Max() const { return maxPos; }
    int Position() const { return position; }
    void SetMin(int v);
    void SetMax(int v);
    void SetIncrement(int v) { increment = v; }
    // Keeps v within Min .. Max and shows it in the buddy edit.
    void SetPosition(int v);

    // The edit that shows the position (no thousands separators).
    void SetAssociate(QLineEdit *edit);

    // What a click on an arrow does: the position moves one increment, never
    // wrapping, starting from the number the buddy shows if it holds one.
    void ClickUp() { Step(+1); }
    void ClickDown() { Step(-1); }

    QToolButton *UpButton;
    QToolButton *DownButton;

signals:
    // An arrow was clicked.
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Step(int direction);
    void ShowPosition();
    int KeepInRange(int v) const;

    int minPos = 0;
    int maxPos = 100;
    int position = 0;
    int increment = 1;
    QLineEdit *buddy = nullptr;
};

// Lets through only digits and backspace, as the size edits want; keys that
// move between controls and confirm or cancel the dialog keep working.
bool IsDigitEditKey(const QString &text);
