// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program/ProgramState.h"

namespace Life {

TLifeField Engine;
TDisplayState Drawing;
TEditingState Editing;
TSettingsRecord SettingsRecord;
TUniverseState Universe;

void ResetCoreInstances()
{
    // Each instance is assigned a value-initialised object, so nothing a test or an earlier run
    // set stays behind.
    Engine = {};
    Drawing = {};
    Editing = {};
    SettingsRecord = {};
    Universe = {};
}

} // namespace Life
