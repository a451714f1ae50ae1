#include "platform/close_through_modal_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tintovar::platform {

namespace {

constexpr std::uint8_t kSentByAnotherClient = 0x80;  // the flag of events sent with SendEvent

xcb_intern_atom_cookie_t askForAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

CloseThroughModalWindows::CloseThroughModalWindows(QWidget& window) : window_(window) {
    // Under a platform without a display (offscreen) the X11 interface may exist with no
    // connection behind it; there is no window manager to listen to then.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    // Both questions go out before either answer is awaited: one round trip to the server.
    xcb_connection_t* connection = x11->connection();
    const xcb_intern_atom_cookie_t protocols = askForAtom(connection, "WM_PROTOCOLS");
    const xcb_intern_atom_cookie_t deleteWindow = askForAtom(connection, "WM_DELETE_WINDOW");
    protocols_ = atomOf(connection, protocols);
    deleteWindow_ = atomOf(connection, deleteWindow);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseThroughModalWindows::~CloseThroughModalWindows() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CloseThroughModalWindows::nativeEventFilter(const QByteArray& eventType, void* message,
                                                 qintptr*) {
    if (eventType != "xcb_generic_event_t" || !QApplication::activeModalWidget() ||
        !isCloseRequestForTheWindow(message))
        return false;
    // Each modal window closes as its own close button would close it; one that refuses stops
    // the loop, and the window closes all the same.
    while (QWidget* modal = QApplication::activeModalWidget())
        if (!modal->close()) break;
    window_.close();
    return true;
}

bool CloseThroughModalWindows::isCloseRequestForTheWindow(const void* event) const {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if ((generic->response_type & ~kSentByAnotherClient) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(event);
    const QWindow* shown = window_.windowHandle();
    return shown && request->window == shown->winId() && request->format == 32 &&
           request->type == protocols_ && request->data.data32[0] == deleteWindow_;
}

}  // namespace tintovar::platform
