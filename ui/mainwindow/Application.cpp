// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/Application.h"

#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"

#include <new>

bool TLifeApplication::notify(QObject *receiver, QEvent *event)
{
    // A std::bad_alloc thrown by any handler ends only that event: if the main window exists,
    // Timer1 is disabled and the message shown, and false is returned.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        if (Life::MainForm) {
            Life::MainForm->Timer1->SetEnabled(false);
            Life::MainForm->ShowOutOfMemory();
        }
        return false;
    }
}
