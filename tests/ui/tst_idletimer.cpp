// SPDX-License-Identifier: GPL-3.0-or-later
// The evolution's timer: events from the event loop only, never nested in
// the running handler, no earlier than Interval, and alive under modal loops.
#include "ui/widgets/IdleTimer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTest>

class TestIdleTimer : public QObject
{
    Q_OBJECT

private slots:
    void handlerThatPumpsMessagesIsNeverReentered();
    void eventsAreAtLeastIntervalApart();
    void intervalZeroLeavesTheLoopRunning();
    void disablingInsideTheHandlerStopsAtOnce();
    void eventsContinueUnderAModalLoop();
    void deferredActionRunsAfterTheHandlerAndTheRunGoesOn();
    void deferredActionDiesWithTheTimersOwner();
};

namespace {
void spinFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
} // namespace

void TestIdleTimer::handlerThatPumpsMessagesIsNeverReentered()
{
    TIdleTimer timer;
    timer.SetActiveOnly(false);
    timer.SetInterval(0);
    int depth = 0, maxDepth = 0, events = 0;
    timer.OnTimer = [&](QObject *sender, int lag) {
        QCOMPARE(sender, &timer);
        QVERIFY(lag >= 1);
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        ++events;
        spinFor(3); // as the step does: let pending messages run, here for a while
        --depth;
    };
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(events >= 20, 5000);
    timer.SetEnabled(false);
    QCOMPARE(maxDepth, 1);
}

void TestIdleTimer::eventsAreAtLeastIntervalApart()
{
    TIdleTimer timer;
    timer.SetActiveOnly(false);
    timer.SetInterval(40);
    QList<qint64> at;
    QElapsedTimer clock;
    timer.OnTimer = [&](QObject *, int) { at << clock.nsecsElapsed(); };
    clock.start();
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(at.size() >= 5, 5000);
    timer.SetEnabled(false);
    // The first event also waits one interval from enabling. One
    // millisecond of slack for the clock's rounding.
    QVERIFY2(at[0] >= 39'000'000, qPrintable(QString::number(at[0])));
    for (int i = 1; i < at.size(); ++i)
        QVERIFY2(at[i] - at[i - 1] >= 39'000'000, qPrintable(QString::number(at[i] - at[i - 1])));

    // A longer interval set between events applies to the next one.
    at.clear();
    timer.SetInterval(120);
    clock.restart();
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(at.size() >= 2, 5000);
    timer.SetEnabled(false);
    QVERIFY(at[1] - at[0] >= 119'000'000);
}

void TestIdleTimer::intervalZeroLeavesTheLoopRunning()
{
    TIdleTimer timer;
    timer.SetActiveOnly(false);
    timer.SetInterval(0);
    int events = 0;
    timer.OnTimer = [&](QObject *, int) { ++events; };
    bool otherTimerRan = false;
    timer.SetEnabled(true);
    QTimer::singleShot(30, [&] { otherTimerRan = true; });
    QTRY_VERIFY_WITH_TIMEOUT(otherTimerRan, 5000);
    timer.SetEnabled(false);
    QVERIFY(events > 1);
}

void TestIdleTimer::disablingInsideTheHandlerStopsAtOnce()
{
    TIdleTimer timer;
    timer.SetActiveOnly(false);
    timer.SetInterval(0);
    int events = 0;
    bool enabledAfterPump = true;
    timer.OnTimer = [&](QObject *, int) {
        ++events;
        // A Stop handled while the step lets pending messages run.
        QTimer::singleShot(0, [&] { timer.SetEnabled(false); });
        spinFor(20);
        enabledAfterPump = timer.Enabled();
    };
    timer.SetEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(events, 1, 5000);
    spinFor(100);
    QCOMPARE(events, 1);
    QVERIFY(!enabledAfterPump);

    // Switching off and on again inside the handler (the keyboard shift
    // during a run) leaves the run going.
    events = 0;
    timer.OnTimer = [&](QObject *, int) {
        ++events;
        timer.SetEnabled(false);
        timer.SetEnabled(true);
    };
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(events >= 3, 5000);
    timer.SetEnabled(false);
}

void TestIdleTimer::eventsContinueUnderAModalLoop()
{
    TIdleTimer timer;
    timer.SetActiveOnly(false);
    timer.SetInterval(10);
    int events = 0;
    timer.OnTimer = [&](QObject *, int) { ++events; };
    timer.SetEnabled(true);

    QDialog dialog;
    int eventsInDialog = -1;
    QTimer::singleShot(0, [&] {
        const int before = events;
        QTimer::singleShot(200, [&, before] {
            eventsInDialog = events - before;
            dialog.accept();
        });
    });
    dialog.exec();
    timer.SetEnabled(false);
    QVERIFY2(eventsInDialog >= 3, qPrintable(QString::number(eventsInDialog)));
}

void TestIdleTimer::deferredActionRunsAfterTheHandlerAndTheRunGoesOn()
{
    TIdleTimer timer;
    timer.SetActiveOnly(false);
    timer.SetInterval(10);
    int events = 0;
    bool inHandler = false, actionRanInHandler = false, actionRan = false;
    int eventsDuringDialog = -1;
    timer.OnTimer = [&](QObject *, int) {
        inHandler = true;
        ++events;
        if (events == 1)
            // A command, handled while the step pumps messages, opens a dialog.
            timer.OutsideTimerEvent([&] {
                actionRanInHandler = inHandler;
                actionRan = true;
                QEventLoop modal;
                const int before = events;
                QTimer::singleShot(200, [&] {
                    eventsDuringDialog = events - before;
                    modal.quit();
                });
                modal.exec();
            });
        inHandler = false;
    };
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(eventsDuringDialog >= 0, 5000);
    timer.SetEnabled(false);
    QVERIFY(actionRan);
    QVERIFY(!actionRanInHandler);
    QVERIFY2(eventsDuringDialog >= 3, qPrintable(QString::number(eventsDuringDialog)));

    // Outside any event the action runs at once.
    bool now = false;
    timer.OutsideTimerEvent([&] { now = true; });
    QVERIFY(now);
}

void TestIdleTimer::deferredActionDiesWithTheTimersOwner()
{
    // The owner (the main window) goes between the event and the queued
    // action: the action must not run on what is gone.
    auto *owner = new QObject;
    auto *timer = new TIdleTimer(owner);
    timer->SetActiveOnly(false);
    timer->SetInterval(0);
    bool ran = false;
    QPointer<QObject> alive(owner);
    timer->OnTimer = [&](QObject *, int) {
        timer->SetEnabled(false);
        // Posted before the deferred action is queued, so it comes first.
        QMetaObject::invokeMethod(qApp, [owner] { delete owner; }, Qt::QueuedConnection);
        timer->OutsideTimerEvent([&ran] { ran = true; });
    };
    timer->SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
    QTest::qWait(20);
    QVERIFY(!ran);
}

QTEST_MAIN(TestIdleTimer)
#include "tst_idletimer.moc"
