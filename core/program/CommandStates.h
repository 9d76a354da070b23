// SPDX-License-Identifier: GPL-3.0-or-later
// Availability of the commands as a function: from what has just happened
// and the situation it leaves to the enabled state of every command group.
// The main window applies the result to the buttons and to the items of both
// languages (ui/mainwindow/Commands.h); nothing here knows a widget.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Life {

// What has happened, as far as the commands go. An event may leave a group
// as it was (Start leaves the save commands, Clear leaves Exit, ...); its
// items are then not touched.
enum class TCommandEvent {
    Created,              // the window is made: an empty field, stopped
    Start,                // the run begins
    Stop,                 // the Stop command
    Cleared,              // Clear, New, the go-to loop's died field, field options OK
    FieldOptionsApplied,  // field options Apply: as Cleared, the save commands kept
    AllDead,              // the all-dead end of a run or of Next
    Static,               // the static end of a run, of Next or of the go-to loop
    FieldEdited,          // a press on the field or Delete, outside a run
    PatternPlaced,        // a standard configuration placed
    FieldLoaded,          // a field file or text pattern opened, a snapshot pasted
    EditModeChosen,       // one of the four edit mode commands
    HistoryChanged,       // a step recorded, undone or redone, or a run begun or ended
    UniverseChosen,       // the universe or the classic field chosen, or the view moved
};
inline constexpr int CommandEventCount = int(TCommandEvent::UniverseChosen) + 1;

// The groups of commands that are enabled and disabled together. A command
// outside every group (New, Open, the colours, ...) is never disabled.
enum class TCommandGroup {
    None,
    Start,
    Stop,
    Clear,
    View,         // the View menus: their toggles empty the field, so the inverse of Clear
    Custom,
    Next,
    Exit,
    Saving,
    MainMenus,    // the top-level Game, Options and Help menus: never disabled
    DrawingMode,  // each mode's item is off while its mode is on
    DotMode,
    EraseMode,
    MarkingMode,
    Delete,       // only in the marking mode
    Undo,         // a step that way, and no run going on
    Redo,
    Back,         // an earlier generation kept, and no run going on
    UniverseView, // zoom, fit and middle: only while a universe is shown
    Universe,     // choosing the universe: not during a run
};
inline constexpr std::size_t CommandGroupCount = std::size_t(TCommandGroup::Universe) + 1;

// What the states are derived from, besides the event.
struct TCommandSituation {
    bool Running = false;     // the evolution's timer is enabled
    bool FieldEmpty = true;   // no live cell, margins included
    std::int32_t EditMode = 1;
    bool CanUndo = false;
    bool CanRedo = false;
    bool CanBack = false;     // an earlier generation is kept
    bool UniverseShown = false; // a universe, not the classic field
};

// The enabled state of each group; an empty entry leaves the group's items
// as they are.
using TCommandStates = std::array<std::optional<bool>, CommandGroupCount>;

TCommandStates DeriveCommandStates(TCommandEvent event, const TCommandSituation &situation);

inline std::optional<bool> StateOf(const TCommandStates &states, TCommandGroup group)
{
    return states[std::size_t(group)];
}

} // namespace Life
