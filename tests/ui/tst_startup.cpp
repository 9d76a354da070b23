// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the splash window, the eight windows made in their order, the
// program folder, and the guard that is clear once the windows exist.
#include "ui/mainwindow/Layout.h"
#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/Custom.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/dialogs/About.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "ui/dialogs/Zast.h"
#include "support/Program.h"

#include <QApplication>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void splashWindow();
    void eightWindowsInTheirOrder();
    void programFolderAndGuard();
};

void TestStartup::splashWindow()
{
    TZastavka splash;
    QCOMPARE(splash.size(), QSize(302, 197));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(splash.pos(), QPoint((1024 - 302) / 2, (768 - 197) / 2));
    // Our own picture fills it: not the black it is filled with beneath.
    const QImage shown = splash.grab().toImage();
    QCOMPARE(shown.size(), QSize(302, 197));
    int coloured = 0;
    for (int x = 0; x < 302; x += 7)
        coloured += (shown.pixel(x, 98) & 0xFFFFFF) != 0;
    QVERIFY(coloured > 5);
    // No event handlers: a click does not take it away.
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(150, 100));
    QVERIFY(splash.isVisible());
}

void TestStartup::eightWindowsInTheirOrder()
{
    JorTest::StartProgram();
    QList<QObject *> made = {Life::MainForm, Life::Form1, Life::Form2, Life::Form3,
                             Life::Form4,    Life::Form5, Life::Form6, Life::ZoomForm};
    for (QObject *w : made)
        QVERIFY(w);
    QVERIFY(qobject_cast<TForm1 *>(Life::Form1) && qobject_cast<TZoomForm *>(Life::ZoomForm));
    // Children keep the order they were made in: the dialogs follow the main
    // window's own parts in the table's order.
    QList<QObject *> dialogs;
    for (QObject *child : Life::MainForm->children())
        if (made.contains(child))
            dialogs << child;
    QCOMPARE(dialogs, made.mid(1));
    for (QObject *w : made)
        QVERIFY(!static_cast<QWidget *>(w)->isVisible());

    JorTest::StopProgram();
    QVERIFY(!Life::MainForm && !Life::Form1 && !Life::Form6 && !Life::ZoomForm);
}

void TestStartup::programFolderAndGuard()
{
    JorTest::Program &program = JorTest::StartProgram();
    QCOMPARE(Life::ProgramFiles.ExeDir, program.exeDir);
    QVERIFY(Life::ProgramFiles.ExeDir.endsWith(QLatin1Char('/')));
    QVERIFY(!Life::Shell.ResizeGuard);
    JorTest::StopProgram();

    // Without the test's folder it is the executable's.
    Life::ProgramFiles.ExeDirOverride.clear();
    Life::Shell.SkipStartupWait = true;
    Life::CreateWindows();
    QCOMPARE(Life::ProgramFiles.ExeDir, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    Life::DestroyWindows();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
