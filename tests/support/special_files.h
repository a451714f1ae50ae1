// Files that are not regular files, for tests of code that must leave them alone and never wait
// on them: a FIFO whose blocked openers are let go, and a character device of the test's own.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace tintovar::testing_support {

// A FIFO at a path. Code that opens it waits until the other end is opened; should the code under
// test do so, a watcher opens the other end after a grace period (and again as often as it waits
// anew), so that the test fails instead of hanging. A writer let go that way finds no reader and
// gets EPIPE: SIGPIPE is ignored while the FIFO exists.
class WatchedFifo {
public:
    explicit WatchedFifo(const QString& path) : path_(QFile::encodeName(path)) {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        earlierPipeAction_ = ::signal(SIGPIPE, SIG_IGN);
    }
    ~WatchedFifo() { ::signal(SIGPIPE, earlierPipeAction_); }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool made() const { return made_; }

    // Runs `call`; true when it ended without the watcher having to let it go.
    template <class Call>
    bool runsWithoutWaiting(Call call) {
        std::atomic<bool> done{false};
        bool letGo = false;
        std::thread watcher([&] {
            using namespace std::chrono_literals;
            auto deadline = std::chrono::steady_clock::now() + 3s;
            while (!done) {
                std::this_thread::sleep_for(10ms);
                if (std::chrono::steady_clock::now() < deadline) continue;
                const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
                letGo = true;
                deadline = std::chrono::steady_clock::now() + 3s;
            }
        });
        call();
        done = true;
        watcher.join();
        return !letGo;
    }

private:
    QByteArray path_;
    bool made_ = false;
    sighandler_t earlierPipeAction_ = SIG_DFL;
};

// A Unix socket bound to a path for as long as this lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        bound_ = fd_ >= 0 && name.size() < static_cast<int>(sizeof address.sun_path);
        if (!bound_) return;
        std::memcpy(address.sun_path, name.constData(), name.size());
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

// A character device that reads as empty and swallows writes (the numbers of /dev/null), made in
// a tmpfs mounted on `folder` for as long as this lives, so that a test which fails can replace
// only its own node. Needs root in a mount namespace of the test's own; whyNot() says what failed.
class OwnDevice {
public:
    explicit OwnDevice(const QString& folder)
        : folder_(QFile::encodeName(folder)), path_(folder_ + "/device") {
        mounted_ = ::mount("tintovar-test", folder_.constData(), "tmpfs", MS_NOSUID,
                           "size=64k,mode=0755") == 0;
        made_ = mounted_ && ::mknod(path_.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        if (!made_) why_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~OwnDevice() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    OwnDevice(const OwnDevice&) = delete;
    OwnDevice& operator=(const OwnDevice&) = delete;

    bool made() const { return made_; }
    QString whyNot() const { return why_; }
    QString path() const { return QFile::decodeName(path_); }

private:
    QByteArray folder_, path_;
    bool mounted_ = false, made_ = false;
    QString why_;
};

// What is at a path, without following a link: its kind, a link's target and what is there, a
// device's numbers, a regular file's owner and bytes. Two equal descriptions: nothing changed.
inline QString described(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) return QStringLiteral("nothing");
    QString text;
    if (S_ISLNK(entry.st_mode)) {
        text = QStringLiteral("link to %1, which is ").arg(QFileInfo(path).symLinkTarget());
        if (::stat(name.constData(), &entry) != 0) return text + QStringLiteral("nothing");
    }
    if (S_ISFIFO(entry.st_mode)) return text + QStringLiteral("a FIFO");
    if (S_ISDIR(entry.st_mode)) return text + QStringLiteral("a folder");
    if (S_ISCHR(entry.st_mode))
        return text +
               QStringLiteral("a device %1,%2").arg(major(entry.st_rdev)).arg(minor(entry.st_rdev));
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return text + QStringLiteral("a file of user %1 holding %2")
                      .arg(entry.st_uid)
                      .arg(QString::fromLatin1(bytes.toPercentEncoding()));
}

}  // namespace tintovar::testing_support
