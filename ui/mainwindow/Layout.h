// SPDX-License-Identifier: GPL-3.0-or-later
// Size and layout of the main window (Life::MainForm): the guard that keeps
// its size under the program's control, the places of the control strip and
// the widths of the status bar panels.
#pragma once

#include "ui/mainwindow/ShellState.h"

namespace Life {

// Every resize: the window's top and left edges to 0 when it nearly fills
// the screen, Bevel1 around the strip, the strip's controls at their resize
// columns.
void LayoutControlPanel();
// The height of Bevel1 for the window's outer height and the status bar
// being shown or hidden.
int BevelHeight();
// Once after the start size was given: the strip's creation columns.
void PlaceControlsAtCreation();
// The status panels from the window's outer width: the four, and the
// population's while the control strip is hidden.
void SetStatusPanelWidths();

} // namespace Life
