#include "ui/mainwindow/DisEn.h"

#include "ui/mainwindow/EditSteps.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"

#include <QAction>
#include <QPushButton>

#include <initializer_list>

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

void Clear(bool on)
{
    TMainForm *f = MainForm;
    SetEnabled({f->MainButton3, f->Clear1, f->ClearField2, f->N12, f->N45}, on);
    SetEnabled({f->View1, f->N16}, !on);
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

} // namespace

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

void SetEmptyStoppedState()
{
    DisableStart();
    DisableStop();
    DisableClear();
    DisableCustom();
    DisableNext();
    EnableExit();
    DisableSaving();
}

void EnableLiveFieldCommands()
{
    EnableStart();
    EnableClear();
    EnableCustom();
    EnableNext();
    EnableSaving();
}

void SetLiveStoppedState()
{
    EnableStart();
    DisableStop();
    EnableClear();
    EnableCustom();
    EnableNext();
    EnableExit();
}

// ---------------------------------------------------------------- edit history

void SetHistoryCommands()
{
    TMainForm *f = MainForm;
    const bool stopped = !f->Timer1->Enabled();
    SetEnabled({f->Undo1, f->N79, f->Undo2, f->N90}, stopped && CanUndo());
    SetEnabled({f->Redo1, f->N80, f->Redo2, f->N91}, stopped && CanRedo());
}

} // namespace Life
