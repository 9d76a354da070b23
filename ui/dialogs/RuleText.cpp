// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/RuleText.h"

#include "core/formats/RuleText.h"
#include "ui/platform/Message.h"
#include "ui/widgets/DialogFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Enter presses OK, as Button1 is the default and Cancel never takes that role.
TForm6::TForm6(QWidget *parent) : QDialog(parent)
{
    Life::SetUpDialogFrame(this, 360, 132, true);

    StaticText1 = new QLabel(this);
    StaticText1->setGeometry(12, 8, 336, 48);
    StaticText1->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(12, 62, 336, 22);
    StaticText1->setBuddy(Edit1);

    Button1 = new QPushButton(this);
    Button1->setGeometry(96, 96, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setGeometry(189, 96, 75, 25);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    SetLanguage(true);
}

void TForm6::SetLanguage(bool inEnglish)
{
    english = inEnglish;
    // The Russian texts are UTF-8 literals and are read as such.
    const auto U = [](const char *utf8) { return QString::fromUtf8(utf8); };
    setWindowTitle(english ? U("Rule as text") : U("Правило текстом"));
    // In a label "&&" shows a single ampersand, since a lone "&" would mark a shortcut letter.
    StaticText1->setText(english ? U("Type the rule as B3/S23, S23/B3 or 23/3, or one of the names Life, "
                                     "HighLife, Day && Night, Seeds, Life without death and 2x2:")
                                 : U("Введите правило в виде B3/S23, S23/B3 или 23/3 либо одно из названий "
                                     "Life, HighLife, Day && Night, Seeds, Life without death и 2x2:"));
    Button1->setText(U("OK"));
    Button2->setText(english ? U("Cancel") : U("Отмена"));
}

// The dialog is centred and the edit refilled on every show, so text left by an earlier Cancel
// gives way to the rule in force.
void TForm6::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
    FormShow();
}

// Opens on the rule in force, ready to be typed over.
void TForm6::FormShow()
{
    Edit1->setText(QString::fromStdString(Life::WriteRule(shown)));
    Edit1->selectAll();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm6::Button1Click()
{
    const std::string text = Edit1->text().toStdString();
    // Hensel's letters are taken; a bounded grid needs a universe the field
    // does not have.
    const Life::TRuleReadResult read = Life::ReadRule(text);
    // A rule that reads but carries a grid is refused too. Its message reports a topology problem
    // and names the grid suffix.
    if (!read.Rule || read.Grid) {
        Life::RuleReadResult why{std::nullopt, read.Problem, read.Detail};
        if (read.Grid)
            why = {std::nullopt, Life::RuleProblem::Topology, Life::WriteGridSuffix(*read.Grid)};
        Life::ShowMessage(QString::fromStdString(Life::DescribeRuleProblem(why, text, english)));
        // The typed text stays, and focus returns to it for mending.
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The rule is stored before accept, so Rule() holds it when the dialog's exec returns.
    rule = *read.Rule;
    accept();
}
