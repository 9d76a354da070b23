// SPDX-License-Identifier: GPL-3.0-or-later
// The edit history behind Undo and Redo. Each step keeps the field as it was
// before one change: the layout a field file stores (view toggles, window
// size, cell size, size choice), the universe, the whole plane with its
// margins, and the generation counter. Undo hands back the field before the latest step and
// keeps the present one for Redo. Plain C++ only.
#pragma once

#include "core/display/UniverseView.h"
#include "core/formats/FieldFile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace Life {

struct FieldSnapshot {
    FieldFileHeader Layout;
    TUniverseSetting Universe;   // the universe the plane is of, or the classic field
    std::vector<std::uint8_t> Plane;
    std::int32_t Generation = 1;
    bool operator==(const FieldSnapshot &) const = default;
};

// What a snapshot costs in memory, its bookkeeping included.
std::size_t SnapshotBytes(const FieldSnapshot &snapshot);

class EditHistory
{
public:
    // The cap on everything the history holds, both ways. A plane of a whole
    // 5K screen at the smallest cell size is under 640 KB, so at least 100
    // steps always fit.
    static constexpr std::size_t DefaultMaxBytes = std::size_t(64) << 20;

    explicit EditHistory(std::size_t maxBytes = DefaultMaxBytes) : maxBytes_(maxBytes) {}

    // A change has been made; `before` is the field as it was. What Redo
    // could bring back is forgotten, and the oldest steps go while the
    // history holds more than its cap.
    void Record(FieldSnapshot before);
    // The field to show for Undo (or Redo); `current` is kept for the way
    // back. Empty, and `current` dropped, when there is no step that way.
    std::optional<FieldSnapshot> Undo(FieldSnapshot current);
    std::optional<FieldSnapshot> Redo(FieldSnapshot current);
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoSteps() const { return undo_.size(); }
    std::size_t RedoSteps() const { return redo_.size(); }
    std::size_t Bytes() const { return bytes_; }
    // The cap, lowered while Back keeps generations; the oldest steps go
    // at once when the history holds more.
    void SetMaxBytes(std::size_t maxBytes)
    {
        maxBytes_ = maxBytes;
        Trim();
    }

private:
    void Push(std::deque<FieldSnapshot> &side, FieldSnapshot snapshot);
    FieldSnapshot Pop(std::deque<FieldSnapshot> &side);
    std::optional<FieldSnapshot> Step(std::deque<FieldSnapshot> &from, std::deque<FieldSnapshot> &to,
                                      FieldSnapshot current);
    void Trim();

    // The back of each is the step nearest the present.
    std::deque<FieldSnapshot> undo_, redo_;
    std::size_t bytes_ = 0;
    std::size_t maxBytes_;
};

} // namespace Life
