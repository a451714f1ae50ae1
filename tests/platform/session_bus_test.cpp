// The session bus named where no bus listens and none could be launched, and left to the D-Bus
// library wherever one could be found or started.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/session_bus.h"

namespace tintovar::platform {

namespace {

// A file `name` in `folder`, executable or not.
void placeFile(const QString& folder, const char* name, bool executable) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    if (executable) QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
}

// A listening Unix socket at `path`, as a running bus leaves one.
int listenAt(const QByteArray& path) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

// Whether a thread of this process has the name `name`, as the kernel keeps it (15 characters).
bool threadRuns(const QByteArray& name) {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name) return true;
    }
    return false;
}

}  // namespace

class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void theBusIsNamedOnlyWhereNoneCanBeFoundOrStarted_data() {
        QTest::addColumn<bool>("addressGiven");
        QTest::addColumn<bool>("runtimeFolder");
        QTest::addColumn<QString>("inRuntimeFolder");  // "socket", "file" or nothing
        QTest::addColumn<QString>("launcherIn");       // "tools", "path", "path, not executable"
        QTest::addColumn<bool>("named");
        QTest::newRow("no bus, no launcher") << false << true << "" << "" << true;
        QTest::newRow("a launcher that cannot run changes nothing")
            << false << true << "" << "path, not executable" << true;
        QTest::newRow("an address in the environment") << true << true << "" << "" << false;
        QTest::newRow("a bus listening in the runtime folder")
            << false << true << "socket" << "" << false;
        QTest::newRow("something else in the bus's place") << false << true << "file" << "" << false;
        QTest::newRow("no runtime folder to name") << false << false << "" << "" << false;
        QTest::newRow("a launcher among the D-Bus tools") << false << true << "" << "tools" << false;
        QTest::newRow("a launcher on the PATH") << false << true << "" << "path" << false;
    }
    // clang-format on

    void theBusIsNamedOnlyWhereNoneCanBeFoundOrStarted() {
        QFETCH(bool, addressGiven);
        QFETCH(bool, runtimeFolder);
        QFETCH(QString, inRuntimeFolder);
        QFETCH(QString, launcherIn);
        QFETCH(bool, named);
        QTemporaryDir runtime, tools, path;
        QVERIFY(runtime.isValid() && tools.isValid() && path.isValid());
        const QByteArray busPath = QFile::encodeName(runtime.filePath(QStringLiteral("bus")));
        int listener = -1;
        if (inRuntimeFolder == QLatin1String("socket")) {
            listener = listenAt(busPath);
            QVERIFY(listener >= 0);
        } else if (inRuntimeFolder == QLatin1String("file")) {
            placeFile(runtime.path(), "bus", false);
        }
        if (launcherIn == QLatin1String("tools")) placeFile(tools.path(), "dbus-launch", true);
        if (launcherIn.startsWith(QLatin1String("path")))
            placeFile(path.path(), "dbus-launch", launcherIn == QLatin1String("path"));

        const QByteArray runtimeText = QFile::encodeName(runtime.path());
        const QByteArray pathText = "/nonexistent:" + QFile::encodeName(path.path());
        const std::string address = sessionBusWithoutLaunch(
            {addressGiven ? "unix:path=/run/user/1000/bus" : nullptr,
             runtimeFolder ? runtimeText.constData() : nullptr, pathText.constData(),
             QFile::encodeName(tools.path()).toStdString()});
        if (listener >= 0) close(listener);

        if (named)
            QCOMPARE(QString::fromStdString(address),
                     QStringLiteral("unix:path=") + QFile::decodeName(busPath));
        else
            QVERIFY2(address.empty(), address.c_str());
    }

    // The toolkit's D-Bus thread is running once asked for, and no bus was connected to: a bus
    // listening at the session bus's address hears of no client. A client it hears of is sent
    // away at once, so a call that waits on the bus fails here instead of hanging.
    void theBusThreadStartsWithoutConnecting() {
        const QByteArray thread = "QDBusConnection";
        QVERIFY2(!threadRuns(thread), "the D-Bus thread ran before it was asked for");
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray busPath = QFile::encodeName(runtime.filePath(QStringLiteral("bus")));
        const int listener = listenAt(busPath);
        QVERIFY(listener >= 0);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + busPath);
        bool clientHeard = false;
        std::thread bus([listener, &clientHeard] {
            pollfd client{listener, POLLIN, 0};
            if (poll(&client, 1, 500) > 0) {
                clientHeard = true;
                close(accept(listener, nullptr, nullptr));
            }
        });

        startBusThread();

        QTRY_VERIFY_WITH_TIMEOUT(threadRuns(thread), 10000);
        bus.join();
        close(listener);
        QVERIFY2(!clientHeard, "a connection to the session bus was opened");
    }
};

}  // namespace tintovar::platform

QTEST_GUILESS_MAIN(tintovar::platform::SessionBusTest)
#include "session_bus_test.moc"
