// The session bus where no bus can be found or started.
//
// The toolkit's accessibility bridge asks for the session bus when the first widget reports a
// change, while the main window is still being built. Where the environment names no bus and
// none listens at $XDG_RUNTIME_DIR/bus, the D-Bus library forks the program to run dbus-launch;
// where no dbus-launch is installed, that fork copies the page tables of the whole program only
// to fail, and the window waits for it. Naming the place a bus would listen at instead fails at
// once, with the same outcome: no bus, no assistive technology behind it.
#pragma once

#include <string>

namespace tintovar::platform {

struct BusSurroundings {
    const char* address = nullptr;           // DBUS_SESSION_BUS_ADDRESS
    const char* runtimeDirectory = nullptr;  // XDG_RUNTIME_DIR
    const char* path = nullptr;              // PATH
    std::string toolFolder = "/usr/bin";     // where the D-Bus library looks for dbus-launch first
};

// The address to name where no bus is reachable and none could be launched; empty where the
// D-Bus library should look as it does.
std::string sessionBusWithoutLaunch(const BusSurroundings& surroundings);

// Names that address in DBUS_SESSION_BUS_ADDRESS, for this program and any it starts; before
// any thread starts, since it changes the environment.
void nameSessionBusWhereNoneCanStart();

// Starts the toolkit's D-Bus thread and opens no connection. The accessibility bridge asks for
// the session bus inside the first widget's change report, while the window is built; where the
// thread is not yet running it is started then and waited for, which costs milliseconds on a
// busy machine. Started before the application object, the thread is up by then; the bridge
// still opens the bus from the main thread, in its own time, so the bus's messages still wait
// for the event loop. After nameSessionBusWhereNoneCanStart, which must precede every thread.
void startBusThread();

}  // namespace tintovar::platform
