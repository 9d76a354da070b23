// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Program.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/mainwindow/StatusBar.h"
#include "core/display/DisplayState.h"
#include "core/engine/Planes.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/ShellState.h"
#include "ui/mainwindow/Windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace JorTest {

namespace {
std::unique_ptr<QTemporaryDir> tempDir;
Program current;

// The user's configuration and data folders, where the program also looks
// for Life.Ini and Temp.Sav: one pair for the test process, so that no test
// reads the files of whoever runs it.
const QString &UserFoldersHome()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        return true;
    }();
    Q_UNUSED(set);
    static const QString path = home.path();
    return path;
}

} // namespace

Program &StartProgramIn(const QString &exeDir)
{
    current = Program();
    current.exeDir = exeDir.endsWith(QLatin1Char('/')) ? exeDir : exeDir + QLatin1Char('/');
    Life::ResetProgramState();
    Life::Shell.SkipStartupWait = true;
    Life::ProgramFiles.ExeDirOverride = current.exeDir;
    UserFoldersHome();
    Life::SetMessageHandler([](const QString &text) { current.messages << text; });
    // A question is recorded too, and answered No, unless a test answers it.
    Life::SetQuestionHandler([](const QString &text) {
        current.messages << text;
        return false;
    });
    Life::CreateWindows();
    return current;
}

Program &StartProgram()
{
    tempDir = std::make_unique<QTemporaryDir>();
    return StartProgramIn(tempDir->path());
}

void StopProgram()
{
    Life::DestroyWindows();
    Life::SetMessageHandler({});
    Life::SetQuestionHandler({});
    Life::ResetProgramState();
    tempDir.reset();
}

void ClearUserFolders()
{
    QDir(UserFoldersHome() + QStringLiteral("/config")).removeRecursively();
    QDir(UserFoldersHome() + QStringLiteral("/data")).removeRecursively();
}

void ShowMainWindow()
{
    Life::MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(Life::MainForm));
}

} // namespace JorTest
