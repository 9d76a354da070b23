// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs opened from the menus: rules, field options and standard
// configurations, and what the dialogs hand back to the main window. Each is
// shown modally; its own buttons do the rest. A command chosen while a
// generation lets pending messages run opens its dialog after that
// generation, so that the run goes on behind the dialog.
#include "ui/mainwindow/Life.h"

#include "ui/dialogs/Custom.h"
#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/widgets/IdleTimer.h"
#include "core/engine/Universe.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Layout.h"
#include "ui/mainwindow/ShellState.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Windows.h"
#include "ui/platform/Screen.h"
#include "core/display/DisplayState.h"
#include "core/editing/StandardPatterns.h"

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
        TMainForm *form = Life::MainForm;
        form->ShowViewState();
        Life::Form1->OpenFieldOptions(QSize(form->OuterWidth(), form->OuterHeight()),
                                      Life::Drawing.CellSize);
    });
}
} // namespace

// Direct connections: each signal is a call that has done its work on the
// main window by the time it returns, as the dialogs expect.
void TMainForm::ConnectDialogs()
{
    connect(Life::Form2, &TForm2::GenerationChosen, this, &TMainForm::GoToGeneration,
            Qt::DirectConnection);
    connect(Life::Form1, &TForm1::Applied, this, &TMainForm::FieldOptionsApplied,
            Qt::DirectConnection);
    connect(Life::Form4, &TForm4::PatternChosen, this, &TMainForm::StandardPatternChosen,
            Qt::DirectConnection);
    connect(Life::ZoomForm, &TZoomForm::CellPressed, this, &TMainForm::ZoomCellPressed,
            Qt::DirectConnection);
    // What the dialogs show of the view state, changed there.
    connect(Life::Form1, &TForm1::SizeChoiceChanged, this, [this](int choice) { view.SizeChoice = choice; },
            Qt::DirectConnection);
    connect(Life::Form5, &TForm5::RuleChosen, this, &TMainForm::SetRule, Qt::DirectConnection);
}

void TMainForm::SetRule(const Life::TRule &rule, const Life::TRule &ownRule)
{
    // A rule this universe cannot run is not taken.
    if (!ShownUniverse().SetRule(rule))
        return;
    view.OwnRule = ownRule;
    // The settings set the rule before the dialogs exist; they are shown it
    // once they do (ApplyStoredDialogSettings).
    if (Life::Form5)
        Life::Form5->ShowRule(rule, ownRule);
    if (Life::Form6)
        Life::Form6->ShowRule(rule);
    ScheduleInfoRefresh();
}

void TMainForm::SetRules1Click()
{
    Life::MainForm->Timer1->OutsideTimerEvent([] {
        Life::MainForm->ShowViewState();
        Life::Form5->ShowRule(Life::MainForm->ShownUniverse().Rule(), Life::MainForm->View().OwnRule);
        Life::Form5->exec();
    });
}

void TMainForm::Field2Click() { OpenFieldOptions(); }
void TMainForm::N75Click() { OpenFieldOptions(); }

void TMainForm::FieldOptionsApplied(int cellSize, QSize outerSize, bool grid, bool rebuild, bool closing)
{
    Life::Drawing.GridOff = !grid;
    if (!rebuild) {
        Refresh1Click();
        return;
    }

    Life::Drawing.CellSize = std::uint8_t(cellSize);
    Life::Shell.ResizeGuard = true;
    hide();
    SetOuterSize(OuterWidth(), outerSize.height());
    SetOuterSize(outerSize.width(), outerSize.height());
    const QSize screen = Life::ScreenSize();
    move(std::max(0, (screen.width() - OuterWidth()) / 2), std::max(0, (screen.height() - OuterHeight()) / 2));
    Life::SetStatusPanelWidths();
    show();
    // The field is set up right below; the paint that showing the window
    // causes must not draw over it.
    Life::Shell.SkipNextPaint = true;
    Life::SetUpField();
    Life::Shell.ResizeGuard = false;
    // Only OK takes the save commands away; Apply leaves them as they were.
    // A universe keeps its cells through a new window or cell size.
    if (Life::Universe.Shown() && !Life::Engine.PlaneEmpty())
        Life::UpdateCommands(Life::TCommandEvent::FieldLoaded);
    else
        Life::UpdateCommands(closing ? Life::TCommandEvent::Cleared : Life::TCommandEvent::FieldOptionsApplied);
    FieldChanged();
}

// A rule typed as text is taken as a rule from a file is.
void TMainForm::Ruleastext1Click()
{
    Life::MainForm->Timer1->OutsideTimerEvent([] {
        if (Life::Form6->exec() == QDialog::Accepted) {
            const Life::TRule rule = TForm5::ChosenRule(Life::Form6->Rule());
            Life::MainForm->SetRule(rule, rule);
        }
    });
}

void TMainForm::N87Click() { Ruleastext1Click(); }

void TMainForm::Putstandartconfig1Click() { ShowStandart(); }
void TMainForm::N74Click() { ShowStandart(); }
void TMainForm::PutStandartConfiguration1Click() { ShowStandart(); }

void TMainForm::StandardPatternChosen(int index)
{
    std::int64_t col = 0, row = 0;
    const bool placed = ViewMiddleCell(col, row) ? Life::PlaceStandardPattern(Life::Engine, index, row, col)
                                                 : Life::PlaceStandardPattern(Life::Engine, index);
    if (!placed)
        return;
    Life::UpdateCommands(Life::TCommandEvent::PatternPlaced);
    FieldChanged();
    Refresh1Click();
}
