// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ShellState.h"

#include "ui/mainwindow/EditSteps.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/program/ProgramState.h"

namespace Life {

TShellState Shell;

void ResetProgramState()
{
    ResetCoreInstances();
    // Assigning {} runs the member initialisers again, so Language returns to 2, ResizeGuard to
    // true and the status texts to English.
    Shell = {};
    ProgramFiles = {};
    Help = {};
    FieldOptions = {};
    Zoom = {};
    PatternTexts = {};
    ClearEditHistory();
}

} // namespace Life
