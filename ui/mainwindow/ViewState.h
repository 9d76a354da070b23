// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of its own choosing: the speed, the interface
// language, the two view toggles and field options' size choice. Handlers
// change these values and call TMainForm::ShowViewState, which puts them on every check mark, menu set,
// button and dialog; nothing reads them back from a widget (the dialogs hand
// their changes back through signals). One instance per main window
// (private to TMainForm, read through View()); assigning {} to it gives the
// state at start.
#pragma once

#include "ui/mainwindow/RunControl.h"

namespace Life {

struct TViewState {
    int SpeedLevel = MediumSpeed;  // 0 Fastest .. 4 Slowest
    bool English = true;           // the interface language: which menu set is installed
    bool StatusBarShown = true;
    bool ButtonsShown = true;
    // Field options' size choice: 1 full window, 2 three quarters of the
    // screen, 3 500 x 400, 4 the size of its up-downs.
    int SizeChoice = 1;
};

} // namespace Life
