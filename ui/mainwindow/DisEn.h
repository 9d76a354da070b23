// Availability of the commands. Each routine sets one command group, button
// and the items of both languages together, whichever menus are installed.
#pragma once

namespace Life {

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

// The state of an empty, stopped field.
void SetEmptyStoppedState();
// The state of a stopped field with live cells (after Stop or a static end):
// Start, Clear, Custom, Next and Exit on, Stop off.
void SetLiveStoppedState();
// Start, Clear, Custom, Next and Saving on: the field has just been given live
// cells while stopped (a press, a placed pattern, an opened file).
void EnableLiveFieldCommands();

// ---- The edit history's commands, apart from the groups above: Undo and
// Redo in both menus and both popups, each on when there is a step that way
// and no run goes on.
void SetHistoryCommands();

} // namespace Life
