// Tintovar: the window program.
#include <fontconfig/fontconfig.h>

#include <optional>
#include <thread>

#include <QApplication>

#include "platform/close_through_modal_windows.h"
#include "platform/message_box.h"
#include "platform/session_bus.h"
#include "window/frmMain.h"
#include "window/window_start.h"

int main(int argc, char** argv) {
    if (const auto status = tintovar::window_start::answerWithoutWindow(argc, argv)) return *status;

    // Before any thread starts: it sets the environment.
    tintovar::platform::nameSessionBusWhereNoneCanStart();
    // The D-Bus thread comes up while the toolkit connects to the display, not while the first
    // caption waits for it.
    tintovar::platform::startBusThread();
    // Reading the font configuration is the longest single step of the start, and the toolkit
    // needs it only when the window lays out its first text: it is read on a thread of its own
    // while the toolkit connects to the display.
    std::thread fontConfiguration([] { FcInit(); });
    std::optional<tintovar::window_start::DisplayGuard> displayGuard(std::in_place);
    QApplication application(argc, argv);
    displayGuard.reset();
    QApplication::setOrganizationName(QStringLiteral("Tintovar"));
    QApplication::setApplicationName(QStringLiteral("Tintovar"));
    fontConfiguration.join();

    tintovar::platform::MessageBoxService messages(QStringLiteral("Tintovar"));
    tintovar::frmMain window({messages});
    const tintovar::platform::CloseThroughModalWindows closeRequests(window);
    window.show();
    return application.exec();
}
