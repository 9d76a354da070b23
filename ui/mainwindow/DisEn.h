// SPDX-License-Identifier: GPL-3.0-or-later
// Availability of the commands. A handler names what has just happened;
// UpdateCommands takes the situation it leaves (the timer, the field's
// emptiness, the edit mode, the edit history), derives every group's state
// (DeriveCommandStates, core/program/CommandStates.h) and shows it on the
// buttons and on the items of both languages, whichever menus are installed.
// A new command's state belongs in the derivation and in its row of the
// command table (ui/mainwindow/Commands.h).
#pragma once

#include "core/program/CommandStates.h"

namespace Life {

void UpdateCommands(TCommandEvent event);

// The cells changed other than by generations: an edit, a load, a paste, a
// clear. Apart from the command states, and once per change: the population
// plot starts anew.
void FieldChanged();

} // namespace Life
