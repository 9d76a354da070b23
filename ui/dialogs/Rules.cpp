// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Rules.h"

#include "ui/widgets/DialogFrame.h"
#include "ui/platform/Message.h"
#include "core/formats/RuleText.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {

std::uint16_t RowMask(const std::array<QToolButton *, 9> &row)
{
    std::uint16_t mask = 0;
    for (int i = 0; i < 9; ++i)
        if (row[i]->isChecked())
            mask |= std::uint16_t(1u << i);
    return mask;
}
} // namespace

TForm5::TForm5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("The neighbourhood"));
    Life::SetUpDialogFrame(this, 319, 242, false);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 6, 303, 186);

    RadioButton1 = new QRadioButton(QString::fromUtf8("Make your own rules"), this);
    RadioButton1->setGeometry(16, 12, 289, 17);

    StaticText1 = new QLabel(
        QString::fromUtf8("Number of neighbours when the alive cell is still alive"), this);
    // Room for two lines: the texts of both languages must fit.
    StaticText1->setGeometry(24, 32, 281, 30);
    StaticText1->setWordWrap(true);
    ToolBar1 = MakeRow({"0", "1", "2  ", "3", "4", "5", "6", "7", "8"}, ToolBar1Buttons);
    ToolBar1->move(24, 62);

    StaticText2 =
        new QLabel(QString::fromUtf8("Number of neighbours when the dead cell bears"), this);
    StaticText2->setGeometry(24, 94, 281, 30);
    StaticText2->setWordWrap(true);
    ToolBar2 = MakeRow({"0", "1  ", "2", "3", "4", "5", "6", "7", "8"}, ToolBar2Buttons);
    ToolBar2->move(24, 124);

    RadioButton2 =
        new QRadioButton(QString::fromUtf8("Leave out rules (Rules of J.H.Convey)"), this);
    RadioButton2->setGeometry(16, 160, 289, 17);

    StaticText3 = new QLabel(this);
    StaticText3->setGeometry(24, 177, 281, 14);
    StaticText3->hide();
    LetterRule.reset();

    // The two choices sit at different places of the dialog but exclude each other.
    modeGroup = new QButtonGroup(this);
    modeGroup->addButton(RadioButton1);
    modeGroup->addButton(RadioButton2);

    Button1 = new QPushButton(QString::fromUtf8("OK"), this);
    Button1->setGeometry(72, 204, 75, 25);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("Cancel"), this);
    Button2->setGeometry(172, 204, 75, 25);
    Button2->setAutoDefault(false);

    // Design state: Conway's rule, rows showing it, rule controls disabled.
    ShowRule(Life::TRule::Conway(), Life::TRule::Conway());

    // A choice set from code runs its handler as a click would. The mode is
    // chosen at once: the step reads it from the next generation on.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showing)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showing)
            RadioButton2Click();
    });
    for (auto *row : {&ToolBar1Buttons, &ToolBar2Buttons})
        for (QToolButton *b : *row)
            connect(b, &QToolButton::clicked, this, [this, b] { CountButtonClicked(b); });
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

QToolBar *TForm5::MakeRow(const std::array<const char *, 9> &captions,
                          std::array<QToolButton *, 9> &buttons)
{
    auto *bar = new QToolBar(this);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->layout()->setContentsMargins(4, 4, 4, 4);
    bar->layout()->setSpacing(0);
    for (int i = 0; i < 9; ++i) {
        auto *b = new QToolButton(bar);
        b->setText(QString::fromUtf8(captions[i]));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(24, 19);
        bar->addWidget(b);
        buttons[i] = b;
    }
    bar->setFixedSize(9 * 24 + 8 + 2, 19 + 8 + 2);
    return bar;
}

Life::TRule TForm5::ChosenRule(Life::TRule rule)
{
    rule.OwnRules = false;
    rule.OwnRules = rule != Life::TRule::Conway();
    return rule;
}

void TForm5::ShowRule(const Life::TRule &inForce, const Life::TRule &ownRule)
{
    rule_ = inForce;
    if (isVisible())
        return;
    own_ = ownRule;
    showing = true;
    (inForce.OwnRules ? RadioButton1 : RadioButton2)->setChecked(true);
    SetRuleControlsEnabled(inForce.OwnRules);
    ShowRows(ownRule);
    showing = false;
}

void TForm5::ShowRows(const Life::TRule &rule)
{
    for (int i = 0; i < 9; ++i) {
        ToolBar1Buttons[i]->setChecked(rule.SurviveMask() & (1u << i));
        ToolBar2Buttons[i]->setChecked(rule.BirthMask() & (1u << i));
    }
    LetterRule.reset();
    if (!rule.Table.IsTotalistic())
        LetterRule = rule.Table;
    ShowLetterRule();
}

