// The real message boxes, on Qt's QMessageBox.
#pragma once

#include "platform/message_service.h"

namespace tintovar::platform {

class MessageBoxService final : public MessageService {
public:
    explicit MessageBoxService(QString applicationTitle);

    MessageButton show(const QString& prompt, MessageStyle style, const QString& title) override;

private:
    QString applicationTitle_;
};

}  // namespace tintovar::platform
