// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a window manager will draw around a top-level window, asked of
// it before the window is first mapped. Qt learns a window's frame only from
// the window manager's notifications after mapping, too late for a window
// placed on its first showing; an X11 window manager that follows the
// extended window manager hints answers a _NET_REQUEST_FRAME_EXTENTS
// message by setting _NET_FRAME_EXTENTS on the window at once.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace Life {

// The margins of the frame the window manager would give the window as it
// is now (its size hints and decorations included). Makes the window's
// native handle if it has none. None without X11, without a window manager
// that offers the request, or when no answer came within a short wait.
std::optional<QMargins> AskFrameExtents(QWidget *window);

} // namespace Life
