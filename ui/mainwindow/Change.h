// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the whole interface between English and Russian: the menus, the
// status texts, the control strip, every dialog, the about box and the zoom
// window.
#pragma once

#include "ui/mainwindow/ShellState.h"

#include <cstdint>

namespace Life {

// Both expect all eight windows to exist and the field to be set up.
void SwitchToRussian();
void SwitchToEnglish();

} // namespace Life
