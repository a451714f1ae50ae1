#include "errorlog/modErrorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "errorlog/runtime_errors.h"
#include "platform/date_time_text.h"

namespace tintovar {

namespace {

const QString kFileError = QStringLiteral("Error loging failed: Unkown File Error");
const QString kOtherError = QStringLiteral("Error loging failed: Unkown Error");

QByteArray entryText(const QString& ModuleName, std::int32_t ErrorNumber,
                     const QString& RoutineName) {
    const QString crlf = QStringLiteral("\r\n");
    const QString entry = platform::currentDateTimeText() + QLatin1String(" ; ") + ModuleName +
                          QLatin1String(" :") + crlf + crlf + u'\t' + QString::number(ErrorNumber) +
                          u':' + runtimeErrorMessage(ErrorNumber) + crlf + u'\t' + RoutineName +
                          crlf + crlf;
    return entry.toLocal8Bit();  // the system's own 8-bit text
}

// Takes back the first `written` bytes of an entry that a full disk cut short: the file is cut
// where they begin, unless another program has appended after them meanwhile. The append left
// the file offset just after them.
void takeBackPartialEntry(int fd, off_t written) {
    struct stat file {};
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end >= written && ::fstat(fd, &file) == 0 && file.st_size == end)
        static_cast<void>(::ftruncate(fd, end - written));
}

// One write() of the whole entry at the file's end; false when any part of it fails, and then
// no part of it stays in the file.
bool appendInOneWrite(const QString& path, const QByteArray& entry) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, entry.constData(), static_cast<size_t>(entry.size()));
    if (written > 0 && written < entry.size()) takeBackPartialEntry(fd, written);
    const bool closed = ::close(fd) == 0;
    return written == entry.size() && closed;
}

}  // namespace

modErrorLog::modErrorLog(platform::MessageService& messages, QString directory)
    : messages_(messages), path_(QDir(directory).filePath(QStringLiteral("Error.log"))) {}

QString modErrorLog::programDirectory() { return QCoreApplication::applicationDirPath(); }

bool modErrorLog::CreateLogFile(const QString& Path) noexcept {
    const int fd = ::open(QFile::encodeName(Path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

void modErrorLog::LogEvent(const QString& ModuleName, std::int32_t ErrorNumber,
                           const QString& RoutineName) const noexcept {
    bool written = false;
    try {
        if (!CreateLogFile(path_)) {
            messages_.show(kFileError, platform::kCriticalOk);
            return;
        }
        written = appendInOneWrite(path_, entryText(ModuleName, ErrorNumber, RoutineName));
    } catch (...) {
        // Out of memory while building the entry: reported like any other failure to write.
    }
    if (!written) messages_.show(kOtherError, platform::kCriticalOk);
}

}  // namespace tintovar
