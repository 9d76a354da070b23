// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the command line, the splash window, the eight
// windows, the message loop.
#include "ui/mainwindow/Application.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "ui/dialogs/Zast.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char *const Usage =
    "usage: jorlife [OPTION] [FILE]\n"
    "Starts JOR Life, a Game of Life. With FILE, opens it as File > Open does: a\n"
    "field file (.lif) or a pattern in RLE, plaintext (.cells), Life 1.05 or 1.06.\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "Qt's own options (-platform, -style, ...) are taken as well.\n";

// Qt's own options: those that take the next argument as their value, and
// those that stand alone. Qt also takes them with two dashes, and the style
// options as "-style=NAME".
const char *const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "title",
    "icon", "name", "style", "stylesheet", "dialogs", "fontengine"};
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

enum class Command { Run, Help, Version, Fail };

// The command line, read before the application is made so that every answer
// and every error comes without a display: Qt would otherwise end a program
// that has none before any of it is read. Qt's options are passed over (Qt
// takes them later); the one file named is absolute in `file`.
Command ReadCommandLine(int argc, char *argv[], QString &file)
{
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (!optionsEnd && a == "--") {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && a.startsWith('-') && a.size() > 1) {
            if (a == "-h" || a == "--help")
                return Command::Help;
            if (a == "-v" || a == "--version")
                return Command::Version;
            const QByteArray name = a.mid(a.startsWith("--") ? 2 : 1);
            const qsizetype equals = name.indexOf('=');
            const QByteArray key = equals < 0 ? name : name.left(equals);
            if (std::any_of(std::begin(QtFlags), std::end(QtFlags), [&](const char *f) { return name == f; })
                || key == "qmljsdebugger")
                continue;
            if (std::any_of(std::begin(QtOptionsWithValue), std::end(QtOptionsWithValue),
                            [&](const char *o) { return key == o; })) {
                if (key == name)
                    ++i; // the value
                continue;
            }
            std::fprintf(stderr, "jorlife: unknown option '%s' (see --help)\n", a.constData());
            return Command::Fail;
        }
        if (!file.isEmpty()) {
            std::fputs("jorlife: opens one file at a time (see --help)\n", stderr);
            return Command::Fail;
        }
        file = QFileInfo(QString::fromLocal8Bit(a)).absoluteFilePath();
    }
    return Command::Run;
}

} // namespace

int main(int argc, char *argv[])
{
    QString file;
    switch (ReadCommandLine(argc, argv, file)) {
    case Command::Help:
        std::fputs(Usage, stdout);
        return 0;
    case Command::Version:
        std::printf("jorlife %s\n", JORLIFE_VERSION);
        return 0;
    case Command::Fail:
        return 2;
    case Command::Run:
        break;
    }
    TLifeApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.jorlife.jorlife"));

    // Painted at once: no events are handled until the message loop runs.
    auto *splash = new TZastavka;
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Life::CreateWindows();

    splash->hide();
    delete splash;

    Life::MainForm->show();
    // Once the loop runs, so that a message about the file has the window
    // under it and the program goes on after it.
    if (!file.isEmpty())
        QTimer::singleShot(0, Life::MainForm, [file] { Life::MainForm->OpenFile(file); });
    const int result = app.exec();
    Life::DestroyWindows();
    return result;
}
