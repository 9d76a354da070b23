// SPDX-License-Identifier: GPL-3.0-or-later
// The QtTest fixture of the window tests that need nothing but the program:
// it is started before each test function (and its main window shown, when
// the test class asks for that) and stopped after it. A test class derives
// from it instead of QObject and leaves init and cleanup out; `program` is
// the record of the run going on.
#pragma once

#include "support/Program.h"

#include <QObject>

namespace JorTest {

class ProgramTest : public QObject
{
    Q_OBJECT
protected:
    explicit ProgramTest(bool showMainWindow = false) : showMainWindow(showMainWindow) {}
    Program *program = nullptr;

private slots:
    void init()
    {
        program = &StartProgram();
        if (showMainWindow)
            ShowMainWindow();
    }
    void cleanup()
    {
        StopProgram();
        program = nullptr;
    }

private:
    const bool showMainWindow;
};

} // namespace JorTest