Life::TRule TForm5::RowsRule() const
{
    return LetterRule ? Life::TRule::LifeLike(*LetterRule, true)
                      : Life::TRule::Totalistic(RowMask(ToolBar1Buttons), RowMask(ToolBar2Buttons), true);
}

void TForm5::Choose(const Life::TRule &rule)
{
    rule_ = rule;
    emit RuleChosen(rule, own_);
}

void TForm5::ShowLetterRule()
{
    StaticText3->setVisible(LetterRule.has_value());
    if (LetterRule)
        StaticText3->setText(Life::Caption(english_, "Rule: ", "Правило: ") +
                             QString::fromStdString(Life::WriteRule(Life::TRule::LifeLike(*LetterRule))));
}

// The buttons cannot show letters: a count changed by hand leaves the
// letters behind, which the user is asked about first.
void TForm5::CountButtonClicked(QToolButton *button)
{
    if (!LetterRule)
        return;
    const QString rule = QString::fromStdString(Life::WriteRule(Life::TRule::LifeLike(*LetterRule)));
    if (Life::AskYesNo(english_ ? QStringLiteral("The rule %1 has arrangements of neighbours that the count buttons "
                                                 "cannot show. Make it a rule of neighbour counts only?")
                                      .arg(rule)
                                : QString::fromUtf8("В правиле %1 есть расположения соседей, которые кнопки "
                                                    "числа соседей показать не могут. Сделать его правилом только "
                                                    "из чисел соседей?")
                                      .arg(rule))) {
        LetterRule.reset();
        ShowLetterRule();
    } else {
        button->setChecked(!button->isChecked());
    }
}

// The rows are kept as OK leaves them, in Conway mode too, where the rule
// stays the one chosen with the mode.
void TForm5::Button1Click()
{
    const Life::TRule rows = RowsRule();
    if (rule_.OwnRules) {
        own_ = rows;
        Choose(rows);
    } else if (rows != own_) {
        own_ = rows;
        Choose(rule_);
    }
    QDialog::accept();
}

// The rows go back to those the dialog was opened with; the mode chosen
// meanwhile stays, as the step has run it already.
void TForm5::Button2Click()
{
    ShowRows(own_);
    QDialog::reject();
}

void TForm5::reject()
{
    Button2Click();
}

void TForm5::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TForm5::RadioButton1Click()
{
    SetRuleControlsEnabled(true);
    Life::TRule own = rule_;
    own.OwnRules = true;
    Choose(own);
}

void TForm5::RadioButton2Click()
{
    Choose(Life::TRule::Conway());
    SetRuleControlsEnabled(false);
}

void TForm5::FormClose()
{
    // Rows of one's own that show Conway's rule make it Conway's rule again,
    // so the step may skip cells without live neighbours. Only the rows are
    // read: after a Cancel the rule in force may still be the one the mode
    // was chosen with. A rule of another family or neighbourhood is not
    // Conway's, whatever its counts.
    if (rule_.OwnRules && rule_.IsMooreLifeLike() && RowsRule().Table == Life::TRule::Conway().Table)
        RadioButton2->setChecked(true);
}

void TForm5::SetRuleControlsEnabled(bool enabled)
{
    // The rows' buttons follow their bars.
    StaticText1->setEnabled(enabled);
    ToolBar1->setEnabled(enabled);
    StaticText2->setEnabled(enabled);
    ToolBar2->setEnabled(enabled);
}

void TForm5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
}

void TForm5::SetLanguage(bool english)
{
    using Life::Caption;
    english_ = english;
    ShowLetterRule();
    setWindowTitle(Caption(english, "The neighbourhood", "Соседство"));
    RadioButton1->setText(Caption(english, "Make your own rules", "Установить собственные правила"));
    RadioButton2->setText(Caption(english, "Leave out rules (Rules of J.H.Convey)",
                                  "Сбросить правила (правила Дж.Х.Конвея)"));
    StaticText1->setText(Caption(english, "Number of neighbours when the alive cell is still alive",
                                 "Число соседей, когда жиая клетка выживает"));
    StaticText2->setText(Caption(english, "Number of neighbours when the dead cell bears",
                                 "Число соседей, когда клетка рождается"));
    Button1->setText(QStringLiteral("OK"));
    Button2->setText(Caption(english, "Cancel", "Отмена"));
}
