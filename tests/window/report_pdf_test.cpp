// The result box's lines as a printed report: saved as a PDF document from the context menu's
// "Save Report as PDF…", and printed with Ctrl+P through the print dialog, here to a PDF file;
// both read back with pdftotext.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "window/result_box.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;

namespace {

constexpr int kDifferenceTab = 2;

// pdftotext's text of a document, its columns kept on their lines; empty when it fails.
QString pdfText(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished() || tool.exitCode() != 0) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Two lines: X Y Z on the colour tab, then ΔE*ab against the first as the standard, beyond a
// tolerance of 1.
void convertTwoLines(const frmMain& window) {
    testing_support::typeValues(window, {"41", "40", "38"});
    control<QPushButton>(window, "cmdConvert")->click();
    control<QTabWidget>(window, "SSTab1")->setCurrentIndex(kDifferenceTab);
    QVERIFY(list(window, "cboDifference")->selectText(QStringLiteral("ΔE*ab")));
    control<QLineEdit>(window, "txtTolerance")->setText(QStringLiteral("1"));
    control<QPushButton>(window, "cmdStandard")->click();
    testing_support::typeValues(window, {"41", "41", "38"});
    control<QPushButton>(window, "cmdConvert")->click();
}

// Each line's conditions and result as the CSV report writes them, and the tab's settings. The
// text is compared without its blanks, which pdftotext finds or not by the gaps between letters.
void verifyReportText(const QString& text) {
    QVERIFY2(text.contains(QStringLiteral("Page 1 of 1")), qPrintable(text));
    const QStringList lines = text.split(u'\n');
    const auto lineWith = [&](QString piece) {
        piece.remove(u' ');
        for (QString line : lines)
            if (line.remove(u' ').contains(piece)) return line;
        return QString();
    };
    const auto blankless = [](QString s) { return s.remove(u' '); };
    QVERIFY2(
        lineWith(QStringLiteral("X: 41.0")) ==
            blankless(QStringLiteral("1 10° D65 X Y Z 41 40 38 X Y Z X: 41.0 Y: 40.0 Z: 38.0")),
        qPrintable(text));
    const QString difference = lineWith(QStringLiteral("ΔE*ab: "));
    QVERIFY2(difference.startsWith(
                 blankless(QStringLiteral("2 10° D65 X Y Z 41 41 38 ΔE*ab ΔE*ab: 3.35 ΔL*: 0.71"))),
             qPrintable(text));
    QVERIFY2(difference.endsWith(QStringLiteral("Fail")), qPrintable(difference));
    QVERIFY2(lineWith(QStringLiteral("Tolerance")).contains(QStringLiteral("Tolerance1")),
             qPrintable(text));
    QVERIFY(lineWith(QStringLiteral("Formula")).contains(QStringLiteral("FormulaΔE*ab")));
    // The second line is against the standard: the charts of the differences are drawn.
    QVERIFY2(text.contains(QStringLiteral("Δa*, Δb* from the standard")) &&
                 text.contains(QStringLiteral("ΔL* of each sample")),
             qPrintable(text));
}

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
    }

    // Each action's access key is its own in the menu and among the window's keys.
    void theMenuOffersThePdfAndPrintWithKeysOfTheirOwn() {
        const auto window = sandbox.openWindow();
        std::unique_ptr<QMenu> menu(control<ResultBox>(*window, "txtResult")->createReportMenu({}));
        QStringList texts, keys;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const QString text = action->text().section(u'\t', 0, 0);
            texts << text;
            const qsizetype amp = text.indexOf(u'&');
            if (amp >= 0) keys << text.mid(amp + 1, 1).toLower();
        }
        QCOMPARE(texts.mid(texts.size() - 2),
                 (QStringList{QStringLiteral("Save Report as &PDF…"), QStringLiteral("Pr&int…")}));
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const qsizetype amp = button->text().indexOf(u'&');
            if (amp >= 0) keys << button->text().mid(amp + 1, 1).toLower();
        }
        const QTabWidget* tabs = control<QTabWidget>(*window, "SSTab1");
        for (int i = 0; i < tabs->count(); ++i) {
            const qsizetype amp = tabs->tabText(i).indexOf(u'&');
            if (amp >= 0) keys << tabs->tabText(i).mid(amp + 1, 1).toLower();
        }
        for (const QString& key : {QStringLiteral("p"), QStringLiteral("i")})
            QVERIFY2(keys.count(key) == 1, qPrintable(keys.join(u' ')));
        QCOMPARE(menu->findChild<QAction*>(QStringLiteral("PrintReport"))->shortcut(),
                 QKeySequence(QKeySequence::Print));
    }

    void savesTheLinesAsAPdfReport() {
        const auto window = sandbox.openWindow();
        convertTwoLines(*window);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        QVERIFY(window->saveReportAsPdf(path));
        QVERIFY(sandbox.messages.shown().empty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("pdfaid:part=\"1\""));
        verifyReportText(pdfText(path));
    }

    void aPdfThatCannotBeSavedSaysWhy() {
        const auto window = sandbox.openWindow();
        convertTwoLines(*window);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/report.pdf"));
        QVERIFY(!window->saveReportAsPdf(path));
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        QCOMPARE(sandbox.messages.shown().front().title, QStringLiteral("Save Report as PDF"));
        QVERIFY(sandbox.messages.shown().front().prompt.startsWith(
            QStringLiteral("The report could not be saved as ")));
    }

    // Ctrl+P opens the print dialog; accepted with printing to a file, the pages go there.
    void ctrlPPrintsThroughThePrintDialog() {
        const auto window = sandbox.openActiveWindow();
        convertTwoLines(*window);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        bool dialogShown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialogShown = true;
            // The dialog's own file name field, which it gives the printer when accepted.
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                if (field->objectName() == QStringLiteral("filename")) field->setText(path);
            dialog->printer()->setOutputFileName(path);
            dialog->accept();
        });
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(dialogShown);
        QVERIFY(sandbox.messages.shown().empty());
        verifyReportText(pdfText(path));
    }

    void printsOnThePrinterAsSetUp() {
        const auto window = sandbox.openWindow();
        convertTwoLines(*window);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("letter.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QVERIFY(window->printReport(printer));
        verifyReportText(pdfText(path));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished());
        QVERIFY(info.readAllStandardOutput().contains("612 x 792 pts (letter)"));
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::ReportPdfTest)
#include "report_pdf_test.moc"
