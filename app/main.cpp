// The program's entry: splash window, the seven windows, the message loop.
// The command line is not read.
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "ui/dialogs/Zast.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("jorlife"));

    // Painted at once: no events are handled until the message loop runs.
    auto *splash = new TZastavka;
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Life::CreateWindows();

    splash->hide();
    delete splash;

    Life::MainForm->show();
    const int result = app.exec();
    Life::DestroyWindows();
    return result;
}
