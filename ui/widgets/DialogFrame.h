// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the program's dialogs share: fixed size, on top of other windows,
// centred on the screen whenever shown; and the placing of top-level windows
// whose frame a window manager tells only after they are shown.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace Life {

// Fixes the client size and gives the window the dialog's frame: a title
// bar without minimise and maximise buttons, and with a close box only when
// withCloseBox. Where a window manager draws such buttons all the same, they
// do nothing: the dialog comes back from being minimised or maximised, and
// without a close box it stays open when the window manager asks it to close.
void SetUpDialogFrame(QWidget *dialog, int clientWidth, int clientHeight, bool withCloseBox);

// A caption in the interface language: the English or the Russian text,
// both written in UTF-8. Each window's SetLanguage sets its captions so.
inline QString Caption(bool english, const char *englishText, const char *russianText)
{
    return QString::fromUtf8(english ? englishText : russianText);
}

// Moves the window so that its frame is centred on the screen, never above
// or left of its top-left corner. On a window's first showing the frame is
// asked of the window manager first (LearnFrameMargins).
void CentreOnScreen(QWidget *window);

// The window's frame margins as the window system last told them, as the
// window kept them from an earlier showing, or as the window manager
// announced them before the window was mapped; none before the window has a
// handle, and none without a window manager.
QMargins FrameMarginsOf(const QWidget *window);

// Puts the window's frame's top-left corner at `at`, also where only the
// window manager's announcement tells the frame (LearnFrameMargins): Qt
// places a window whose frame it does not know by its client area.
void MoveFrameTo(QWidget *window, QPoint at);

// Before a window is first mapped Qt knows no frame for it: this asks the
// window manager for the frame it will draw (a short, bounded wait; nothing
// where there is no X11 window manager that answers), and FrameMarginsOf
// tells the answer from then on until Qt knows the frame itself. Called
// where a window is placed as it is shown; asks once a window.
void LearnFrameMargins(QWidget *window);

// A window manager may frame a window without moving it, and Qt learns the
// frame's size only from the window's next configure notification. Called
// when the window is shown, this runs follow at each exposure of the window
// from then on and a few times over the next second and more.
void FollowFrameArrival(QWidget *window, const std::function<void()> &follow);

// Gives the keyboard back to `main` whenever another of the program's
// windows (a dialog, a message box, the help window) is hidden and leaves
// no window of the program active. A window manager does so itself; without
// one the keyboard would stay with nobody, and the main window's keys would
// do nothing until a click. Lives as long as `main`.
void KeepKeyboardWith(QWidget *main);

// A place the program moved a top-level window to: its frame's top-left
// corner and the frame margins known then. A window manager frames a window
// only after it is shown, so a place asked for before is met only roughly;
// and it may take the position asked for the frame's for the client area's.
struct TPlacement {
    QPoint frameAt;
    QMargins margins;
    // The frame stands at frameAt.
    bool Reached(const QWidget *window) const;
    // The window stands where the program put it, by one of the readings
    // above: nobody has moved it since.
    bool Untouched(const QWidget *window) const;
};

} // namespace Life
