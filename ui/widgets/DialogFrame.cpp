// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/DialogFrame.h"

#include "ui/platform/FrameExtents.h"
#include "ui/platform/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Life {

namespace {

constexpr Qt::WindowStates OtherStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Puts a dialog back as it was before a window manager minimised, maximised
// or enlarged it to the full screen; a minimised owner (openbox minimises a
// dialog's owner with it) comes back first, so that the dialog stays on top.
void RestoreDialog(QWidget *dialog)
{
    if (!(dialog->windowState() & OtherStates))
        return;
    if (QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        owner && owner->isMinimized())
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    dialog->setWindowState(dialog->windowState() & ~OtherStates);
    if (dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

// Some window managers (openbox among them) draw minimise, maximise and
// close buttons whatever the window asks for. The guard takes their effect
// away where the dialog has no such border icon.
class TFrameGuard : public QObject
{
public:
    TFrameGuard(QWidget *dialog, bool withCloseBox)
        : QObject(dialog), dialog(dialog), closeBox(withCloseBox)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != dialog)
            return false;
        if (event->type() == QEvent::Close && !closeBox) {
            // A request from outside: the window manager's (its close button,
            // Alt+F4) or the window handle's. The dialog's own buttons end it
            // through QDialog::done, whose close event Qt keeps to itself.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowStateChange && (dialog->windowState() & OtherStates))
            QTimer::singleShot(0, dialog, [d = dialog] { RestoreDialog(d); });
        return false;
    }

private:
    QWidget *dialog;
    bool closeBox;
};

// Runs its function at every exposure of the window it watches.
class TExposureWatch : public QObject
{
public:
    TExposureWatch(QWidget *window, std::function<void()> onExposure)
        : QObject(window), window(window), onExposure(std::move(onExposure))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched == window->windowHandle())
            onExposure();
        return false;
    }

private:
    QWidget *window;
    std::function<void()> onExposure;
};

// Watches the application's windows being hidden for KeepKeyboardWith.
class TKeyboardKeeper : public QObject
{
public:
    explicit TKeyboardKeeper(QWidget *main) : QObject(main), main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (window == main || !window->isWindow() || (type != Qt::Dialog && type != Qt::Window && type != Qt::Tool))
            return false;
        // Once the window is gone: the window system's own change of the
        // active window, where there is one, has come by then.
        QTimer::singleShot(0, main, [m = main] {
            const QWidget *active = QApplication::activeWindow();
            if ((active && active->isVisible()) || !m->isVisible() || m->isMinimized() ||
                QApplication::activeModalWidget() || QApplication::activePopupWidget())
                return;
            m->activateWindow();
        });
        return false;
    }

private:
    QWidget *main;
};

} // namespace

void KeepKeyboardWith(QWidget *main) { qApp->installEventFilter(new TKeyboardKeeper(main)); }

namespace {
// The window manager's answer, kept on the window itself.
constexpr const char *AnnouncedFrameProperty = "jorlifeAnnouncedFrame";
constexpr const char *FrameAskedProperty = "jorlifeFrameAsked";
} // namespace

QMargins FrameMarginsOf(const QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return {};
    const QMargins known = handle->frameMargins();
    if (!known.isNull())
        return known;
    // A window shown before and hidden again: its handle tells no frame, but
    // the widget keeps the one it had, which the window manager draws again.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins kept(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    if (!kept.isNull())
        return kept;
    return window->property(AnnouncedFrameProperty).value<QMargins>();
}

void LearnFrameMargins(QWidget *window)
{
    if (window->property(FrameAskedProperty).toBool())
        return;
    if (QWindow *handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return;
    window->setProperty(FrameAskedProperty, true);
    if (const std::optional<QMargins> m = AskFrameExtents(window))
        window->setProperty(AnnouncedFrameProperty, QVariant::fromValue(*m));
}

void FollowFrameArrival(QWidget *window, const std::function<void()> &follow)
{
    // Exposures reach the window's handle, not the widget; one watch a window.
    QWindow *handle = window->windowHandle();
    const QObjectList &children = window->children();
    const bool watched = std::any_of(children.begin(), children.end(),
                                     [](QObject *o) { return dynamic_cast<TExposureWatch *>(o); });
    if (handle && !watched)
        handle->installEventFilter(new TExposureWatch(window, follow));
    for (int ms : {50, 150, 300, 600, 1200})
        QTimer::singleShot(ms, window, follow);
}

void SetUpDialogFrame(QWidget *dialog, int clientWidth, int clientHeight, bool withCloseBox)
{
    // A title bar without buttons, or with the close box only: X window
    // managers read it from _MOTIF_WM_HINTS (functions: move, resize and,
    // with the close box, close).
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowStaysOnTopHint;
    if (withCloseBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    dialog->setWindowFlags(flags);
    dialog->setFixedSize(clientWidth, clientHeight);
    dialog->installEventFilter(new TFrameGuard(dialog, withCloseBox));
}

bool TPlacement::Reached(const QWidget *window) const { return window->pos() == frameAt; }

bool TPlacement::Untouched(const QWidget *window) const
{
    const QPoint client = window->geometry().topLeft();
    return Reached(window) || client == frameAt
           || client == frameAt + QPoint(margins.left(), margins.top());
}

void MoveFrameTo(QWidget *window, QPoint at)
{
    // QWidget::move places the frame by the frame Qt last knew of the
    // window, which it keeps while the window is hidden, although its handle
    // tells no frame then: adding the announced frame as well would place a
    // dialog shown again a title bar too low. Only where Qt knows no frame at
    // all is the announced one added here.
    QWindow *handle = window->windowHandle();
    if (handle && window->geometry().topLeft() == window->pos()) {
        const QMargins announced = FrameMarginsOf(window);
        at += QPoint(announced.left(), announced.top());
    }
    window->move(at);
}

void CentreOnScreen(QWidget *window)
{
    LearnFrameMargins(window);
    const QSize screen = ScreenSize();
    const QSize outer = window->size().grownBy(FrameMarginsOf(window));
    MoveFrameTo(window, QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                               std::max(0, (screen.height() - outer.height()) / 2)));
}

} // namespace Life
