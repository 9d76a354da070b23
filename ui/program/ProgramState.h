// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's one instance of each state the core defines. The
// core holds no state of its own: its routines are handed these (or a
// test's, the runner's or a benchmark's own) as parameters. Here, outside
// ui/mainwindow, so that the dialogs and the widgets can read them too.
#pragma once

#include "core/display/DisplayState.h"
#include "core/display/UniverseView.h"
#include "core/editing/EditState.h"
#include "core/engine/LifeField.h"
#include "core/formats/Settings.h"

namespace Life {

// The field on the screen: planes, size in cells, rule, generation counter.
extern TLifeField Engine;
// How the field is shown: cell pitch, room for the strip and the status
// bar, the field in pixels, colours, grid.
extern TDisplayState Drawing;
extern TEditingState Editing;
// "Life.Ini" in memory for the whole run: all zero until the file is read,
// then what was read, until it is filled again when the window closes.
extern TSettingsRecord SettingsRecord;
// The universe chosen and the part of it the window shows; the classic
// field while Universe.Shown() is false.
extern TUniverseState Universe;

// The five as at start. ResetProgramState (ui/mainwindow/ShellState.h)
// begins with it.
void ResetCoreInstances();

} // namespace Life
