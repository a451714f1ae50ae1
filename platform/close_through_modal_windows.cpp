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
    // Both questions go out now and their answers are read when a close request first has to be
    // told apart: the window is built and shown meanwhile, instead of waiting for the server.
    connection_ = x11->connection();
    protocolsAsked_ = askForAtom(connection_, "WM_PROTOCOLS").sequence;
    deleteWindowAsked_ = askForAtom(connection_, "WM_DELETE_WINDOW").sequence;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseThroughModalWindows::~CloseThroughModalWindows() {
    if (connection_ == nullptr) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (atomsRead_) return;
    xcb_discard_reply(connection_, protocolsAsked_);
    xcb_discard_reply(connection_, deleteWindowAsked_);
}

void CloseThroughModalWindows::readAtoms() {
    if (atomsRead_) return;
    atomsRead_ = true;
    protocols_ = atomOf(connection_, {protocolsAsked_});
    deleteWindow_ = atomOf(connection_, {deleteWindowAsked_});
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

bool CloseThroughModalWindows::isCloseRequestForTheWindow(const void* event) {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if ((generic->response_type & ~kSentByAnotherClient) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(event);
    readAtoms();
    const QWindow* shown = window_.windowHandle();
    return shown && request->window == shown->winId() && request->format == 32 &&
           request->type == protocols_ && request->data.data32[0] == deleteWindow_;
}

}  // namespace tintovar::platform
