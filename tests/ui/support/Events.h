// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for what would have happened instead of waiting a fixed time.
#pragma once

#include <QEvent>
#include <QObject>

namespace JorTest {

// Watches one object for one kind of event from its construction on.
class EventSeen : public QObject
{
public:
    EventSeen(QObject *watched, QEvent::Type type);
    bool seen() const { return count > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type type;
    int count = 0;
};

// Returns after the event loop has passed `passes` times through the point
// where zero-interval timers fire, which is where a timer of interval 0
// would have fired once each.
void LetEventLoopPass(int passes);

} // namespace JorTest
