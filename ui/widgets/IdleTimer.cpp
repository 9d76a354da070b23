#include "ui/widgets/IdleTimer.h"

#include <QGuiApplication>

#include <algorithm>

int TIdleTimer::EventDepth = 0;
std::vector<std::function<void()>> TIdleTimer::Deferred;

TIdleTimer::TIdleTimer(QObject *parent) : QObject(parent)
{
    // The coarse kind may fire several percent early; the program promises
    // at least Interval between generations.
    FTimer.setTimerType(Qt::PreciseTimer);
    // One shot per event, armed again only after the handler has returned:
    // no event can be due while the handler runs, whatever loop it spins.
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TIdleTimer::Fire);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &TIdleTimer::ApplicationStateChanged);
    FSincePrevious.start();
}

void TIdleTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    FWaitingForActive = false;
    if (!enabled) {
        FTimer.stop();
        if (OnDisabled)
            OnDisabled();
    } else {
        FSincePrevious.restart();
        if (!FInEvent)
            Arm();
    }
    if (OnEnabledChanged && !FPausing)
        OnEnabledChanged(enabled);
}

void TIdleTimer::SetInterval(unsigned interval)
{
    if (interval == FInterval)
        return;
    FInterval = interval;
    // A pending countdown is measured again against the new interval.
    if (FTimer.isActive())
        Arm();
}

void TIdleTimer::SetActiveOnly(bool activeOnly)
{
    FActiveOnly = activeOnly;
    if (!activeOnly && FWaitingForActive && FEnabled && !FInEvent) {
        FWaitingForActive = false;
        Arm();
    }
}

void TIdleTimer::Arm()
{
    const qint64 remaining = std::max<qint64>(0, qint64(FInterval) - FSincePrevious.elapsed());
    FTimer.start(int(std::min<qint64>(remaining, INT32_MAX)));
}

void TIdleTimer::Fire()
{
    if (!FEnabled)
        return;
    if (FActiveOnly && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        FWaitingForActive = true;
        return;
    }
    const qint64 elapsed = FSincePrevious.restart();
    const int lagCount =
        FInterval == 0 ? 1 : int(std::clamp<qint64>(elapsed / FInterval, 1, INT32_MAX));

    FInEvent = true;
    ++EventDepth;
    if (OnTimer)
        OnTimer(this, lagCount);
    --EventDepth;
    FInEvent = false;

    if (FEnabled)
        Arm();
    if (EventDepth == 0 && !Deferred.empty()) {
        std::vector<std::function<void()>> actions;
        actions.swap(Deferred);
        for (auto &action : actions)
            QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
    }
}

void TIdleTimer::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && FWaitingForActive && FEnabled && !FInEvent) {
        FWaitingForActive = false;
        Arm();
    }
}

void TIdleTimer::WhilePaused(const std::function<void()> &action)
{
    const bool running = FEnabled;
    FPausing = true;
    if (running)
        SetEnabled(false);
    FPausing = false;
    action();
    FPausing = true;
    if (running)
        SetEnabled(true);
    FPausing = false;
}

void TIdleTimer::OutsideTimerEvent(std::function<void()> action)
{
    if (EventDepth > 0)
        Deferred.push_back(std::move(action));
    else
        action();
}
