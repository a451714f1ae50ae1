// The session bus named where no bus listens and none could be launched, and left to the D-Bus
// library wherever one could be found or started.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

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
};

}  // namespace tintovar::platform

QTEST_GUILESS_MAIN(tintovar::platform::SessionBusTest)
#include "session_bus_test.moc"
