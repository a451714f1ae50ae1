// The close-through filter on the X window system, under a virtual X server of the run's own
// (close_through_under_xvfb.sh): the filter is built without waiting for the server, and it still
// tells the window manager's close request apart once the answers are in.
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QtTest>

#include "platform/close_through_modal_windows.h"

namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

// A second client of the same server, playing the window manager.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // While the server is grabbed it answers this client alone; the round trip after the grab
    // makes sure the grab holds before anyone else asks.
    void grabServer() {
        xcb_grab_server(connection_);
        roundTrip();
    }
    void ungrabServer() {
        xcb_ungrab_server(connection_);
        xcb_flush(connection_);
    }

    // The request a window manager sends when the close button of the window's title bar is
    // clicked.
    void askToClose(xcb_window_t window) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom("WM_PROTOCOLS");
        request.data.data32[0] = atom("WM_DELETE_WINDOW");
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection_);
    }

private:
    void roundTrip() {
        const Reply reply(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr),
            &std::free);
    }
    xcb_atom_t atom(const char* name) {
        const auto cookie =
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection_;
};

}  // namespace

class CloseThroughXcbTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(other_.connected());
    }

    // The filter's two questions to the server are answered only once the grab ends, ten seconds
    // on at the latest; a filter that waited for them would be built only then.
    void isBuiltWhileTheServerAnswersNoOneElse() {
        QWidget window;
        other_.grabServer();
        std::mutex guard;
        std::condition_variable changed;
        bool built = false, ungrabbedFirst = false;
        std::thread grabEnds([&] {
            std::unique_lock lock(guard);
            ungrabbedFirst =
                !changed.wait_for(lock, std::chrono::seconds(10), [&] { return built; });
            other_.ungrabServer();
        });
        {
            const tintovar::platform::CloseThroughModalWindows filter(window);
            const std::lock_guard lock(guard);
            built = true;
        }
        changed.notify_one();
        grabEnds.join();
        QVERIFY2(!ungrabbedFirst, "the filter waited for the server's answers");
    }

    // Asked while the server was grabbed, the answers are read at the first close request: with
    // a modal window open, the request closes it and the window.
    void closesTheWindowThroughAModalWindowAfterAGrab() {
        QWidget window;
        other_.grabServer();
        const tintovar::platform::CloseThroughModalWindows filter(window);
        other_.ungrabServer();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDialog modal(&window);
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        QCOMPARE(QApplication::activeModalWidget(), &modal);
        other_.askToClose(static_cast<xcb_window_t>(window.winId()));
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(!modal.isVisible());
    }

private:
    OtherClient other_;
};

QTEST_MAIN(CloseThroughXcbTest)
#include "close_through_xcb_test.moc"
