/*
 * Puts the engine, display, editing and settings globals back to their default-constructed values
 * in one call; the engine global is defined here.
 */
#include "core/program/CoreState.h"

#include "core/display/DisplayState.h"
#include "core/editing/EditState.h"
#include "core/engine/LifeField.h"
#include "core/formats/Settings.h"

namespace Life {

TLifeField Engine;

void ResetCoreState()
{
    Engine = {};
    Drawing = {};
    Editing = {};
    SettingsRecord = {};
}

} // namespace Life
