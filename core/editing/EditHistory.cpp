// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/EditHistory.h"

#include <utility>

namespace Life {

std::size_t SnapshotBytes(const FieldSnapshot &snapshot)
{
    // Counts the plane's capacity, not its size, so any reserve the vector keeps counts too;
    // Record and Step shrink planes before pushing them.
    return sizeof(FieldSnapshot) + snapshot.Plane.capacity();
}

void EditHistory::Push(std::deque<FieldSnapshot> &side, FieldSnapshot snapshot)
{
    // bytes_ stays the sum over both deques because every push and pop goes through Push, Pop or
    // Trim.
    bytes_ += SnapshotBytes(snapshot);
    side.push_back(std::move(snapshot));
}

FieldSnapshot EditHistory::Pop(std::deque<FieldSnapshot> &side)
{
    FieldSnapshot s = std::move(side.back());
    side.pop_back();
    bytes_ -= SnapshotBytes(s);
    return s;
}

void EditHistory::Trim()
{
    // The oldest steps go first; the far end of Redo only when Undo is empty.
    while (bytes_ > maxBytes_ && !(undo_.empty() && redo_.empty())) {
        // The front of each deque is the step farthest from the present; a single snapshot over
        // the cap is dropped as well.
        std::deque<FieldSnapshot> &side = undo_.empty() ? redo_ : undo_;
        bytes_ -= SnapshotBytes(side.front());
        side.pop_front();
    }
}

void EditHistory::Record(FieldSnapshot before)
{
    // Popped one by one through Pop, so bytes_ drops with each.
    while (!redo_.empty())
        Pop(redo_);
    before.Plane.shrink_to_fit();
    Push(undo_, std::move(before));
    Trim();
}

std::optional<FieldSnapshot> EditHistory::Step(std::deque<FieldSnapshot> &from, std::deque<FieldSnapshot> &to,
                                               FieldSnapshot current)
{
    if (from.empty())
        return std::nullopt;
    // The step shown leaves the count before current joins it, so Trim judges the new total.
    FieldSnapshot shown = Pop(from);
    current.Plane.shrink_to_fit();
    Push(to, std::move(current));
    Trim();
    return shown;
}

std::optional<FieldSnapshot> EditHistory::Undo(FieldSnapshot current) { return Step(undo_, redo_, std::move(current)); }
std::optional<FieldSnapshot> EditHistory::Redo(FieldSnapshot current) { return Step(redo_, undo_, std::move(current)); }

void EditHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

} // namespace Life
