#include "platform/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include <QDBusConnection>
#include <QString>

namespace tintovar::platform {

namespace {

constexpr std::string_view kLauncher = "dbus-launch";

bool isExecutable(const std::string& file) {
    struct stat status {};
    return stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(file.c_str(), X_OK) == 0;
}

// The launcher in the tool folder, or in any folder of PATH, as the D-Bus library runs it.
bool launcherInstalled(const BusSurroundings& surroundings) {
    if (isExecutable(surroundings.toolFolder + '/' + std::string(kLauncher))) return true;
    std::string_view folders = surroundings.path ? surroundings.path : "";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry of PATH is the working folder.
        const std::string base = folder.empty() ? std::string(".") : std::string(folder);
        if (isExecutable(base + '/' + std::string(kLauncher))) return true;
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

std::string sessionBusWithoutLaunch(const BusSurroundings& surroundings) {
    if (surroundings.address || !surroundings.runtimeDirectory ||
        *surroundings.runtimeDirectory == '\0')
        return {};
    const std::string socket = std::string(surroundings.runtimeDirectory) + "/bus";
    struct stat status {};
    if (lstat(socket.c_str(), &status) == 0) return {};  // a bus, or something in its place
    if (launcherInstalled(surroundings)) return {};
    return "unix:path=" + socket;
}

void nameSessionBusWhereNoneCanStart() {
    const std::string address =
        sessionBusWithoutLaunch({std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                 std::getenv("XDG_RUNTIME_DIR"), std::getenv("PATH")});
    if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 0);
}

void startBusThread() {
    // Looking up a connection by a name never opened makes the toolkit's connection manager,
    // which starts its thread, and finds nothing to open.
    const QDBusConnection unopened(QStringLiteral("tintovar-unopened"));
}

}  // namespace tintovar::platform
