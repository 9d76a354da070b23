// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/IdleTimer.h"

#include <QGuiApplication>

#include <algorithm>

TIdleTimer::TIdleTimer(QObject *parent) : QObject(parent)
{
    // The coarse kind may fire several percent early; the program promises
    // at least Interval between generations.
    timer.setTimerType(Qt::PreciseTimer);
    // One shot per event, armed again only after the handler has returned:
    // no event can be due while the handler runs, whatever loop it spins.
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &TIdleTimer::Fire);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &TIdleTimer::ApplicationStateChanged);
    // Started here so elapsed() is valid even if Arm runs before the first enabling.
    sincePrevious.start();
}

void TIdleTimer::SetEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    // Any wait for activation is dropped; enabling arms at once, and Fire checks the application
    // state again.
    waitingForActive = false;
    if (!on) {
        timer.stop();
        if (OnDisabled)
            OnDisabled();
    } else {
        sincePrevious.restart();
        // Arming inside the handler could let a timeout arrive while it still runs; Fire arms
        // after OnTimer returns instead.
        if (!inEvent)
            Arm();
    }
    // WhilePaused sets pausing, so its brief stop and restart are not reported.
    if (OnEnabledChanged && !pausing)
        OnEnabledChanged(on);
}

void TIdleTimer::SetInterval(unsigned ms)
{
    if (ms == interval)
        return;
    interval = ms;
    // A pending countdown is measured again against the new interval.
    if (timer.isActive())
        Arm();
}

void TIdleTimer::SetActiveOnly(bool value)
{
    activeOnly = value;
    if (!value && waitingForActive && enabled && !inEvent) {
        waitingForActive = false;
        Arm();
    }
}

void TIdleTimer::Arm()
{
    // Counts from the previous event: interval 1000 with 300 ms gone starts a 700 ms countdown;
    // with 1200 ms gone it gives 0, firing at the next pass of the loop.
    const qint64 remaining = std::max<qint64>(0, qint64(interval) - sincePrevious.elapsed());
    timer.start(int(std::min<qint64>(remaining, INT32_MAX)));
}

void TIdleTimer::Fire()
{
    if (!enabled)
        return;
    // The timer is left unarmed; a change to the active state or SetActiveOnly(false) arms it, and
    // sincePrevious keeps running so LagCount covers the wait.
    if (activeOnly && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        waitingForActive = true;
        return;
    }
    const qint64 elapsed = sincePrevious.restart();
    // For example interval 100 and 350 ms elapsed give 3; a shorter gap still counts as 1.
    const int lagCount =
        interval == 0 ? 1 : int(std::clamp<qint64>(elapsed / interval, 1, INT32_MAX));

    inEvent = true;
    if (OnTimer)
        OnTimer(this, lagCount);
    inEvent = false;

    if (enabled)
        Arm();
    if (!deferred.empty()) {
        std::vector<std::function<void()>> actions;
        // Swapped out first, so actions asked for later start a fresh list; the queued calls run
        // once this event returns to the loop.
        actions.swap(deferred);
        QObject *owner = parent() ? parent() : this;
        for (auto &action : actions)
            QMetaObject::invokeMethod(owner, std::move(action), Qt::QueuedConnection);
    }
}

void TIdleTimer::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && waitingForActive && enabled && !inEvent) {
        waitingForActive = false;
        Arm();
    }
}

void TIdleTimer::WhilePaused(const std::function<void()> &action)
{
    const bool running = enabled;
    pausing = true;
    if (running)
        SetEnabled(false);
    pausing = false;
    action();
    pausing = true;
    if (running)
        SetEnabled(true);
    pausing = false;
}

void TIdleTimer::OutsideTimerEvent(std::function<void()> action)
{
    if (inEvent)
        deferred.push_back(std::move(action));
    else
        action();
}
