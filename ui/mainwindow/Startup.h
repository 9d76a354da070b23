// SPDX-License-Identifier: GPL-3.0-or-later
// The start and end of the program's windows, shared by main() and by the
// window tests, which start the program the same way with the wait skipped
// and the program folder pointed at a folder of their own.
#pragma once

#include "ui/mainwindow/ShellState.h"
#include "ui/platform/ProgramFiles.h"

namespace Life {

// The pause during which the splash window stays on the screen.
void StartupWait();

// Clears ResizeGuard, sets the application title, creates the eight windows
// in their order into Life::MainForm, Form1 .. Form6 and ZoomForm, then
// applies the parts of the settings that live in the dialogs and the stored
// language.
void CreateWindows();

// Deletes the eight windows and releases the field's planes.
void DestroyWindows();

} // namespace Life
