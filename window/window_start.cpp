#include "window/window_start.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace tintovar::window_start {

namespace {

constexpr std::string_view kHelp =
    "Usage: tintovar [--help | --version]\n"
    "Opens the window of the colorimetry calculator, which needs a display (X11 or Wayland).\n"
    "tintovar-convert does the same conversions without one, from the command line and for\n"
    "batches.\n";

constexpr std::string_view kVersion = "tintovar " TINTOVAR_VERSION "\n";

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldGuard;
std::vector<HeldMessage> held;
QtMessageHandler usualHandler = nullptr;

// The toolkit ends the program with a fatal message where no platform, and so no display, can
// be opened; that becomes one line that says what is missing.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        const std::string where = display && *display ? std::string("DISPLAY is ") + display
                                                      : std::string("DISPLAY is not set");
        std::fprintf(stderr,
                     "tintovar: the window needs a display and none could be opened (%s); "
                     "tintovar-convert converts without one\n",
                     where.c_str());
        std::fflush(stderr);
        std::_Exit(kNoDisplay);
    }
    const std::lock_guard lock(heldGuard);
    held.push_back({type, context.category ? context.category : "", text});
}

}  // namespace

std::optional<int> answerWithoutWindow(int argc, char** argv) {
    if (argc != 2) return std::nullopt;
    const std::string_view argument = argv[1];
    std::string_view text;
    if (argument == "--help")
        text = kHelp;
    else if (argument == "--version")
        text = kVersion;
    else
        return std::nullopt;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 74;
}

DisplayGuard::DisplayGuard() { usualHandler = qInstallMessageHandler(holdMessage); }

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(usualHandler);
    const std::lock_guard lock(heldGuard);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (usualHandler)
            usualHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
    held.clear();
}

}  // namespace tintovar::window_start
