// SPDX-License-Identifier: GPL-3.0-or-later
// The evolution's timer: events come from the event loop of the user-interface
// thread (the main loop or the loop of a modal dialog), never while the
// previous event's handler still runs, and at the earliest Interval
// milliseconds after the previous event; Interval 0 means at every pass of
// the loop. A slow handler delays the next event; events never pile up.
//
// Qt has no such timer: a QTimer of interval 0 fires again while its slot
// still spins a local event loop, and a repeating one queues events behind a
// slow handler; the run needs neither.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class TIdleTimer : public QObject
{
    Q_OBJECT

public:
    // Sender is this timer; LagCount is the time since the previous event
    // divided by Interval, at least 1.
    using TimerEvent = std::function<void(QObject *Sender, int LagCount)>;

    explicit TIdleTimer(QObject *parent = nullptr);

    bool Enabled() const { return enabled; }
    // Disabling stops further events at once; setting the value the timer
    // already has changes nothing. Enabling counts Interval from now.
    void SetEnabled(bool on);
    // Runs action with the timer held off; a timer that was running goes on
    // afterwards, counting Interval from then.
    void WhilePaused(const std::function<void()> &action);

    unsigned Interval() const { return interval; }
    // Applies from the next event on, still counted from the previous one.
    void SetInterval(unsigned ms);

    // When true, events come only while this application is the active one.
    void SetActiveOnly(bool value);

    TimerEvent OnTimer;
    // Runs whenever the timer goes from enabled to disabled (a stop, an
    // end, a pause), before SetEnabled returns.
    std::function<void()> OnDisabled;

    // Called when the timer is enabled or disabled, not when WhilePaused
    // holds it off for a moment.
    std::function<void(bool enabled)> OnEnabledChanged;

    // True while OnTimer runs.
    bool InEvent() const { return inEvent; }

    // Runs action now, unless this timer's event is being handled; then it
    // runs from the event loop after that event's handler has returned. A
    // modal dialog that a command opens while the handler lets pending
    // messages run would otherwise hold the handler, and the run, until it
    // closes; opened this way, the run goes on behind it. A deferred action
    // is queued on the timer's owner (the main window), or on the timer
    // without one, and is dropped if that goes first.
    void OutsideTimerEvent(std::function<void()> action);

private:
    void Arm();
    void Fire();
    void ApplicationStateChanged(Qt::ApplicationState state);

    QTimer timer;
    QElapsedTimer sincePrevious;  // since the previous event, or since enabling
    bool enabled = false;
    unsigned interval = 1000;
    bool activeOnly = true;
    bool inEvent = false;
    bool waitingForActive = false;
    bool pausing = false;
    std::vector<std::function<void()>> deferred;  // actions asked for during the event
};
