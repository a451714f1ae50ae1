// The report saved from the result box's context menu: every line as a CSV row with the
// conditions it was computed under, Clear forgetting them with the lines, and a save that fails
// saying why and losing nothing, nor taking the place of a file that is not a regular one.
#include <functional>
#include <optional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "special_files.h"
#include "window/report_csv.h"
#include "window/result_box.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;

namespace {

// The byte-order mark, then the header row.
const QByteArray kHeader =
    "\xEF\xBB\xBFObserver,Illuminant,Start Equation,Value 1,Value 2,Value 3,End Equation,Result 1 "
    "Name,"
    "Result 1,Result 2 Name,Result 2,Result 3 Name,Result 3\r\n";

void convert(const frmMain& window, const char* start, const QStringList& values, int tab,
             const char* end) {
    QVERIFY(list(window, "cboShow")->selectText(QString::fromUtf8(start)));
    control<QTabWidget>(window, "SSTab1")->setCurrentIndex(tab);
    QVERIFY(list(window, tab == 0 ? "cboColor" : "cboWhite")->selectText(QString::fromUtf8(end)));
    control<QLineEdit>(window, "Text1")->setText(values[0]);
    control<QLineEdit>(window, "Text2")->setText(values[1]);
    control<QLineEdit>(window, "Text3")->setText(values[2]);
    control<QPushButton>(window, "cmdConvert")->click();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;
    std::unique_ptr<QTemporaryDir> folder_;
    QString inFolder(const QString& name) const { return folder_->filePath(name); }

private slots:
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
        folder_ = std::make_unique<QTemporaryDir>();
    }

    void contextMenuOffersCopySelectAllAndSave() {
        const auto window = sandbox.openWindow();
        std::unique_ptr<QMenu> menu(control<ResultBox>(*window, "txtResult")->createReportMenu({}));
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("&Copy")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Select All")), qPrintable(texts.join(u'|')));
        // The report as a PDF and its printing follow (report_pdf_test.cpp).
        QCOMPARE(texts.at(texts.size() - 3), QStringLiteral("Save Report &As…"));
    }

