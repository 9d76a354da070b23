// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Standart.h"

#include "ui/widgets/DialogFrame.h"
#include "core/editing/EditState.h"
#include "core/editing/StandardPatterns.h"
#include "ui/program/ProgramState.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace Life {
TPatternTextsState PatternTexts;
} // namespace Life

namespace {
constexpr int Square = 8;             // preview grid pitch
constexpr int PreviewWidth = 392;     // 49 columns of squares
constexpr int PreviewHeight = 320;    // 40 rows of squares
constexpr int PreviewColumns = 48;    // pattern columns 49 and 50 are not shown
constexpr int NameMargin = 4;         // between the name and the dialog's right edge
} // namespace

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Standart configurations"));
    // The column right of the preview holds the widest name on one line in
    // the font at hand; the dialog grows past its design width 518 for it.
    const QFontMetrics metrics(font());
    int nameWidth = 0;
    for (const char *name : Life::StandardPatternRussianNames)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(QString::fromUtf8(name)));
    // Rounded up to a multiple of 8, so that FormCreate's rounding down keeps the room.
    const int width = std::max(518, (PreviewWidth + nameWidth + NameMargin + 7) / 8 * 8);
    Life::SetUpDialogFrame(this, width, 320, false);
    const int column = width / 8 * 8 - PreviewWidth; // as FormCreate rounds the width

    Label1 = new QLabel(QString::fromUtf8("         "), this);
    Label1->setGeometry(PreviewWidth, 16, column - NameMargin, 25);

    const int buttonLeft = PreviewWidth + std::max(24, (column - 75) / 2);
    const auto button = [this, buttonLeft](const char *caption, int y) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setGeometry(buttonLeft, y, 75, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button(">>", 56);
    Button2 = button("<<", 96);
    Button3 = button("Select", 144);
    Button3->setDefault(true);
    Button4 = button("Cancel", 192);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);

    FormCreate();
}

void TForm4::FormCreate()
{
    setFixedSize(width() / 8 * 8, height() / 8 * 8);
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm4::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintGrid(p);
    DrawPattern(p);
}

void TForm4::Redraw()
{
    // The preview is painted by the paint event; painting now shows the new
    // pattern before the handler returns.
    if (isVisible())
        repaint(0, 0, PreviewWidth, PreviewHeight);
    Label1->setText(Life::PatternTexts.PatternNames[Life::Editing.PatternIndex]);
}

void TForm4::DrawPattern(QPainter &p)
{
    Label1->setText(Life::PatternTexts.PatternNames[Life::Editing.PatternIndex]);
    PaintPattern(p, Life::Editing.PatternIndex);
}

void TForm4::PaintGrid(QPainter &p)
{
    p.setPen(QColor(0, 128, 0));
    p.fillRect(0, 0, PreviewWidth, PreviewHeight, Qt::black);
    p.drawRect(0, 0, PreviewWidth - 1, PreviewHeight - 1);
    for (int x = 0; x <= PreviewWidth - Square; x += Square)
        p.drawLine(x, 0, x, PreviewHeight - 1);
    for (int y = Square; y <= PreviewHeight - Square; y += Square)
        p.drawLine(0, y, PreviewWidth - 1, y);
}

void TForm4::PaintPattern(QPainter &p, int index)
{
    const QColor red(255, 0, 0);
    for (int i = 1; i <= Life::StandardPatternRows; ++i)
        for (int a = 1; a <= PreviewColumns; ++a)
            if (Life::StandardPatternCell(index, i, a))
                p.fillRect(Square * a + 1, Square * i + 1, Square - 2, Square - 2, red);
}

void TForm4::Button1Click()
{
    if (Life::Editing.PatternIndex >= Life::StandardPatternCount)
        Life::Editing.PatternIndex = 1;
    else
        ++Life::Editing.PatternIndex;
    Redraw();
}

void TForm4::Button2Click()
{
    if (Life::Editing.PatternIndex <= 1)
        Life::Editing.PatternIndex = Life::StandardPatternCount;
    else
        --Life::Editing.PatternIndex;
    Redraw();
}

void TForm4::Button3Click()
{
    QDialog::accept();
    emit PatternChosen(Life::Editing.PatternIndex);
}

void TForm4::Button4Click()
{
    QDialog::reject();
}

void TForm4::reject()
{
    Button4Click();
}

void TForm4::SetLanguage(bool english)
{
    using Life::Caption;
    setWindowTitle(Caption(english, "Standart configurations", "Стандартные конфигурации"));
    Button3->setText(Caption(english, "Select", "Выбрать"));
    Button4->setText(Caption(english, "Cancel", "Отмена"));
    for (int i = 1; i < int(Life::PatternTexts.PatternNames.size()); ++i)
        Life::PatternTexts.PatternNames[i] =
            english ? QString() : QString::fromUtf8(Life::StandardPatternRussianNames[i - 1]);
}
