// SPDX-License-Identifier: GPL-3.0-or-later
// Every message box of the program goes through here, so window tests can
// answer it without a modal loop.
#pragma once

#include <QString>
#include <functional>

namespace Life {

// The messages of the classic program (a run's ends, the missing snapshot):
// a modal box of the confirmation kind, question-mark icon, title "Confirm",
// one "OK" button.
void ShowClassicMessage(const QString &text);

// Every other message (a refused file, rule or size, a refused command): a
// warning box titled with the program's name, one "OK" button.
void ShowMessage(const QString &text);

// The title of the boxes of ShowMessage and AskYesNo.
inline QString ProgramTitle() { return QStringLiteral("JOR Life"); }

// A question with "Yes" and "No" buttons, titled with the program's name:
// true for Yes.
bool AskYesNo(const QString &text);
// Tests install a handler that receives the text instead of a box being shown;
// an empty function restores the real box.
void SetMessageHandler(std::function<void(const QString &)> handler);
// The same for questions: the handler's answer is the user's.
void SetQuestionHandler(std::function<bool(const QString &)> handler);

} // namespace Life
