#include "ui/platform/Message.h"

#include <QApplication>
#include <QMessageBox>

namespace Life {

namespace {
std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> h;
    return h;
}
} // namespace

void SetMessageHandler(std::function<void(const QString &)> h) { handler() = std::move(h); }

void ShowConfirmMessage(const QString &text)
{
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace Life
