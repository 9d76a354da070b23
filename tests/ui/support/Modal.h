// SPDX-License-Identifier: GPL-3.0-or-later
// Driving a modal dialog from a window test: the dialog's exec() runs its own
// event loop, so the test acts from inside it.
#pragma once

#include <functional>

class QWidget;

namespace JorTest {

// Calls open(), which is expected to show `dialog` modally; once the dialog
// is up, runs inside(), which should close it. Returns whether the dialog
// came up and was closed by inside(); a dialog left open is hidden so that
// the test goes on, and counts as a failure.
bool WhileModal(QWidget *dialog, const std::function<void()> &open,
                const std::function<void()> &inside);

} // namespace JorTest
