// Modal message boxes, as the program asks them: a prompt, a style and a title in, the button
// that closed the box out.
//
// The windows and the error log talk to the user only through this interface, so that tests can
// put a recorder in place of the real boxes and never wait for a user.
#pragma once

#include <QString>

namespace tintovar::platform {

enum class MessageIcon { None, Exclamation, Critical };
enum class MessageButtons { Ok, OkCancel };
enum class MessageButton { Ok, Cancel };

struct MessageStyle {
    MessageIcon icon;
    MessageButtons buttons;
    bool operator==(const MessageStyle&) const = default;
};

// The four kinds of box the program shows.
inline constexpr MessageStyle kPlainOk{MessageIcon::None, MessageButtons::Ok};
inline constexpr MessageStyle kWarningOk{MessageIcon::Exclamation, MessageButtons::Ok};
inline constexpr MessageStyle kWarningOkCancel{MessageIcon::Exclamation, MessageButtons::OkCancel};
inline constexpr MessageStyle kCriticalOk{MessageIcon::Critical, MessageButtons::Ok};

class MessageService {
public:
    virtual ~MessageService() = default;

    // Shows the box modally and returns once it is closed. An empty title shows the
    // application's title. Line ends in the prompt are CR LF.
    virtual MessageButton show(const QString& prompt, MessageStyle style,
                               const QString& title = {}) = 0;
};

}  // namespace tintovar::platform
