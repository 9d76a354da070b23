// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(JORLIFE_HAVE_XCB) && QT_CONFIG(xcb)
#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace Life {

#if defined(JORLIFE_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

// An answer that does not come within this time is not waited for; the
// window is then placed as if it had no frame, and again once Qt knows it.
constexpr int AnswerWaitMs = 250;

// This holder owns an xcb reply, which xcb allocates with malloc, and frees it with std::free when
// the holder goes out of scope.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// With only_if_exists 0, the atom is created when missing. A missing reply yields XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// This reads up to 1024 atoms of the root window's supported list and looks for what. A missing or
// ill-typed property counts as not offered.
bool WindowManagerOffers(xcb_connection_t *c, xcb_window_t root, xcb_atom_t supported, xcb_atom_t what)
{
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    if (!r || r->type != XCB_ATOM_ATOM || r->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r.get()));
    // The value length is in bytes, and each 32-bit atom takes 4 of them.
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::find(atoms, atoms + n, what) != atoms + n;
}

std::optional<QMargins> ReadExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // Exactly four 32-bit cardinals (16 bytes) are required. Until the window manager answers, the
    // property is absent and nothing is returned.
    if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || xcb_get_property_value_length(r.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(r.get()));
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom, so v[2] comes before v[1].
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

std::optional<QMargins> AskFrameExtents(QWidget *window)
{
    // Without an X11 connection, or for a widget that is not a top-level window, there is nothing
    // to ask.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window->isWindow())
        return std::nullopt;
    xcb_connection_t *c = x11->connection();
    if (!c)
        return std::nullopt;
    // winId() creates the native window if it has none. The geometry reply supplies the root
    // window, which receives the request.
    const auto id = xcb_window_t(window->winId());
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr),
                                                   &std::free);
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = InternAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = InternAtom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE
        || !WindowManagerOffers(c, root, InternAtom(c, "_NET_SUPPORTED"), request))
        return std::nullopt;

    // The message needs only the window and the request atom. It is sent to the root with the
    // substructure masks so the window manager receives it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // Flushing sends the request now rather than leaving it buffered while the loop below polls.
    xcb_flush(c);
    // The answer is a property change of the window: read it back until it
    // is there. Its notification goes to Qt's own event queue, untouched.
    const QDeadlineTimer deadline(AnswerWaitMs);
    // The loop polls every 2 ms until AnswerWaitMs runs out, which is about 125 reads at most, and
    // blocks the calling thread meanwhile.
    for (;;) {
        if (const std::optional<QMargins> m = ReadExtents(c, id, extents))
            return m;
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(2);
    }
}

#else

// Without xcb the frame is never known before mapping.
std::optional<QMargins> AskFrameExtents(QWidget *) { return std::nullopt; }

#endif

} // namespace Life
