// SPDX-License-Identifier: GPL-3.0-or-later
// The universe larger than the window: switching the field to one, and an
// opened pattern placed in it.
#include "ui/mainwindow/Life.h"

#include "core/engine/HenselRule.h"
#include "core/formats/PatternText.h"

bool TMainForm::SwitchToUniverse(std::uint32_t, std::uint32_t)
{
    // built with the universe view
    return false;
}

void TMainForm::PlaceOpenedPatternInUniverse(const Life::TextPattern &, const Life::HenselRule &)
{
    // built with the universe view
}
