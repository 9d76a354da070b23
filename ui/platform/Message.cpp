// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/Message.h"

#include <QApplication>
#include <QMessageBox>

namespace Life {

namespace {
// Each handler lives in a function-local static built on first use. An empty std::function means
// no handler, so the real box is shown.
std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> h;
    return h;
}
std::function<bool(const QString &)> &questionHandler()
{
    static std::function<bool(const QString &)> h;
    return h;
}
} // namespace

void SetQuestionHandler(std::function<bool(const QString &)> h) { questionHandler() = std::move(h); }

bool AskYesNo(const QString &text)
{
    if (questionHandler())
        return questionHandler()(text);
    // The box is modal over the active window, and any answer other than Yes counts as No.
    QMessageBox box(QMessageBox::Question, ProgramTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

void SetMessageHandler(std::function<void(const QString &)> h) { handler() = std::move(h); }

namespace {
void ShowOkBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // A handler receives only the text, not the icon or the title.
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
} // namespace

// Despite the question icon the box has only OK, so it returns no answer.
void ShowClassicMessage(const QString &text) { ShowOkBox(QMessageBox::Question, QStringLiteral("Confirm"), text); }

void ShowMessage(const QString &text) { ShowOkBox(QMessageBox::Warning, ProgramTitle(), text); }

} // namespace Life