    // Shift+F10 opens the box's menu as the Menu key does: the platform turns that key into a
    // keyboard context-menu event for the focus widget at the middle of its cursor.
    void shiftF10OpensTheMenuAsTheMenuKeyDoes() {
        const auto window = sandbox.openActiveWindow();
        convert(*window, "X Y Z", {"20", "10", "70"}, 0, "X Y Z");
        auto* box = control<ResultBox>(*window, "txtResult");
        box->setFocus(Qt::TabFocusReason);
        const auto menuOpenedBy = [](const std::function<void()>& keys) {
            QStringList offered;
            QTimer::singleShot(0, [&offered] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (const QAction* action : menu->actions()) offered << action->text();
                    offered << QStringLiteral("at %1,%2").arg(menu->x()).arg(menu->y());
                    menu->close();
                }
            });
            keys();
            return offered;
        };
        const QStringList byMenuKey = menuOpenedBy([box] {
            const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
            QApplication::sendEvent(box, &menuKey);
        });
        QVERIFY2(byMenuKey.contains(QStringLiteral("Save Report &As…")),
                 qPrintable(byMenuKey.join(u'|')));
        QCOMPARE(menuOpenedBy([box] { QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier); }),
                 byMenuKey);
    }

    // A sample's name that a spreadsheet would run as a formula is written behind an apostrophe;
    // any other as it is, quoted where it holds a separator, a quote or a line end.
    // clang-format off
    void namesAreKeptFromSpreadsheetFormulas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cell");
        QTest::newRow("an equals sign") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("a plus sign") << "+1" << "'+1";
        QTest::newRow("a minus sign") << "-2-3" << "'-2-3";
        QTest::newRow("an at sign") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("a tab") << "\tcmd" << "'\tcmd";
        QTest::newRow("a carriage return") << "\rcmd" << "\"'\rcmd\"";
        QTest::newRow("a sign further on") << "paper =A" << "paper =A";
        QTest::newRow("a comma") << "paper, left" << "\"paper, left\"";
    }
    // clang-format on

    void namesAreKeptFromSpreadsheetFormulas() {
        QFETCH(QString, name);
        QFETCH(QString, cell);
        const clsConvCalculator calc;
        ReportRow row{"10°", "D65", "X Y Z", {"20", "10", "70"}, "X Y Z", {}, {}, {}, {}};
        row.result = evaluateEndEquation(calc, equation::XYZ, 2, 3, {20, 10, 70}, nullptr);
        row.spectrum = SpectrumSource{QStringLiteral("/data/papers.csv"), name};
        const QByteArray csv = reportCsv({row});
        QVERIFY(csv.startsWith(kHeader.chopped(2) + ",Spectrum File,Spectrum Sample\r\n"));
        QCOMPARE(
            QString::fromUtf8(csv.mid(csv.indexOf("\r\n") + 2)),
            "10°,D65,X Y Z,20,10,70,X Y Z,X,20.0,Y,10.0,Z,70.0,/data/papers.csv," + cell + "\r\n");
    }

    void clearForgetsTheConditionsWithTheLines() {
        const auto window = sandbox.openWindow();
        convert(*window, "X Y Z", {"20", "10", "70"}, 0, "X Y Z");
        control<QPushButton>(*window, "cmdClear")->click();
        const QString path = inFolder(QStringLiteral("cleared.csv"));
        QVERIFY(window->saveReportAs(path));
        QCOMPARE(fileBytes(path), kHeader);
        convert(*window, "X Y Z", {"20", "10", "70"}, 0, "X Y Z");
        QVERIFY(window->saveReportAs(path));
        QCOMPARE(fileBytes(path),
                 kHeader + "10°,D65,X Y Z,20,10,70,X Y Z,X,20.0,Y,10.0,Z,70.0\r\n");
    }

    // clang-format off
    void aFailedSaveSaysWhyAndLosesNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("a folder that does not exist") << "missing/report.csv";
        QTest::newRow("a path that is a folder") << "folder";
    }
    // clang-format on

    void aFailedSaveSaysWhyAndLosesNothing() {
        QFETCH(QString, target);
        QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("folder")));
        const auto window = sandbox.openWindow();
        convert(*window, "X Y Z", {"20", "10", "70"}, 0, "X Y Z");
        const QString lines = control<ResultBox>(*window, "txtResult")->reportText();
        const QString path = inFolder(target);
        QVERIFY(!window->saveReportAs(path));
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        const auto& box = sandbox.messages.shown().front();
        QCOMPARE(box.title, QStringLiteral("Save Report As"));
        QVERIFY(box.style == platform::kWarningOk);
        QVERIFY2(box.prompt.startsWith(QStringLiteral("The report could not be saved as ") +
                                       QDir::toNativeSeparators(path) + ".\r\n") &&
                     box.prompt.size() > path.size() + 40,
                 qPrintable(box.prompt));
        QCOMPARE(control<ResultBox>(*window, "txtResult")->reportText(), lines);
        QVERIFY(QFileInfo(path).isDir() || !QFile::exists(path));
        // Nothing is left behind beside the target either.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
    }

    // A FIFO (also at the end of a link) or a socket chosen in the dialog stays what it is, and
    // the save neither waits on it nor puts the report file in its place.
    // clang-format off
    void aFileThatIsNotRegularIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "FIFO";
        QTest::newRow("a link to a FIFO") << "link to a FIFO";
        QTest::newRow("a socket") << "socket";
    }
    // clang-format on

    void aFileThatIsNotRegularIsLeftAlone() {
        QFETCH(QString, kind);
        const QString special = inFolder(QStringLiteral("special"));
        const QString path =
            kind.startsWith("link") ? inFolder(QStringLiteral("report.csv")) : special;
        std::optional<testing_support::WatchedFifo> fifo;
        if (kind.endsWith("FIFO")) QVERIFY(fifo.emplace(special).made());
        std::optional<testing_support::BoundSocket> socket;
        if (kind == "socket") QVERIFY(socket.emplace(special).bound());
        if (kind.startsWith("link")) QVERIFY(QFile::link(special, path));
        const QString before = testing_support::described(path);

        const auto window = sandbox.openWindow();
        convert(*window, "X Y Z", {"20", "10", "70"}, 0, "X Y Z");
        bool saved = true;
        const auto save = [&] { saved = window->saveReportAs(path); };
        if (fifo)
            QVERIFY(fifo->runsWithoutWaiting(save));
        else
            save();
        QVERIFY(!saved);
        QCOMPARE(testing_support::described(path), before);
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        QCOMPARE(sandbox.messages.shown().front().prompt,
                 QStringLiteral("The report could not be saved as ") +
                     QDir::toNativeSeparators(path) + ".\r\nIt is not a regular file.");
        // Nothing is left behind beside the target either.
        const auto everything =
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(folder_->path()).entryList(everything).size(), path == special ? 1 : 2);
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::ReportTest)
#include "report_test.moc"
