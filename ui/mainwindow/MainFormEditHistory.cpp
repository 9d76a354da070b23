// Undo and Redo: the steps of the edit history as the main window makes
// them, and the field of a step shown again, with its layout when that
// differs from the present one.
#include "ui/mainwindow/EditSteps.h"

#include "core/editing/EditHistory.h"
#include "core/engine/Planes.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"

#include <algorithm>
#include <optional>

namespace Life {

namespace {

EditHistory History;
int openSteps = 0;                     // TUndoStep scopes, a stroke and a run, nested
bool strokeOpen = false;
bool runOpen = false;
std::optional<FieldSnapshot> before;   // the field when the outermost began

FieldSnapshot TakeSnapshot()
{
    FieldSnapshot s;
    s.Layout = CurrentFieldLayout();
    s.Plane.assign(Engine.CurrentPlane.begin(), Engine.CurrentPlane.begin() + Engine.PlaneBytes);
    s.Generation = Engine.Generation;
    return s;
}

void Open()
{
    if (openSteps++ == 0)
        before = TakeSnapshot();
}

// What has changed since `before` becomes one step.
void Commit()
{
    if (before && !(*before == TakeSnapshot()))
        History.Record(std::move(*before));
    before.reset();
    UpdateCommands(TCommandEvent::HistoryChanged);
}

void Close()
{
    if (openSteps > 0 && --openSteps == 0)
        Commit();
}

void ShowSnapshot(const FieldSnapshot &s)
{
    if (!(s.Layout == CurrentFieldLayout()) || s.Plane.size() != Engine.PlaneBytes)
        ApplyFieldLayout(s.Layout);
    // Should the window not take the stored size, the bytes go in order, as
    // a field file's do.
    std::copy_n(s.Plane.begin(), std::min<std::size_t>(s.Plane.size(), Engine.PlaneBytes), Engine.CurrentPlane.begin());
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    Engine.Generation = s.Generation;
    MainForm->RedrawKeepingMark();
    // An empty field at generation 1 is what Clear and the ends of a run
    // leave, and reads as they write it.
    if (s.Generation == 1 && std::all_of(s.Plane.begin(), s.Plane.end(), [](std::uint8_t b) { return b == 0; }))
        ShowClearedGeneration();
    MainForm->RefreshEditAvailability();
}

void StepThroughHistory(bool back)
{
    EndUndoStroke();
    if (MainForm->Timer1->Enabled() || openSteps > 0)
        return;
    const std::optional<FieldSnapshot> shown = back ? History.Undo(TakeSnapshot()) : History.Redo(TakeSnapshot());
    if (shown)
        ShowSnapshot(*shown);
    UpdateCommands(TCommandEvent::HistoryChanged);
}

} // namespace

TUndoStep::TUndoStep(TStepInRun inRun)
{
    // Inside a run alone: the run so far becomes a step, and the command's
    // change is measured from here.
    if (inRun == TStepInRun::OwnStep && runOpen && openSteps == 1) {
        Commit();
        before = TakeSnapshot();
        ownStepInRun = true;
    }
    Open();
}

TUndoStep::~TUndoStep()
{
    // The run still going on: the command's change is a step, and the run's
    // next step starts from it.
    if (ownStepInRun && runOpen && openSteps == 2) {
        Commit();
        before = TakeSnapshot();
        --openSteps;
        return;
    }
    Close();
}

void BeginUndoStroke()
{
    if (strokeOpen)
        return;
    strokeOpen = true;
    Open();
}

void EndUndoStroke()
{
    if (!strokeOpen)
        return;
    strokeOpen = false;
    Close();
}

bool UndoStrokeOpen() { return strokeOpen; }

void UndoRunChanged(bool running)
{
    if (running && !runOpen) {
        runOpen = true;
        Open();
    } else if (!running && runOpen) {
        // The run is one step even when a command that ends it (Open, Paste
        // Field) is still going on; that command's change is a step of its own.
        runOpen = false;
        Commit();
        if (--openSteps > 0)
            before = TakeSnapshot();
    }
    UpdateCommands(TCommandEvent::HistoryChanged);
}

bool CanUndo() { return History.CanUndo(); }
bool CanRedo() { return History.CanRedo(); }

void ClearEditHistory()
{
    History.Clear();
    openSteps = 0;
    strokeOpen = runOpen = false;
    before.reset();
}

} // namespace Life

void TMainForm::Undo1Click() { Life::StepThroughHistory(true); }
void TMainForm::N79Click() { Undo1Click(); }
void TMainForm::Redo1Click() { Life::StepThroughHistory(false); }
void TMainForm::N80Click() { Redo1Click(); }
