// SPDX-License-Identifier: GPL-3.0-or-later
// The screen size the program lays itself out against. Window tests may
// override it; otherwise it is the primary screen's full size.
#pragma once

#include <QRect>
#include <QSize>

namespace Life {

QSize ScreenSize();
// The part of that screen that windows may take (without panels the desktop
// keeps for itself); with the override, the whole overriding size at 0, 0.
QRect ScreenArea();
void SetScreenSizeOverride(QSize size); // an invalid size removes the override

// The screen height the program leaves below its main window and its field
// sizes, for a taskbar.
inline constexpr int TaskbarAllowance = 25;

} // namespace Life
