// The main window under regional settings that write a decimal comma (run with a German
// locale): values are read and results written with the comma, and a point is no separator.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/date_time_text.h"
#include "window/result_box.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;

// Drives the real main window through its controls, found by object name. Each test opens its own
// window, but all share one sandbox holding the settings file and the recorded messages, so both
// are reset in between.
class DecimalCommaTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    void initTestCase() {
        // A failure here stops the whole suite before any test runs; under another locale the
        // comma texts below would fail as if the window were at fault.
        QVERIFY2(QLocale::system().decimalPoint() == QStringLiteral(","),
                 "run this suite with LC_ALL=de_DE.UTF-8");
    }

    // Runs before every test and every data row, so settings stored by one row cannot reach the
    // next and message counts start from zero.
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
    }

    void valuesAndResultsUseTheComma() {
        const auto window = sandbox.openWindow();
        control<QLineEdit>(*window, "Text1")->setText(QStringLiteral("20"));
        control<QLineEdit>(*window, "Text2")->setText(QStringLiteral("10,5"));
        control<QLineEdit>(*window, "Text3")->setText(QStringLiteral("70"));
        // Converts with the list's initial choice, which gives the X Y Z line; the second click
        // adds the Y x y line below it, so the report holds both.
        control<QPushButton>(*window, "cmdConvert")->click();
        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("Y x y")));
        control<QPushButton>(*window, "cmdConvert")->click();
        // The sum is 20 + 10,5 + 70 = 100,5, so x = 20 / 100,5 = 0,1990 and y = 10,5 / 100,5 =
        // 0,1045.
        QCOMPARE(control<ResultBox>(*window, "txtResult")->reportText(),
                 QStringLiteral("X: 20,0\t Y: 10,5\t\t Z: 70,0\r\n"
                                "Y: 10,5\t x: 0,1990\t y: 0,1045\r\n"));
        QVERIFY(sandbox.messages.shown().empty());
    }

    // The saved report writes its numbers with a point, for any reader, the typed values too.
    void savedReportWritesAPoint() {
        const auto window = sandbox.openWindow();
        control<QLineEdit>(*window, "Text1")->setText(QStringLiteral("20"));
        control<QLineEdit>(*window, "Text2")->setText(QStringLiteral("10,5"));
        control<QLineEdit>(*window, "Text3")->setText(QStringLiteral("70"));
        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("Y x y")));
        control<QPushButton>(*window, "cmdConvert")->click();
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.csv"));
        QVERIFY(window->saveReportAs(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Taking the text from section 1 on drops the heading line and keeps the row with its line
        // end. The typed 10,5 must come out as 10.5, since a comma would split it into two
        // columns.
        QCOMPARE(QString::fromUtf8(saved.readAll()).section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("10°,D65,X Y Z,20,10.5,70,Y x y,Y,10.5,x,0.1990,y,0.1045\r\n"));
    }

    void referenceWhiteIsShownWithTheComma() {
        const auto window = sandbox.openWindow();
        // The chromaticity follows from the white itself: 94,81 / 302,14 = 0,3138 and 100 / 302,14
        // = 0,3310.
        QCOMPARE(list(*window, "cboIlluminant")->toolTip(),
                 QStringLiteral("D65, 10°\nXn 94,81  Yn 100,00  Zn 107,33\nxn 0,3138  yn 0,3310"));
    }

    void aPointIsNoSeparatorHere() {
        const auto window = sandbox.openWindow();
        // Set directly, with no focus change, so the text reaches the conversion as typed and is
        // refused there with a single message.
        control<QLineEdit>(*window, "Text2")->setText(QStringLiteral("10.5"));
        control<QPushButton>(*window, "cmdConvert")->click();
        QVERIFY(control<ResultBox>(*window, "txtResult")->reportText().isEmpty());
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        QCOMPARE(sandbox.messages.shown().front().title, QStringLiteral("Input Error"));
    }

    // clang-format off
    void fieldRulesReadTheComma_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The first row keeps its text; the other two fall back to 1, one for being unreadable and
        // one for its sign.
        QTest::newRow("0,5 is a number above 0") << "0,5" << "0,5";
        QTest::newRow("0.5 is no number") << "0.5" << "1";
        QTest::newRow("-0,5 is below 0") << "-0,5" << "1";
    }
    // clang-format on

    void fieldRulesReadTheComma() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const auto window = sandbox.openWindow();
        window->show();
        window->activateWindow();
        // Focus events reach a field only in an active window; without this wait the Tab below
        // might not trigger the rule.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* field = control<QLineEdit>(*window, "Text1");
        field->setFocus(Qt::TabFocusReason);
        field->setText(typed);
        // Leaving the field is what applies the rule, so the text is compared only after the Tab.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(field->text(), kept);
    }

    // The difference tab's numbers are stored with a point, so that a file moves between
    // regional settings, and read with a point or, as earlier runs here stored them, a comma; the
    // fields show them with the comma.
    // clang-format off
    void differenceNumbersAreStoredWithAPoint_data() {
        QTest::addColumn<QString>("stored");  // tolerance
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storedFactors");
        QTest::addColumn<QString>("shownFactors");
        QTest::newRow("stored with a point") << "0.5" << "0,5" << "1.5:1" << "1,5:1";
        QTest::newRow("stored with a comma by an earlier run")
            << "0,5" << "0,5" << "1,5:1" << "1,5:1";
    }
    // clang-format on

    void differenceNumbersAreStoredWithAPoint() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, storedFactors);
        QFETCH(QString, shownFactors);
        // The first three numbers are the 10° D65 white in single precision (94.81 is held as
        // 94.8099976), which is why the label shows L* 100 with a* and b* at 0.
        const QString standard = QStringLiteral("94.8099976;100;107.330002;2;3");
        sandbox.storeSettings({{"DifferenceFormula", "ΔE CMC(l:c)"},
                               {"DifferenceFactors", storedFactors},
                               {"DifferenceTolerance", stored},
                               {"DifferenceStandard", standard}});
        {
            // The block ends the window's life before the settings file is read back.
            const auto window = sandbox.openWindow();
            QCOMPARE(control<QLineEdit>(*window, "txtTolerance")->text(), shown);
            QCOMPARE(control<QLineEdit>(*window, "txtFactors")->text(), shownFactors);
            QCOMPARE(control<QLabel>(*window, "lblStandard")->text(),
                     QStringLiteral("Standard L* 100,00  a* 0,00  b* 0,00"));
            // Here the point groups thousands and the comma marks decimals, so the stored value
            // must be 1000.25.
            control<QLineEdit>(*window, "txtTolerance")->setText(QStringLiteral("1.000,25"));
            window->close();
        }
        const QSettings saved(sandbox.settingsFile(), QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("Settings/DifferenceTolerance")).toString(),
                 QStringLiteral("1000.25"));
        // The factors were not edited, so in the second row this shows that a stored 1,5:1 is
        // rewritten with a point on closing.
        QCOMPARE(saved.value(QStringLiteral("Settings/DifferenceFactors")).toString(),
                 QStringLiteral("1.5:1"));
        // The standard must survive loading and saving digit for digit.
        QCOMPARE(saved.value(QStringLiteral("Settings/DifferenceStandard")).toString(), standard);
    }

    void logDateIsWrittenTheGermanWay() {
        // One-digit day, month, minute and second show the zero padding, and 4 March shows that
        // the day comes first.
        QCOMPARE(platform::generalDateText(QDateTime(QDate(2026, 3, 4), QTime(21, 6, 9))),
                 QStringLiteral("04.03.2026 21:06:09"));
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::DecimalCommaTest)
#include "decimal_comma_test.moc"
