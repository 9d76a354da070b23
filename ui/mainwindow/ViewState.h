// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of its own choosing: the speed, the interface
// language and the two view toggles. Handlers change these values and call
// TMainForm::ShowViewState, which puts them on every check mark, menu set
// and button; nothing reads them back from a widget. One instance per main
// window (private to TMainForm, read through View()); assigning {} to it
// gives the state at start.
#pragma once

#include "ui/mainwindow/RunControl.h"

namespace Life {

struct TViewState {
    int SpeedLevel = MediumSpeed;  // 0 Fastest .. 4 Slowest
    bool English = true;           // the interface language: which menu set is installed
    bool StatusBarShown = true;
    bool ButtonsShown = true;
};

} // namespace Life
