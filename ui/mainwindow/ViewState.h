// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of its own choosing: the speed, the interface
// language, the two view toggles, field options' size choice and the rules
// dialog's rows. Handlers change these values and call
// TMainForm::ShowViewState, which puts them on every check mark, menu set,
// button and dialog; nothing reads them back from a widget (the dialogs hand
// their changes back through signals). One instance per main window
// (private to TMainForm, read through View()); assigning {} to it gives the
// state at start.
#pragma once

#include "core/engine/ConwayRule.h"
#include "core/engine/HenselRule.h"
#include "ui/mainwindow/RunControl.h"

#include <cstdint>
#include <optional>

namespace Life {

struct TViewState {
    int SpeedLevel = MediumSpeed;  // 0 Fastest .. 4 Slowest
    bool English = true;           // the interface language: which menu set is installed
    bool StatusBarShown = true;
    bool ButtonsShown = true;
    // Field options' size choice: 1 full window, 2 three quarters of the
    // screen, 3 500 x 400, 4 the size of its up-downs.
    int SizeChoice = 1;
    // The rules dialog's rows: the counts whose buttons are down (bit i,
    // count i) and the rule with letters they stand for, if any. They are
    // not the engine's rule: Conway's rule leaves them as they were, and a
    // Cancel puts back the rows but not the rule. The rule mode is the
    // engine's own (Engine.OwnRules).
    std::uint16_t SurviveRow = ConwaySurvive;
    std::uint16_t BirthRow = ConwayBirth;
    std::optional<HenselRule> RowLetterRule;
};

} // namespace Life
