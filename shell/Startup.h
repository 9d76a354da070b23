// The start and end of the program's windows, shared by main() and by the
// window tests, which start the program the same way with the wait skipped
// and the program folder pointed at a folder of their own.
#pragma once

#include <QString>

namespace Life {

// The folder of the program's executable, with a trailing separator; set by
// FormCreate. Life.Ini, Temp.Sav and the help files are looked for there.
extern QString ExeDir;

// Window tests: leave out the pause on the splash window, and take this
// folder (with trailing separator) instead of the executable's.
extern bool SkipStartupWait;
extern QString ExeDirOverride;

// Makes the pictures built into the program (splash, icon) available; the
// windows that show them call it.
void LoadResources();

// The pause during which the splash window stays on the screen.
void StartupWait();

// Clears ResizeGuard, sets the application title, creates the seven windows
// in their order into Life::MainForm, Form1 .. Form5 and ZoomForm, then
// applies the parts of the settings that live in the dialogs and the stored
// language.
void CreateWindows();

// Deletes the seven windows and releases the field's planes.
void DestroyWindows();

} // namespace Life
