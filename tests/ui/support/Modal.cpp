// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Modal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace JorTest {

bool WhileModal(QWidget *dialog, const std::function<void()> &open,
                const std::function<void()> &inside)
{
    bool cameUp = false;
    bool leftOpen = false;
    // A zero-interval timer fires only from an event loop, so the lambda runs inside the loop that
    // open() starts, while the dialog is shown.
    QTimer::singleShot(0, dialog, [&] {
        cameUp = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        inside();
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->hide();
        }
    });
    open();
    // The result is true only if the dialog was visible and was the active modal widget when the
    // timer fired, and inside() hid it.
    return cameUp && !leftOpen;
}

} // namespace JorTest
