#include "ui/mainwindow/DisEn.h"

#include "ui/mainwindow/EditSteps.h"
#include "ui/widgets/IdleTimer.h"
#include "core/editing/EditState.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"

#include <QAction>
#include <QPushButton>

#include <initializer_list>
#include <optional>

namespace Life {

namespace {

void SetEnabled(std::initializer_list<QObject *> items, bool on)
{
    for (QObject *o : items) {
        if (auto *a = qobject_cast<QAction *>(o))
            a->setEnabled(on);
        else if (auto *w = qobject_cast<QWidget *>(o))
            w->setEnabled(on);
    }
}

void Start(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton1, f->Go1, f->StartProcess1, f->N7, f->N44}, on);
}

void Stop(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton2, f->Stop1, f->N8}, on);
}

// The View menus: their toggles set up the field anew and so empty it.
void View(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->View1, f->N16}, on);
}

void Clear(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton3, f->Clear1, f->ClearField2, f->N12, f->N45}, on);
    View(!on);
}

void Custom(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton4, f->Custom1, f->N10}, on);
}

void Next(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton5, f->Next1, f->N9}, on);
}

void Exit(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton6, f->Exit2, f->N70}, on);
}

void Saving(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->Save2, f->Copyfield1, f->SaveConfig1, f->N68, f->N71, f->N48}, on);
}

// The enabled state of each command group that an event decides; a group
// left empty keeps its items as they are.
struct TCommandStates {
    std::optional<bool> Start, Stop, Clear, Custom, Next, Exit, Saving, View;
};

// What the states are derived from, besides the event.
struct TCommandSituation {
    bool Running;     // the evolution's timer is enabled
    bool FieldEmpty;  // PlaneEmpty: no live cell, margins included
};

TCommandStates DeriveStates(TCommandEvent event, const TCommandSituation &s)
{
    TCommandStates c;
    // A stopped field: the commands that need live cells, and the View menus,
    // which empty the field, as their inverse.
    const auto stoppedField = [&c](bool live) {
        c.Start = c.Clear = c.Custom = c.Next = live;
        c.View = !live;
    };
    switch (event) {
    case TCommandEvent::Created:
    case TCommandEvent::AllDead:
        stoppedField(false);
        c.Stop = c.Saving = false;
        c.Exit = true;
        break;
    case TCommandEvent::Start:
        c.Start = c.Clear = c.Custom = c.Next = c.Exit = c.View = false;
        c.Stop = true;
        break;
    case TCommandEvent::Stop:
        stoppedField(true);
        c.Stop = false;
        c.Exit = true;
        // The last cells may have died in the generation just shown.
        c.View = s.FieldEmpty;
        break;
    case TCommandEvent::Cleared:
        stoppedField(false);
        c.Stop = c.Saving = false;
        break;
    case TCommandEvent::FieldOptionsApplied:
        stoppedField(false);
        c.Stop = false;
        break;
    case TCommandEvent::Static:
        stoppedField(true);
        c.Stop = false;
        c.Exit = true;
        break;
    case TCommandEvent::FieldEdited:
        stoppedField(!s.FieldEmpty);
        c.Saving = !s.FieldEmpty;
        break;
    case TCommandEvent::PatternPlaced:
        // During a run the states stay as the run set them.
        if (!s.Running) {
            stoppedField(true);
            c.Saving = true;
        }
        break;
    case TCommandEvent::FieldLoaded:
        // An empty field changes nothing, though loading has stopped the run.
        if (!s.FieldEmpty) {
            stoppedField(true);
            c.Stop = false;
            c.Saving = true;
        }
        break;
    case TCommandEvent::EditModeChosen:
    case TCommandEvent::HistoryChanged:
        break;
    }
    return c;
}

void Put(const std::optional<bool> &on, void (*group)(bool))
{
    if (on)
        group(*on);
}

// The edit mode items show which mode is on: its own item is disabled, in
// both menus; Delete is offered only in the marking mode.
void ShowEditMode(std::int32_t mode)
{
    TMainForm *f = MainForm;
    SetEnabled({f->Drawingmode1, f->N20}, mode != DrawingMode);
    SetEnabled({f->Dotmode1, f->N21}, mode != DotMode);
    SetEnabled({f->Erasemode1, f->N24}, mode != EraseMode);
    SetEnabled({f->Markingmode1, f->N22}, mode != MarkingMode);
    SetEnabled({f->Delete1, f->N25}, mode == MarkingMode);
}

// Undo and Redo in both menus and both popups: each on when there is a step
// that way and no run goes on.
void ShowHistory(bool running)
{
    TMainForm *f = MainForm;
    SetEnabled({f->Undo1, f->N79, f->Undo2, f->N90}, !running && CanUndo());
    SetEnabled({f->Redo1, f->N80, f->Redo2, f->N91}, !running && CanRedo());
}

} // namespace

void UpdateCommands(TCommandEvent event)
{
    const bool running = MainForm->Timer1->Enabled();
    const TCommandStates c = DeriveStates(event, {running, Engine.PlaneEmpty()});
    Put(c.Start, Start);
    Put(c.Stop, Stop);
    Put(c.Clear, Clear);
    Put(c.View, View);
    Put(c.Custom, Custom);
    Put(c.Next, Next);
    Put(c.Exit, Exit);
    Put(c.Saving, Saving);
    // Nothing disables the English top-level menus; every update makes sure.
    EnableMainMenus();
    ShowEditMode(Editing.EditMode);
    ShowHistory(running);
}

void DisableStart() { Start(false); }
void EnableStart() { Start(true); }
void DisableStop() { Stop(false); }
void EnableStop() { Stop(true); }
void DisableClear() { Clear(false); }
void EnableClear() { Clear(true); }
void DisableCustom() { Custom(false); }
void EnableCustom() { Custom(true); }
void DisableNext() { Next(false); }
void EnableNext() { Next(true); }
void DisableExit() { Exit(false); }
void EnableExit() { Exit(true); }
void DisableSaving() { Saving(false); }
void EnableSaving() { Saving(true); }

void EnableMainMenus()
{
    TMainForm *f = MainForm;
    SetEnabled({f->Life1, f->Options1, f->Help1}, true);
}

} // namespace Life
