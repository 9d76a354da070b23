// The dialogs opened from the menus: rules, field options and standard
// configurations. Each is shown modally; its own buttons do the rest. A
// command chosen while a generation lets pending messages run opens its
// dialog after that generation, so that the run goes on behind the dialog.
#include "ui/mainwindow/Life.h"

#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/Standart.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Windows.h"

namespace {
void ShowStandart()
{
    Life::MainForm->Timer1->OutsideTimerEvent([] {
        const Life::TUndoStep step;
        Life::Form4->exec();
    });
}

void OpenFieldOptions()
{
    Life::MainForm->Timer1->OutsideTimerEvent([] {
        // OK and every Apply of one opening make one step.
        const Life::TUndoStep step;
        Life::Form1->OpenFieldOptions();
    });
}
} // namespace

void TMainForm::SetRules1Click()
{
    Life::MainForm->Timer1->OutsideTimerEvent([] {
        Life::Form5->SaveRowStates();
        Life::Form5->exec();
    });
}

void TMainForm::Field2Click() { OpenFieldOptions(); }
void TMainForm::N75Click() { OpenFieldOptions(); }

// A rule typed as text goes through the rules dialog as a rule from a file does.
void TMainForm::Ruleastext1Click()
{
    Life::MainForm->Timer1->OutsideTimerEvent([] {
        if (Life::Form6->exec() == QDialog::Accepted)
            Life::ApplyPatternRule(Life::Form6->Rule());
    });
}

void TMainForm::N87Click() { Ruleastext1Click(); }

void TMainForm::Putstandartconfig1Click() { ShowStandart(); }
void TMainForm::N74Click() { ShowStandart(); }
void TMainForm::PutStandartConfiguration1Click() { ShowStandart(); }
