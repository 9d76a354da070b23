// The program's entry: the command line, the splash window, the eight
// windows, the message loop.
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "ui/dialogs/Zast.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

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

// Answered before the application is made, so that they work without a
// display. Returns true when the program is to end at once.
bool AnswerInfoOptions(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
            std::fputs(Usage, stdout);
            return true;
        }
        if (std::strcmp(a, "-v") == 0 || std::strcmp(a, "--version") == 0) {
            std::printf("jorlife %s\n", JORLIFE_VERSION);
            return true;
        }
    }
    return false;
}

// The file to open, from what is left once Qt has taken its own options;
// false after a message on standard error when the line makes no sense.
bool FileToOpen(const QStringList &args, QString &file)
{
    bool optionsEnd = false;
    for (const QString &a : args) {
        if (!optionsEnd && a == QStringLiteral("--")) {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            std::fprintf(stderr, "jorlife: unknown option '%s' (see --help)\n", qPrintable(a));
            return false;
        }
        if (!file.isEmpty()) {
            std::fputs("jorlife: opens one file at a time (see --help)\n", stderr);
            return false;
        }
        file = QFileInfo(a).absoluteFilePath();
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (AnswerInfoOptions(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.jorlife.jorlife"));
    QString file;
    if (!FileToOpen(QCoreApplication::arguments().mid(1), file))
        return 2;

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
