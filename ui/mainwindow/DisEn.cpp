// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/DisEn.h"

#include "core/editing/EditState.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"

namespace Life {

// The first five fields are set by position, so they follow the order in which TCommandSituation
// declares them. The two fields after them are set by name.
void UpdateCommands(TCommandEvent event)
{
    TCommandSituation situation{MainForm->Timer1->Enabled(), Engine.PlaneEmpty(), Editing.EditMode, CanUndo(),
                                CanRedo()};
    situation.CanBack = CanGoBack();
    situation.UniverseShown = Universe.Shown();
    MainForm->ShowCommandStates(DeriveCommandStates(event, situation));
}

// This forwards to the main window, once per change of the cells.
void FieldChanged() { MainForm->FieldChanged(); }

} // namespace Life
