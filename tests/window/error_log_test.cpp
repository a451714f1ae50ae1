// The error log: whole five-line entries appended to Error.log, and the two boxes that report a
// log which cannot be written.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "calculator/calc_error.h"
#include "errorlog/modErrorLog.h"
#include "errorlog/runtime_errors.h"
#include "platform/message_recorder.h"

namespace tintovar {

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Line 1 is the date and time with seconds, then " ; ", the module and " :".
const QString kEntry = QStringLiteral(
    "\\S[^\r\n]*\\d\\d:\\d\\d:\\d\\d[^\r\n]* ; frmMain :\r\n\r\n\t11:Division by zero\r\n\tConvertValues\r\n\r\n");

QRegularExpression wholly(const QString& pattern) {
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"));
}

}  // namespace

class ErrorLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    platform::MessageRecorder messages;

    QString logPath() const { return folder.filePath(QStringLiteral("Error.log")); }
    void logDivisionByZero() {
        modErrorLog(messages, folder.path())
            .LogEvent(QStringLiteral("frmMain"), 11, QStringLiteral("ConvertValues"));
    }

private slots:
    void init() {
        QFile::remove(logPath());
        QDir(logPath()).removeRecursively();
        messages.forget();
    }

    void firstEntryCreatesTheFileHoldingExactlyIt() {
        logDivisionByZero();
        const QString logged = QString::fromLocal8Bit(fileBytes(logPath()));
        QVERIFY2(wholly(kEntry).match(logged).hasMatch(), qPrintable(logged));
        QVERIFY(messages.shown().empty());
    }

    void entriesAreAppendedAfterWhatIsThere() {
        const QByteArray earlier = "earlier content\r\nleft as it was\r\n";
        writeFile(logPath(), earlier);
        logDivisionByZero();
        logDivisionByZero();
        const QByteArray logged = fileBytes(logPath());
        QVERIFY(logged.startsWith(earlier));
        const QString added = QString::fromLocal8Bit(logged.mid(earlier.size()));
        QVERIFY2(wholly(kEntry + kEntry).match(added).hasMatch(), qPrintable(added));
    }

    void logThatCannotBeCreatedSaysFileError() {
        modErrorLog log(messages, folder.filePath(QStringLiteral("no/such/folder")));
        log.LogEvent(QStringLiteral("frmMain"), 6, QStringLiteral("Convert"));
        QCOMPARE(messages.shown().size(), std::size_t{1});
        QCOMPARE(messages.shown().front().prompt,
                 QStringLiteral("Error loging failed: Unkown File Error"));
        QVERIFY(messages.shown().front().style == platform::kCriticalOk);
        QVERIFY(messages.shown().front().title.isEmpty());
    }

    // Something named Error.log that cannot be opened for writing: it exists, which counts as
    // created, and then the write fails. (A folder of that name fails even for root, whom file
    // modes do not stop.)
    void logThatExistsButCannotBeWrittenSaysUnknownError() {
        QVERIFY(QDir().mkpath(logPath()));
        logDivisionByZero();
        QCOMPARE(messages.shown().size(), std::size_t{1});
        QCOMPARE(messages.shown().front().prompt,
                 QStringLiteral("Error loging failed: Unkown Error"));
        QVERIFY(messages.shown().front().style == platform::kCriticalOk);
    }

    void createLogFileTellsWhetherAFileIsThere_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("result");
        QTest::newRow("a new file is created") << "Error.log" << false << true;
        QTest::newRow("an existing file counts as created") << "Error.log" << true << true;
        QTest::newRow("a missing folder gives false") << "missing/Error.log" << false << false;
    }

    void createLogFileTellsWhetherAFileIsThere() {
        QFETCH(QString, where);
        QFETCH(bool, existing);
        QFETCH(bool, result);
        const QString path = folder.filePath(where);
        if (existing) writeFile(path, "kept");
        QCOMPARE(modErrorLog::CreateLogFile(path), result);
        QCOMPARE(QFile::exists(path), result);
        if (existing) QCOMPARE(fileBytes(path), QByteArray("kept"));
    }

    void messagesAgreeWithTheCalculatorsErrors_data() {
        QTest::addColumn<int>("number");
        for (CalcErrorNumber number :
             {CalcErrorNumber::InvalidCall, CalcErrorNumber::Overflow,
              CalcErrorNumber::SubscriptOutOfRange, CalcErrorNumber::DivisionByZero})
            QTest::newRow(CalcError::message(number)) << static_cast<int>(number);
        QTest::newRow("a number without a text of its own") << 1000;
    }

    void messagesAgreeWithTheCalculatorsErrors() {
        QFETCH(int, number);
        QCOMPARE(runtimeErrorMessage(number),
                 QString::fromLatin1(CalcError::message(static_cast<CalcErrorNumber>(number))));
    }
};

}  // namespace tintovar

QTEST_GUILESS_MAIN(tintovar::ErrorLogTest)
#include "error_log_test.moc"
