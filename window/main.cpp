// Tintovar: the window program.
#include <QApplication>

#include "platform/close_through_modal_windows.h"
#include "platform/message_box.h"
#include "window/frmMain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tintovar"));
    QApplication::setApplicationName(QStringLiteral("Tintovar"));

    tintovar::platform::MessageBoxService messages(QStringLiteral("Tintovar"));
    tintovar::frmMain window({messages});
    const tintovar::platform::CloseThroughModalWindows closeRequests(window);
    window.show();
    return application.exec();
}
