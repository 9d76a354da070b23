// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands as one table: each row is one command with the
// design names of its English and Russian items, both captions, its picture,
// keys, handlers, check mark and availability group. The table builds both
// menu sets and both popup menus, connects them, and is what the command
// states and the view state are shown through (TMainForm::ShowCommandStates,
// TMainForm::ShowViewState).
#pragma once

#include "core/program/CommandStates.h"
#include "ui/mainwindow/MainFormPictures.h"
#include "ui/mainwindow/ViewState.h"

#include <optional>
#include <span>

class QAction;
class QMenu;
class QPushButton;
class TMainForm;

namespace Life {

enum class TCommandKeys {
    None, Undo, Redo, Copy, Paste, PatternInfo, StartStop, Next, Delete, Back,
    RotateClockwise, RotateAnticlockwise, FlipLeftRight, FlipUpDown, ZoomIn, ZoomOut, FitPattern, Middle,
    Faster, Slower, Identify
};

struct TCommandRow {
    using Item = QAction *TMainForm::*;
    using Menu = QMenu *TMainForm::*;
    using Handler = void (TMainForm::*)();

    // 0 for an entry of the menu bar or of a popup menu, one more for each
    // submenu level below it.
    int Level;
    Item English;
    Item Russian;
    const char *EnglishCaption;  // UTF-8, "&" marking the mnemonic
    const char *RussianCaption;
    Handler EnglishHandler = nullptr;  // the Russian item's twin, or the same
    Handler RussianHandler = nullptr;
    TCommandGroup Group = TCommandGroup::None;
    std::optional<Picture> Icon;
    TCommandKeys Keys = TCommandKeys::None;
    // A check mark, shown from the view state.
    bool (*Checked)(const TViewState &) = nullptr;
    // A submenu's own menus; null for an item.
    Menu EnglishMenu = nullptr;
    Menu RussianMenu = nullptr;
    bool Separator = false;
    bool Hidden = false;
    // Commands the program has added to the design's menus.
    bool Added = false;
};

// The rows of the main menus and of the popup menus, in menu order.
std::span<const TCommandRow> MainMenuCommands();
std::span<const TCommandRow> PopupMenuCommands();

// The control strip's command buttons.
struct TButtonRow {
    QPushButton *TMainForm::*Button;
    TCommandRow::Handler Handler;
    TCommandGroup Group;
};
std::span<const TButtonRow> ButtonCommands();

} // namespace Life
