// The frame the program's dialogs share: fixed size, on top of other windows,
// centred on the screen whenever shown.
#pragma once

class QWidget;

namespace Life {

// Fixes the client size and gives the window the dialog's frame; withCloseBox
// false leaves the title bar without border icons.
void SetUpDialogFrame(QWidget *dialog, int clientWidth, int clientHeight, bool withCloseBox);

// Moves the window so that its frame is centred on the screen, never above
// or left of its top-left corner.
void CentreOnScreen(QWidget *window);

} // namespace Life
