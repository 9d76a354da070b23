#include "ui/widgets/DialogFrame.h"

#include "ui/platform/Screen.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Life {

void SetUpDialogFrame(QWidget *dialog, int clientWidth, int clientHeight, bool withCloseBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowStaysOnTopHint;
    if (withCloseBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    dialog->setWindowFlags(flags);
    dialog->setFixedSize(clientWidth, clientHeight);
}

void CentreOnScreen(QWidget *window)
{
    const QSize screen = ScreenSize();
    const QSize frame = window->frameGeometry().size();
    const QSize outer = frame.isValid() && frame.width() >= window->width() ? frame : window->size();
    window->move(std::max(0, (screen.width() - outer.width()) / 2),
                 std::max(0, (screen.height() - outer.height()) / 2));
}

} // namespace Life
