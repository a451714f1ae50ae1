// Tintovar: the window program.
#include <QApplication>

#include "platform/message_box.h"
#include "window/frmMain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tintovar"));
    QApplication::setApplicationName(QStringLiteral("Tintovar"));

    tintovar::platform::MessageBoxService messages(QStringLiteral("Tintovar"));
    tintovar::frmMain window({messages});
    window.show();
    return application.exec();
}
