// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo: the steps of the edit history as the main window makes
// them, and the field of a step shown again, with its layout when that
// differs from the present one.
#include "ui/mainwindow/EditSteps.h"

#include "core/editing/EditHistory.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace Life {

namespace {

TEditSteps &Steps() { return MainForm->EditSteps(); }

FieldSnapshot TakeSnapshot()
{
    FieldSnapshot s;
    s.Layout = CurrentFieldLayout();
    s.Universe = Universe.Setting;
    s.Plane.assign(Engine.CurrentPlane.begin(), Engine.CurrentPlane.begin() + Engine.PlaneBytes);
    s.Generation = Engine.Generation;
    return s;
}

void Open()
{
    if (!MainForm)
        return;
    TEditSteps &s = Steps();
    if (s.OpenSteps++ == 0)
        s.Before = TakeSnapshot();
}

// The field on the screen, its counter included, as one number; a word at
// a time, as it is taken after every Next.
std::uint64_t FieldMark()
{
    std::uint64_t h = 14695981039346656037ull ^ std::uint64_t(std::uint32_t(Engine.Generation));
    const std::size_t n = std::min<std::size_t>(Engine.PlaneBytes, Engine.CurrentPlane.size());
    const std::uint8_t *p = Engine.CurrentPlane.data();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h ^ Engine.PlaneBytes;
}

// The 64 MB are shared: Back always has at least half of them, so that a
// history of steps holding whole planes of a large universe cannot take
// its room, and either side has what the other leaves.
void ShareMemory()
{
    TEditSteps &s = Steps();
    const std::size_t all = EditHistory::DefaultMaxBytes;
    s.Generations.SetMaxBytes(std::max(all / 2, all - std::min(all, s.History.Bytes())));
    s.History.SetMaxBytes(all - std::min(all / 2, s.Generations.Bytes()));
}

// What has changed since `before` becomes one step.
void Commit()
{
    TEditSteps &s = Steps();
    if (!s.Generations.Empty() && FieldMark() != s.GenerationsMark)
        s.Generations.Clear();
    if (s.Before && !(*s.Before == TakeSnapshot()))
        s.History.Record(std::move(*s.Before));
    ShareMemory();
    s.Before.reset();
    UpdateCommands(TCommandEvent::HistoryChanged);
}

void Close()
{
    if (!MainForm)
        return;
    TEditSteps &s = Steps();
    if (s.OpenSteps > 0 && --s.OpenSteps == 0)
        Commit();
}

void ShowSnapshot(const FieldSnapshot &s)
{
    // A step that changed the universe: the one before it again, its
    // cells from the step.
    const bool otherUniverse = !(s.Universe == Universe.Setting);
    if (otherUniverse && !MainForm->SetUniverse(s.Universe, nullptr))
        return;
    if (!(s.Layout == CurrentFieldLayout()) || s.Plane.size() != Engine.PlaneBytes)
        ApplyFieldLayout(s.Layout);
    // Should the window not take the stored size, the bytes go in order, as
    // a field file's do.
    std::copy_n(s.Plane.begin(), std::min<std::size_t>(s.Plane.size(), Engine.PlaneBytes), Engine.CurrentPlane.begin());
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    Engine.Generation = s.Generation;
    // A field with cells reads as a step writes its counter, whatever the
    // field before it showed.
    Shell.ClearedGenerationShown = false;
    if (otherUniverse)
        MainForm->ViewOnCells();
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
    TEditSteps &s = Steps();
    if (MainForm->Timer1->Enabled() || s.OpenSteps > 0)
        return;
    s.Generations.Clear();
    const std::optional<FieldSnapshot> shown = back ? s.History.Undo(TakeSnapshot()) : s.History.Redo(TakeSnapshot());
    if (shown)
        ShowSnapshot(*shown);
    UpdateCommands(TCommandEvent::HistoryChanged);
}

} // namespace

TUndoStep::TUndoStep(TStepInRun inRun)
{
    // Inside a run alone: the run so far becomes a step, and the command's
    // change is measured from here.
    if (MainForm && inRun == TStepInRun::OwnStep) {
        TEditSteps &s = Steps();
        if (s.RunOpen && s.OpenSteps == 1) {
            Commit();
            s.Before = TakeSnapshot();
            ownStepInRun = true;
        }
    }
    Open();
}

TUndoStep::~TUndoStep()
{
    // The run still going on: the command's change is a step, and the run's
    // next step starts from it.
    if (ownStepInRun && MainForm) {
        TEditSteps &s = Steps();
        if (s.RunOpen && s.OpenSteps == 2) {
            Commit();
            s.Before = TakeSnapshot();
            --s.OpenSteps;
            return;
        }
    }
    Close();
}

void BeginUndoStroke()
{
    if (!MainForm)
        return;
    TEditSteps &s = Steps();
    if (s.StrokeOpen)
        return;
    s.StrokeOpen = true;
    Open();
}

void EndUndoStroke()
{
    if (!MainForm)
        return;
    TEditSteps &s = Steps();
    if (!s.StrokeOpen)
        return;
    s.StrokeOpen = false;
    Close();
}

bool UndoStrokeOpen() { return MainForm && Steps().StrokeOpen; }

void UndoRunChanged(bool running)
{
    if (!MainForm)
        return;
    TEditSteps &s = Steps();
    if (running && !s.RunOpen) {
        s.RunOpen = true;
        Open();
    } else if (!running && s.RunOpen) {
        // The run is one step even when a command that ends it (Open, Paste
        // Field) is still going on; that command's change is a step of its own.
        s.RunOpen = false;
        MarkGenerationsShown();
        Commit();
        if (--s.OpenSteps > 0)
            s.Before = TakeSnapshot();
    }
    UpdateCommands(TCommandEvent::HistoryChanged);
}

void KeepGenerationsFrom(TLineStep how)
{
    if (!MainForm)
        return;
    ShareMemory();
    Steps().Generations.Begin(Engine, how);
}

void GenerationMade()
{
    if (MainForm)
        Steps().Generations.Made(Engine);
}

void MarkGenerationsShown()
{
    if (MainForm)
        Steps().GenerationsMark = FieldMark();
}

bool CanGoBack() { return MainForm && Steps().Generations.CanGoBack(); }

bool GoBackOneGeneration()
{
    if (!MainForm)
        return false;
    EndUndoStroke();
    TEditSteps &s = Steps();
    if (MainForm->Timer1->Enabled() || s.OpenSteps > 0)
        return false;
    ShareMemory();
    if (!s.Generations.Back(Engine))
        return false;
    MarkGenerationsShown();
    return true;
}

bool CanUndo() { return MainForm && Steps().History.CanUndo(); }
bool CanRedo() { return MainForm && Steps().History.CanRedo(); }

void ClearEditHistory()
{
    if (MainForm)
        Steps() = {};
}

} // namespace Life

void TMainForm::Undo1Click() { Life::StepThroughHistory(true); }
void TMainForm::N79Click() { Undo1Click(); }
void TMainForm::Redo1Click() { Life::StepThroughHistory(false); }
void TMainForm::N80Click() { Redo1Click(); }
