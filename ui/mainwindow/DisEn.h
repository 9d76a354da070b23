// Availability of the commands. UpdateCommands derives the enabled state of
// every command from what has just happened and the situation it leaves;
// handlers say which event it was and set no item themselves. Each group is
// written as by the group routines below: its button and the items of both
// languages together, whichever menus are installed.
#pragma once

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
};

// Sets the enabled state of the commands for the event, from the run state
// (the timer), the field's emptiness, the edit mode and the edit history
// (Undo and Redo follow it after every event, off while a run goes on). A new command's state
// belongs here, derived from the situation it depends on.
void UpdateCommands(TCommandEvent event);

void DisableStart();
void EnableStart();
void DisableStop();
void EnableStop();
// The View menus are the inverse of the Clear group.
void DisableClear();
void EnableClear();
void DisableCustom();
void EnableCustom();
void DisableNext();
void EnableNext();
void DisableExit();
void EnableExit();
void DisableSaving();
void EnableSaving();
// The English top-level menus Game, Options and Help.
void EnableMainMenus();

} // namespace Life
