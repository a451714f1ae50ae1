#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace tintovar::platform {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
    return buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                               : QMessageBox::Ok;
}

}  // namespace

MessageBoxService::MessageBoxService(QString applicationTitle)
    : applicationTitle_(std::move(applicationTitle)) {}

MessageButton MessageBoxService::show(const QString& prompt, MessageStyle style,
                                      const QString& title) {
    // The prompt's CR LF pairs are the program's line ends; the box breaks lines at LF alone.
    QString shown = prompt;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(boxIcon(style.icon), title.isEmpty() ? applicationTitle_ : title, shown,
                    boxButtons(style.buttons), QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MessageButton::Ok : MessageButton::Cancel;
}

}  // namespace tintovar::platform
