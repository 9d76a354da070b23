// Every message box of the program goes through here, so window tests can
// answer it without a modal loop.
#pragma once

#include <QString>
#include <functional>

namespace Life {

// A modal box of the confirmation kind: question-mark icon, title "Confirm",
// one "OK" button.
void ShowConfirmMessage(const QString &text);

// Tests install a handler that receives the text instead of a box being shown;
// an empty function restores the real box.
void SetMessageHandler(std::function<void(const QString &)> handler);

} // namespace Life
