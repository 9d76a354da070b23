// SPDX-License-Identifier: GPL-3.0-or-later
// The small pictures of the menu items and the control buttons, drawn here
// rather than shipped as files.
#pragma once

#include <QIcon>

namespace Life {

enum class Picture {
    New, Open, Save, DrawingMode, DotMode, EraseMode, MarkingMode,
    Start, Stop, Clear, Custom, Next, Exit, CopyField, PasteField, Help,
    Slower, Faster
};

QIcon CommandPicture(Picture picture);

} // namespace Life
