// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of its own choosing: the speed, the interface
// language, the two view toggles, field options' size choice and the rules
// dialog's rows. Handlers
// change these values and call TMainForm::ShowViewState, which puts them on every check mark, menu set,
// button and dialog; nothing reads them back from a widget (the dialogs hand
// their changes back through signals). One instance per main window
// (private to TMainForm, read through View()); assigning {} to it gives the
// state at start.
#pragma once

#include "core/engine/Rule.h"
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
    // Two rule values with two meanings. The rule in force is the field's
    // own (TMainForm::ShownUniverse().Rule()), and nothing else holds it.
    // OwnRule is the last rule of one's own composed: what the rules
    // dialog's rows show, Conway mode included, and what Life.Ini stores as
    // their counts. Choosing Conway's rule in the dialog leaves it as it
    // was, so the user finds their own rule again, and a Cancel leaves it
    // too; the dialog's OK, a rule read from a file or a paste, Rule as text
    // and Default set it. Its OwnRules flag is not read.
    TRule OwnRule;
};

} // namespace Life
