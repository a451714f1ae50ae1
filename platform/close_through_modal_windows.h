// A window manager's request to close the main window, let through while a modal window is open.
//
// Qt drops such a request while a modal window (a message box, the About window) blocks the
// window it is meant for, so the close button of the main window's title bar would do nothing.
// On the X window system this filter takes the request (WM_DELETE_WINDOW) before Qt drops it,
// closes the modal windows as if each were cancelled, and then closes the window, which unloads
// as it does when nothing is open above it. Requests that nothing blocks, and other platforms,
// are left to Qt.
#pragma once

#include <cstdint>

#include <QAbstractNativeEventFilter>

class QWidget;
struct xcb_connection_t;

namespace tintovar::platform {

class CloseThroughModalWindows final : public QAbstractNativeEventFilter {
public:
    // Installs itself on the application for as long as it lives.
    explicit CloseThroughModalWindows(QWidget& window);
    ~CloseThroughModalWindows() override;
    CloseThroughModalWindows(const CloseThroughModalWindows&) = delete;
    CloseThroughModalWindows& operator=(const CloseThroughModalWindows&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool isCloseRequestForTheWindow(const void* event);
    // Reads the answers to the two questions asked at construction, once.
    void readAtoms();

    QWidget& window_;
    xcb_connection_t* connection_ = nullptr;  // none when the platform is not the X window system
    unsigned int protocolsAsked_ = 0;         // the sequence numbers of the two questions
    unsigned int deleteWindowAsked_ = 0;
    bool atomsRead_ = false;
    std::uint32_t protocols_ = 0;  // the atoms WM_PROTOCOLS and WM_DELETE_WINDOW
    std::uint32_t deleteWindow_ = 0;
};

}  // namespace tintovar::platform
