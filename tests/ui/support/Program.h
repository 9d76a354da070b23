// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the program inside a window test the way main() does, with the
// splash pause skipped, the program folder (Life.Ini, Temp.Sav) in a fresh
// temporary folder, the user's configuration and data folders in one of the
// test process (XDG_CONFIG_HOME, XDG_DATA_HOME) and every message box
// answered by recording its text (a question is answered No).
#pragma once

#include <QString>
#include <QStringList>

class QTemporaryDir;
class TMainForm;

namespace JorTest {

struct Program {
    QString exeDir;          // the temporary program folder, trailing '/'
    QStringList messages;    // texts of the message boxes and questions shown, in order
};

// Creates the eight windows (Life::MainForm etc.) on a fresh program folder
// and returns the record of this run. Call StopProgram before starting again.
// Files placed in `exeDirFiles` of a previous StartProgram's folder are not
// kept; to start with a Life.Ini, use StartProgramIn with a folder of yours.
Program &StartProgram();
Program &StartProgramIn(const QString &exeDir);

// Deletes the windows and puts the shared state back to the start state
// (colours, grid, status texts, generation, rule).
void StopProgram();

// Empties the test process's configuration and data folders.
void ClearUserFolders();

// Shows the main window and waits until it is exposed.
void ShowMainWindow();

} // namespace JorTest
