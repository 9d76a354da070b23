// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of the five dialogs and the about box: a title bar without
// minimise, maximise and close buttons. A window manager that draws those
// buttons all the same (openbox does) finds them without effect: its close
// request leaves the dialog open, and a minimised or maximised dialog comes
// back as it was.
#include "ui/dialogs/About.h"
#include "ui/dialogs/Custom.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/Standart.h"
#include "ui/widgets/CreditScroll.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/Modal.h"
#include "support/Program.h"
#include "tests/support/ProgramTest.h"

#include <QDialog>
#include <QTest>
#include <QWindow>

namespace {

QDialog *Dialog(int i)
{
    QDialog *dialogs[] = {Life::Form1, Life::Form2, Life::Form3, Life::Form4, Life::Form5};
    return dialogs[i];
}

} // namespace

class TestDialogFrames : public JorTest::ProgramTest
{
    Q_OBJECT

private slots:

    void titleBarWithoutButtons_data();
    void titleBarWithoutButtons();
    void buttonsAWindowManagerAddsHaveNoEffect_data();
    void buttonsAWindowManagerAddsHaveNoEffect();
    void aboutBoxKeepsScrollingWhenAskedToClose();
};

void TestDialogFrames::titleBarWithoutButtons_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("field options") << 0 << false;
    QTest::newRow("go to generation") << 1 << false;
    QTest::newRow("about") << 2 << false;
    QTest::newRow("standard configurations") << 3 << false;
    QTest::newRow("rules") << 4 << false;
}

void TestDialogFrames::titleBarWithoutButtons()
{
    QFETCH(int, dialog);
    QFETCH(bool, closeBox);
    const Qt::WindowFlags flags = Dialog(dialog)->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), closeBox);
    QCOMPARE(bool(flags & Qt::WindowSystemMenuHint), closeBox);

    // The main window keeps its own: system menu, minimise and close.
    const Qt::WindowFlags main = Life::MainForm->windowFlags();
    QVERIFY(main & Qt::WindowMinimizeButtonHint);
    QVERIFY(main & Qt::WindowCloseButtonHint);
    QVERIFY(!(main & Qt::WindowMaximizeButtonHint));
}

void TestDialogFrames::buttonsAWindowManagerAddsHaveNoEffect_data() { titleBarWithoutButtons_data(); }

void TestDialogFrames::buttonsAWindowManagerAddsHaveNoEffect()
{
    QFETCH(int, dialog);
    QFETCH(bool, closeBox);
    QDialog *d = Dialog(dialog);
    JorTest::ShowMainWindow();
    bool closedByRequest = false;
    const QSize size = d->size();
    QVERIFY(JorTest::WhileModal(
        d, [d] { d->exec(); },
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            // Minimised and maximised, as a window manager's buttons do it.
            // (The offscreen platform reports no state back to the widget;
            // under X the window manager's state reaches it the same way.)
            for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
                d->setWindowState(state);
                QTRY_VERIFY(!(d->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
                QVERIFY(d->isVisible());
                QCOMPARE(d->size(), size);
                QVERIFY(!Life::MainForm->isMinimized());
            }
            // The window manager's close request (its close button, Alt+F4).
            d->windowHandle()->close();
            QCoreApplication::processEvents();
            closedByRequest = !d->isVisible();
            if (d->isVisible())
                d->done(QDialog::Rejected);
        }));
    QCOMPARE(closedByRequest, closeBox);
}

// The about box has no close box and no Cancel button: only "OK" ends it and
// stops the credits.
void TestDialogFrames::aboutBoxKeepsScrollingWhenAskedToClose()
{
    TForm3 *box = Life::Form3;
    JorTest::ShowMainWindow();
    QVERIFY(JorTest::WhileModal(
        box, [] { Life::MainForm->About1Click(); },
        [box] {
            QVERIFY(QTest::qWaitForWindowExposed(box));
            box->windowHandle()->close();
            QCoreApplication::processEvents();
            QVERIFY(box->isVisible());
            QVERIFY(box->SwCreditScroll1->isEnabled());
            box->Button1Click();
        }));
    QVERIFY(!box->SwCreditScroll1->isEnabled());
}

QTEST_MAIN(TestDialogFrames)
#include "tst_dialogframes.moc"
