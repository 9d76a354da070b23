// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/SpinEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {
// The TSwUpDown position range, that of a signed 16-bit number: -32768 .. 32767.
constexpr int PositionLow = std::numeric_limits<std::int16_t>::min();
constexpr int PositionHigh = std::numeric_limits<std::int16_t>::max();
} // namespace

TSwSpinEdit::TSwSpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit Change(); });
    // Set after the connection, so the starting text already emits Change once.
    lineEdit()->setText(QStringLiteral("0"));
}

void TSwSpinEdit::SetMinValue(int v)
{
    minValue = v;
}

void TSwSpinEdit::SetMaxValue(int v)
{
    maxValue = v;
}

int TSwSpinEdit::Value() const
{
    const QString t = text().trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return v;
    // A number too long for 32 bits means the farthest number of its sign.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    // For example 99999999999 reads as the largest int and -99999999999 as the smallest; empty
    // text or a lone sign falls through to minValue.
    if (number.match(t).hasMatch())
        return t.startsWith(QLatin1Char('-')) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return minValue;
}

int TSwSpinEdit::Clamp(int v) const
{
    // A reversed range leaves every value as it is.
    if (maxValue < minValue)
        return v;
    return std::clamp(v, minValue, maxValue);
}

void TSwSpinEdit::SetValue(int v)
{
    const QString t = QString::number(Clamp(v));
    if (t != text())
        lineEdit()->setText(t);
}

void TSwSpinEdit::stepBy(int steps)
{
    // Computed in 64 bits so stepping past the int limits saturates instead of wrapping; SetValue
    // then clamps into range.
    const qint64 next = qint64(Clamp(Value())) + qint64(steps) * increment;
    SetValue(int(std::clamp<qint64>(next, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max())));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSwSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const int v = Value();
    StepEnabled e = StepNone;
    // Compared with the unclamped typed value, so text above the maximum still enables stepping
    // down.
    if (v < maxValue)
        e |= StepUpEnabled;
    if (v > minValue)
        e |= StepDownEnabled;
    return e;
}

QValidator::State TSwSpinEdit::validate(QString &input, int &) const
{
    // A sign and digits only; the range is checked when the focus leaves.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        // isDigit accepts digits of other scripts too; only ASCII 0-9 passes.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            continue;
        return QValidator::Invalid;
    }
    // Empty text and a lone sign are Acceptable too, so the edit may pass through them while the
    // user types.
    return QValidator::Acceptable;
}

void TSwSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // Rewrites the text as the clamped number: "+007" becomes "7", and 500 with maximum 100
    // becomes "100".
    SetValue(Value());
    QAbstractSpinBox::focusOutEvent(event);
}

TSwUpDown::TSwUpDown(QWidget *parent) : QWidget(parent)
{
    UpButton = new QToolButton(this);
    DownButton = new QToolButton(this);
    UpButton->setArrowType(Qt::UpArrow);
    DownButton->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {UpButton, DownButton}) {
        // Arrows take no focus, so an edit being typed into keeps it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(UpButton, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(DownButton, &QToolButton::clicked, this, [this] { ClickDown(); });
}

int TSwUpDown::KeepInRange(int v) const
{
    // When maxPos is below minPos the upper bound becomes minPos, so every value maps to minPos.
    return std::clamp(v, minPos, std::max(minPos, maxPos));
}

void TSwUpDown::SetMin(int v)
{
    // The bound is limited to 16 bits, and the current position is brought back into the new
    // range.
    minPos = std::clamp(v, PositionLow, PositionHigh);
    SetPosition(position);
}

void TSwUpDown::SetMax(int v)
{
    maxPos = std::clamp(v, PositionLow, PositionHigh);
    SetPosition(position);
}

void TSwUpDown::SetPosition(int v)
{
    position = KeepInRange(v);
    ShowPosition();
}

void TSwUpDown::SetAssociate(QLineEdit *edit)
{
    buddy = edit;
    ShowPosition();
}

void TSwUpDown::ShowPosition()
{
    if (!buddy)
        return;
    const QString t = QString::number(position);
    if (buddy->text() != t)
        buddy->setText(t);
}

void TSwUpDown::Step(int direction)
{
    if (!isEnabled())
        return;
    int from = position;
    if (buddy) {
        bool ok = false;
        // A number typed into the buddy wins over the stored position; text that does not parse
        // leaves the stored position as the start.
        const int typed = buddy->text().toInt(&ok);
        if (ok)
            from = KeepInRange(typed);
    }
    // Limited to 16 bits first, then SetPosition clamps into Min .. Max, so a click on the up
    // arrow at Max leaves the position at Max.
    SetPosition(int(std::clamp<qint64>(qint64(from) + qint64(direction) * increment, PositionLow,
                                       PositionHigh)));
    emit Click();
}

void TSwUpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    UpButton->setGeometry(0, 0, width(), half);
    // The lower button takes the extra pixel of an odd height: 21 gives 10 and 11.
    DownButton->setGeometry(0, half, width(), height() - half);
}

bool IsDigitEditKey(const QString &text)
{
    if (text.isEmpty())
        return true; // no character: a navigation or modifier key
    const QChar c = text.at(0);
    if (c.unicode() >= '0' && c.unicode() <= '9')
        return true;
    switch (c.unicode()) {
    case 8:    // backspace
    case 0x7f: // delete, which edits rather than types
    // Carriage return and newline confirm, escape (27) cancels and tab moves on, the dialog keys
    // that must keep working.
    case '\r':
    case '\n':
    case 27:
    case '\t':
        return true;
    default:
        return false;
    }
}
