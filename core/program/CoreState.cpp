#include "core/program/CoreState.h"

#include "core/display/DisplayState.h"
#include "core/editing/EditState.h"
#include "core/engine/Planes.h"
#include "core/formats/Settings.h"

namespace Life {

void ResetCoreState()
{
    ResetEngineState();
    Drawing = {};
    Editing = {};
    SettingsRecord = {};
}

} // namespace Life
