// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Events.h"

#include <QTest>
#include <QTimer>

namespace JorTest {

// Parented to the watched object, so it is deleted along with it.
EventSeen::EventSeen(QObject *watched, QEvent::Type type) : QObject(watched), type(type)
{
    watched->installEventFilter(this);
}

bool EventSeen::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == type)
        ++count;
    // Returning false passes the event on, so counting never changes how the watched object
    // behaves.
    return false;
}

void LetEventLoopPass(int passes)
{
    for (int i = 0; i < passes; ++i) {
        bool fired = false;
        // A zero-time timer fires only after the event loop has run, and QTRY_VERIFY keeps the
        // loop running until it does.
        QTimer::singleShot(0, [&fired] { fired = true; });
        QTRY_VERIFY(fired);
    }
}

} // namespace JorTest
