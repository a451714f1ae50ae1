// The Difference tab: a standard taken from the fields, samples compared with it, what stops a
// comparison, and its settings.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include "conversion/result_line.h"
#include "window/result_box.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;
using testing_support::typeValues;

namespace {

// Zero-based index of the page in SSTab1. The restart test also expects this number back from
// currentIndex(), so it must follow the order of the pages.
constexpr int kDifferenceTab = 2;

// QAbstractButton::click() runs directly connected slots before it returns, so a test can read the
// labels, the report and the messages on the next line without waiting. A disabled button ignores
// the call.
void click(const frmMain& window, const char* button) {
    control<QPushButton>(window, button)->click();
}

void showDifferenceTab(const frmMain& window) {
    control<QTabWidget>(window, "SSTab1")->setCurrentIndex(kDifferenceTab);
}

// An empty text is how the tests recognise that Convert compared nothing.
QString report(const frmMain& window) {
    return control<ResultBox>(window, "txtResult")->reportText();
}

// The line the toolkit-free stages give for X, Y, Z samples under D65 and 10°.
QString expectedLine(EquationCode end, const Tristimulus& standard, const Tristimulus& sample,
                     ParametricFactors factors, CmcFactors cmc, std::optional<float> tolerance) {
    // The numbers 2 and 3 passed below are the observer and the illuminant, here 10° and D65, in
    // the same order as the last two parts of a stored standard. They must match what a freshly
    // opened window selects, or the expected text is worked out for other conditions than the
    // window's.
    const clsConvCalculator calc;
    // The standard goes through takeStandard just as the sample goes through evaluateEndEquation,
    // so both are read under the same observer and illuminant. An empty tolerance means that no
    // verdict is asked for.
    const DifferenceSettings settings{takeStandard(calc, 2, 3, standard), factors, cmc, tolerance};
    std::string line;
    // The point is passed as the decimal separator, and the line break is added afterwards because
    // the report ends its line with one.
    appendResultLine(evaluateEndEquation(calc, end, 2, 3, sample, &settings), '.', line);
    return QString::fromStdString(line) + QStringLiteral("\r\n");
}

// The rows of the report saved as CSV, after its byte-order mark.
QStringList savedReport(frmMain& window) {
    // The folder is removed when this object goes out of scope. The file is declared later and so
    // is closed first, which matters on systems that can't delete an open file.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.csv"));
    // A failure gives an empty list instead of a test failure, since QVERIFY can't be used in a
    // function that returns a value. The caller must therefore check the number of rows before it
    // indexes them.
    if (!window.saveReportAs(path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    // The mark is three bytes in UTF-8, which is why the text starts at byte 3. Its absence gives
    // a single telling row, which then fails the caller's count.
    if (!bytes.startsWith("\xEF\xBB\xBF")) return {QStringLiteral("(no byte-order mark)")};
    // A report that ends in a line break gives one more, empty, string at the end of the list.
    return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row that the slot of the same name
// ending in _data adds. The sandbox outlives the single tests and holds the stored settings and
// the recorded messages, so what one test leaves there would reach the next without init(). Each
// test opens its own window, sets the fields, clicks Standard or Convert, and then reads the
// caption, the report, the messages or the settings file.
class DifferenceTabTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    // Qt Test calls this before every test and every data row. Empty settings make the window open
    // with its defaults, which the tests rely on where they choose no observer or illuminant, and
    // forgetting the messages lets them expect exactly none or one.
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
    }

    // clang-format off
    void comparesTheSampleWithTheStandard_data() {
        // The names given to the columns must be those used with QFETCH, types included. Empty
        // factors leave the field as the choice of formula set it; an empty tolerance is typed as
        // such and means none.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("expected");
        // These are the values that the test types as text, so a change here needs the same change
        // there. Under D65 and 10° they lie about 3.6 apart in ΔE*ab: the differences are roughly
        // 1.05 in L*, 1.5 in a* and 3.1 in b*.
        const Tristimulus standard{41.0f, 40.0f, 38.0f}, sample{43.0f, 41.5f, 37.0f};
        QTest::newRow("ΔE*ab, all six values")
            << "ΔE*ab"
            << ""
            << "" << expectedLine(equation::DE76, standard, sample, {}, {}, std::nullopt);
        // The expected side passes default factors while the window gets 1:1:1, so the row also
        // needs the defaults to act as 1:1:1.
        QTest::newRow("ΔE00 within a wide tolerance passes")
            << "ΔE00"
            << "1:1:1"
            << "5" << expectedLine(equation::DE00, standard, sample, {}, {}, 5.0f);
        // Halving the weight of lightness doesn't rescue the sample: its chroma is about 3.0
        // higher than the standard's, which still leaves about 2 after the division by ΔE94's
        // chroma weight, well above 0.5.
        QTest::newRow("ΔE94 with the textile factors fails a narrow tolerance")
            << "ΔE94"
            << "2:1:1"
            << "0.5" << expectedLine(equation::DE94, standard, sample, {2, 1, 1}, {}, 0.5f);
        // CMC has two factors and its own argument, so the ones for kL, kC and kH stay at their
        // defaults.
        QTest::newRow("CMC takes l:c")
            << "ΔE CMC(l:c)"
            << "1:1"
            << "" << expectedLine(equation::DECMC, standard, sample, {}, {1, 1}, std::nullopt);
        QTest::newRow("Hunter ΔE")
            << "Hunter ΔE"
            << ""
            << "" << expectedLine(equation::DEHunter, standard, sample, {}, {}, std::nullopt);
    }
    // clang-format on

    void comparesTheSampleWithTheStandard() {
        QFETCH(QString, formula);
        QFETCH(QString, factors);
        QFETCH(QString, tolerance);
        QFETCH(QString, expected);
        const auto window = sandbox.openWindow();  // D65, 10°, X Y Z
        showDifferenceTab(*window);
        QVERIFY(list(*window, "cboDifference")->selectText(formula));
        // Factors are typed after the formula is chosen, so that the choice can't replace them.
        if (!factors.isEmpty()) control<QLineEdit>(*window, "txtFactors")->setText(factors);
        control<QLineEdit>(*window, "txtTolerance")->setText(tolerance);
        // Standard and sample are typed into the same three fields, so Standard must be clicked
        // before the sample overwrites them.
        typeValues(*window, {"41", "40", "38"});
        click(*window, "cmdStandard");
        // The lightness can be checked by hand: Y is 40 against a white of 100, the cube root of
        // 0.4 is 0.7368, and 116 × 0.7368 − 16 gives 69.47.
        QCOMPARE(control<QLabel>(*window, "lblStandard")->text(),
                 QStringLiteral("Standard L* 69.47  a* 9.70  b* 5.87"));
        typeValues(*window, {"43", "41.5", "37"});
        click(*window, "cmdConvert");
        QCOMPARE(report(*window), expected);
        QVERIFY(sandbox.messages.shown().empty());
    }

    // clang-format off
    void saysWhatStopsAComparison_data() {
        // Each row breaks one condition and keeps the others valid, so the one message shown can
        // be put down to that condition.
        QTest::addColumn<bool>("takeStandard");
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<bool>("otherObserver");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("no standard") << false << "1:1:1"
                                     << "" << false
                                     << "No standard: press Standard to take the values in the "
                                        "fields as the standard.";
        // The prompt is compared whole, so this row also shows that a change of observer brings no
        // offer to adapt, unlike a change of illuminant alone.
        QTest::newRow("a standard under the other observer")
            << true << "1:1:1"
            << "" << true << "The standard was taken under another observer or illuminant.";
        // Two numbers would do for CMC; the count is judged by the chosen formula.
        QTest::newRow("two factors for ΔE00")
            << true << "2:1"
            << "" << false
            << "The factors are kL:kC:kH, three numbers above 0, such as 1:1:1 or 2:1:1.";
        // The factors are divisors in the formula, so 0 is refused here although a tolerance may
        // be 0.
        QTest::newRow("a factor of 0") << true << "1:0:1"
                                       << "" << false
                                       << "The factors are kL:kC:kH, three numbers above 0, "
                                          "such as 1:1:1 or 2:1:1.";
        QTest::newRow("a negative tolerance")
            << true << "1:1:1"
            << "-1" << false << "The tolerance is a number of at least 0, or empty for none.";
        QTest::newRow("a tolerance that is no number")
            << true << "1:1:1"
            << "one" << false << "The tolerance is a number of at least 0, or empty for none.";
    }
    // clang-format on

    void saysWhatStopsAComparison() {
        QFETCH(bool, takeStandard);
        QFETCH(QString, factors);
        QFETCH(QString, tolerance);
        QFETCH(bool, otherObserver);
        QFETCH(QString, prompt);
        const auto window = sandbox.openWindow();
        showDifferenceTab(*window);
        QVERIFY(list(*window, "cboDifference")->selectText(QStringLiteral("ΔE00")));
        // The fields' initial values serve as the standard, since the row is about what stops the
        // comparison and not about its result.
        if (takeStandard) click(*window, "cmdStandard");
        // Switching to 2° must come after the standard is taken, so that the standard keeps 10°
        // and the two disagree when Convert is clicked.
        if (otherObserver) control<QRadioButton>(*window, "opt2Deg")->click();
        control<QLineEdit>(*window, "txtFactors")->setText(factors);
        control<QLineEdit>(*window, "txtTolerance")->setText(tolerance);
        click(*window, "cmdConvert");
        // A stopped comparison writes nothing to the report and shows one message, not one for
        // each thing it might check.
        QCOMPARE(report(*window), QString());
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        QCOMPARE(sandbox.messages.shown().front().prompt, prompt);
        QCOMPARE(sandbox.messages.shown().front().title, QStringLiteral("Difference"));
    }

    // A standard taken under D65 and a sample under A, the same observer: the box offers to
    // adapt the standard; OK adapts it (its L*a*b* under A, as tintovar-convert --adapt-to A
    // gives it) and compares, Cancel leaves it and compares nothing.
    void offersToAdaptAStandardFromAnotherWhite_data() {
        QTest::addColumn<bool>("adapt");
        QTest::addColumn<QString>("caption");
        // Even the lightness moves, because the adaptation changes Y too: 70.02 corresponds to a Y
        // of about 40.8 where 40 was typed.
        QTest::newRow("OK adapts") << true << "Standard L* 70.02  a* 9.77  b* 6.88";
        QTest::newRow("Cancel leaves it") << false << "Standard L* 69.47  a* 9.70  b* 5.87";
    }

    void offersToAdaptAStandardFromAnotherWhite() {
        QFETCH(bool, adapt);
        QFETCH(QString, caption);
        // The answer is set in advance because the box is answered while the click on Convert is
        // still running.
        sandbox.messages.answerWith(adapt ? platform::MessageButton::Ok
                                          : platform::MessageButton::Cancel);
        const auto window = sandbox.openWindow();  // D65, 10°, X Y Z
        showDifferenceTab(*window);
        typeValues(*window, {"41", "40", "38"});
        click(*window, "cmdStandard");
        QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("A")));
        // Chosen again so that Convert compares whichever tab the choice of illuminant leaves in
        // front.
        showDifferenceTab(*window);
        typeValues(*window, {"43", "41.5", "37"});
        click(*window, "cmdConvert");
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        // Just the start of the prompt is compared; it tells the offer apart from the plain
        // refusal, which ends after the first sentence.
        QVERIFY(sandbox.messages.shown().front().prompt.startsWith(
            QStringLiteral("The standard was taken under another observer or illuminant.\r\n"
                           "OK adapts it")));
        // After Cancel the caption must be the one from before the question, so that a declined
        // offer leaves the standard as it was taken.
        QCOMPARE(control<QLabel>(*window, "lblStandard")->text(), caption);
        // The two checks together require a difference line after OK and an entirely empty report
        // after Cancel.
        QCOMPARE(report(*window).startsWith(QStringLiteral("ΔE")), adapt);
        QCOMPARE(report(*window).isEmpty(), !adapt);
    }

    // The Standard button runs the fields' rules first: a lightness that is no number becomes 1.
    void theStandardFollowsTheFieldRules() {
        const auto window = sandbox.openWindow();
        // The kind of values is chosen before typing, so that the first field is read as a
        // lightness and gets the rule for it.
        QVERIFY(list(*window, "cboShow")->selectText(QStringLiteral("L* a* b*")));
        showDifferenceTab(*window);
        typeValues(*window, {"dark", "0", "0"});
        click(*window, "cmdStandard");
        // The correction shows in the field itself as well as in the standard, and no message goes
        // with it.
        QCOMPARE(control<QLineEdit>(*window, "Text1")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(*window, "lblStandard")->text(),
                 QStringLiteral("Standard L* 1.00  a* 0.00  b* 0.00"));
        QVERIFY(sandbox.messages.shown().empty());
    }

    // Here the fields hold proper numbers, so no replacement value steps in and the values are
    // refused as a whole. The message has the title of an input error, not of a comparison, and
    // the caption shows that no standard was kept.
    void aStandardOutOfBoundsIsRefused() {
        const auto window = sandbox.openWindow();
        showDifferenceTab(*window);
        typeValues(*window, {"200", "10", "10"});
        click(*window, "cmdStandard");
        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        QCOMPARE(sandbox.messages.shown().front().title, QStringLiteral("Input Error"));
        QCOMPARE(control<QLabel>(*window, "lblStandard")->text(), QStringLiteral("Standard: none"));
    }

    void theTabKeepsItsChoicesBetweenRuns() {
        {
            // The inner block destroys the first window before the second opens, so the choices
            // can reach the second one just through the settings that closing stores.
            const auto window = sandbox.openWindow();
            showDifferenceTab(*window);
            QVERIFY(list(*window, "cboDifference")->selectText(QStringLiteral("ΔE94")));
            control<QLineEdit>(*window, "txtFactors")->setText(QStringLiteral("2:1:1"));
            control<QLineEdit>(*window, "txtTolerance")->setText(QStringLiteral("1.5"));
            typeValues(*window, {"41.24", "21.26", "1.93"});
            click(*window, "cmdStandard");
            window->close();
        }
        const auto window = sandbox.openWindow();
        QCOMPARE(control<QTabWidget>(*window, "SSTab1")->currentIndex(), kDifferenceTab);
        QCOMPARE(list(*window, "cboDifference")->currentText(), QStringLiteral("ΔE94"));
        // The equation code is checked beside the list's text, since a list restored without its
        // code would show one formula and compare by another.
        QCOMPARE(window->state().EndEquationCode, equation::DE94);
        QCOMPARE(control<QLineEdit>(*window, "txtFactors")->text(), QStringLiteral("2:1:1"));
        QCOMPARE(control<QLineEdit>(*window, "txtTolerance")->text(), QStringLiteral("1.5"));
        QCOMPARE(control<QLabel>(*window, "lblStandard")->text(),
                 QStringLiteral("Standard L* 53.23  a* 80.42  b* 66.97"));
        // The sample equals the stored standard, so each difference prints as 0.00 and the verdict
        // is Pass within 1.5. A standard that lost much precision on its way through the settings
        // would show up here.
        typeValues(*window, {"41.24", "21.26", "1.93"});
        click(*window, "cmdConvert");
        QCOMPARE(report(*window), QStringLiteral("ΔE94: 0.00\t ΔL*: 0.00\t ΔC*: 0.00\t ΔH*: 0.00\t "
                                                 "Pass\r\n"));
    }

    // A saved report with a difference has a column pair for each of its results and the
    // verdict, and what the difference was measured with: the standard's X, Y, Z (at full
    // precision) and L*, a*, b*, the factors and the tolerance; rows of other lines leave those
    // empty. The difference list names the end equation.
    void theReportKeepsEveryResultAndTheVerdict() {
        const auto window = sandbox.openWindow();
        typeValues(*window, {"41", "40", "38"});
        // This conversion comes before any standard, which gives the report a row whose difference
        // columns must stay empty.
        click(*window, "cmdConvert");  // "X Y Z" on the colour tab
        showDifferenceTab(*window);
        QVERIFY(list(*window, "cboDifference")->selectText(QStringLiteral("ΔE*ab")));
        control<QLineEdit>(*window, "txtTolerance")->setText(QStringLiteral("1"));
        // The fields still hold 41, 40 and 38 from the first conversion, so these become the
        // standard without being typed again.
        click(*window, "cmdStandard");
        // Raising Y alone by 1 changes L* by about 0.7, a* by about −3.0 and b* by about 1.2, a
        // ΔE*ab of about 3.4, which fails the tolerance of 1.
        typeValues(*window, {"41", "41", "38"});
        click(*window, "cmdConvert");
        QVERIFY(list(*window, "cboDifference")->selectText(QStringLiteral("ΔE94")));
        control<QLineEdit>(*window, "txtFactors")->setText(QStringLiteral("2:1.5:1"));
        // Without a tolerance the third row has no verdict, while its standard and its factors
        // must still be written.
        control<QLineEdit>(*window, "txtTolerance")->setText(QString());
        click(*window, "cmdConvert");
        const QStringList rows = savedReport(*window);
        // Header, three results and the empty string after the last line break make five. The
        // check also guards the indexing below, because QCOMPARE leaves the test when it fails.
        QCOMPARE(rows.size(), 5);
        QVERIFY2(rows[0].endsWith(QStringLiteral(
                     ",Result 3,Result 4 Name,Result 4,Result 5 Name,Result 5,Result 6 Name,"
                     "Result 6,Verdict,Standard X,Standard Y,Standard Z,Standard L*,Standard a*,"
                     "Standard b*,Factors,Tolerance")),
                 qPrintable(rows[0]));
        QCOMPARE(rows[1], QStringLiteral("10°,D65,X Y Z,41,40,38,X Y Z,X,41.0,Y,40.0,Z,38.0,,,,,,,"
                                         ",,,,,,,,"));
        const QString standard = QStringLiteral(",41,40,38,69.47,9.70,5.87,");
        QVERIFY(rows[2].startsWith(QStringLiteral("10°,D65,X Y Z,41,41,38,ΔE*ab,ΔE*ab,")));
        // The shared text ends in a comma and another follows, so the factors column between them
        // is empty: ΔE*ab takes no factors. The last column holds the tolerance.
        QVERIFY2(rows[2].endsWith(QStringLiteral(",Fail") + standard + QStringLiteral(",1")),
                 qPrintable(rows[2]));
        // Going by the header, the leading commas leave the sixth result and the verdict empty,
        // and the comma at the end leaves the tolerance empty.
        QVERIFY2(rows[3].endsWith(QStringLiteral(",,") + standard + QStringLiteral("2:1.5:1,")),
                 qPrintable(rows[3]));
        // Splitting at commas counts columns correctly as long as no cell contains one; numbers
        // are written with a point. The loop stops before the empty last string.
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(rows[row].split(u',').size(), rows[0].split(u',').size());
    }

    // A value the tab could not have stored is passed over; the tab's other keys are restored
    // still, whatever their neighbour holds, and the standard above all. Numbers are read with a
    // point, as they are stored, or with a comma, as a run under a decimal comma stored them.
    // clang-format off
    void eachKeyIsRestoredOnItsOwn_data() {
        // Each row gives the raw stored keys and then what the four controls must show after
        // opening. Keys left out of the map are not stored at all.
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("standard");
        const QString none = QStringLiteral("Standard: none");
        const QString white = QStringLiteral("Standard L* 100.00  a* 0.00  b* 0.00");
        // The parts are X, Y, Z, observer and illuminant. The values are the white of D65 under
        // 10°, so a standard restored from them has L* 100 and a* and b* 0.
        const QString d65 = QStringLiteral("94.81;100;107.33;2;3");
        QTest::newRow("a formula not in the list")
            << QVariantMap{{"DifferenceFormula", "dE"}, {"DifferenceTolerance", "1"}} << "ΔE*ab"
            << "" << "1" << none;
        // Unusable factors fall back to 1:1:1 for this formula, not to an empty field.
        QTest::newRow("factors of 0")
            << QVariantMap{{"DifferenceFormula", "ΔE00"}, {"DifferenceFactors", "0:1:1"},
                           {"DifferenceTolerance", "1"}}
            << "ΔE00" << "1:1:1" << "1" << none;
        QTest::newRow("four factors")
            << QVariantMap{{"DifferenceFormula", "ΔE00"}, {"DifferenceFactors", "1:1:1:1"},
                           {"DifferenceStandard", d65}}
            << "ΔE00" << "1:1:1" << "" << white;
        QTest::newRow("a negative tolerance")
            << QVariantMap{{"DifferenceTolerance", "-1"}, {"DifferenceStandard", d65}} << "ΔE*ab"
            << "" << "" << white;
        QTest::newRow("a tolerance that is no number")
            << QVariantMap{{"DifferenceTolerance", "x"}, {"DifferenceStandard", d65}} << "ΔE*ab"
            << "" << "" << white;
        // The comma is accepted when read, but the field shows the number with a point.
        QTest::newRow("a tolerance with a comma, as under a decimal comma")
            << QVariantMap{{"DifferenceTolerance", "0,5"}, {"DifferenceStandard", d65}} << "ΔE*ab"
            << "" << "0.5" << white;
        QTest::newRow("CMC factors with a comma")
            << QVariantMap{{"DifferenceFormula", "ΔE CMC(l:c)"}, {"DifferenceFactors", "1,5:1"}}
            << "ΔE CMC(l:c)" << "1.5:1" << "" << none;
        QTest::newRow("a standard of four parts")
            << QVariantMap{{"DifferenceStandard", "94.81;100;107.33;2"},
                           {"DifferenceTolerance", "2.5"}}
            << "ΔE*ab" << "" << "2.5" << none;
        QTest::newRow("a standard with text for a value")
            << QVariantMap{{"DifferenceStandard", "94.81;x;107.33;2;3"}} << "ΔE*ab"
            << "" << "" << none;
        // X of 200 is also what the Standard button refuses when typed; a stored standard passes
        // no more easily, though here it is dropped without a message.
        QTest::newRow("a standard the validity check rejects")
            << QVariantMap{{"DifferenceStandard", "200;100;107.33;2;3"}} << "ΔE*ab"
            << "" << "" << none;
        QTest::newRow("a standard under an observer the tables lack")
            << QVariantMap{{"DifferenceStandard", "94.81;100;107.33;3;3"}} << "ΔE*ab"
            << "" << "" << none;
        QTest::newRow("a standard under an illuminant the tables lack")
            << QVariantMap{{"DifferenceStandard", "94.81;100;107.33;2;14"}} << "ΔE*ab"
            << "" << "" << none;
        // The first two keys belong to the window's other choices. Their failure must not keep the
        // keys of this tab from being read.
        QTest::newRow("the other keys unreadable: the restore of the lists stops at the first")
            << QVariantMap{{"Observer", "maybe"}, {"TabSelected", "x"},
                           {"DifferenceTolerance", "0.5"}, {"DifferenceStandard", d65}}
            << "ΔE*ab" << "" << "0.5" << white;
        QTest::newRow("every key as a run stores them")
            << QVariantMap{{"DifferenceFormula", "ΔE00"},
                           {"DifferenceFactors", "2:1:1"},
                           {"DifferenceTolerance", "2"},
                           {"DifferenceStandard", d65}}
            << "ΔE00" << "2:1:1" << "2" << white;
    }
    // clang-format on

    void eachKeyIsRestoredOnItsOwn() {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, formula);
        QFETCH(QString, factors);
        QFETCH(QString, tolerance);
        QFETCH(QString, standard);
        // Must come before the window opens, since the settings are read then; it replaces the
        // empty ones from init().
        sandbox.storeSettings(stored);
        const auto window = sandbox.openWindow();
        QCOMPARE(list(*window, "cboDifference")->currentText(), formula);
        QCOMPARE(control<QLineEdit>(*window, "txtFactors")->text(), factors);
        QCOMPARE(control<QLineEdit>(*window, "txtTolerance")->text(), tolerance);
        QCOMPARE(control<QLabel>(*window, "lblStandard")->text(), standard);
        QVERIFY(sandbox.messages.shown().empty());
        // The next close stores the standard again, not an empty one.
        window->close();
        // One expected text is enough, because each row that keeps a standard stores the same one.
        const bool kept = standard != QStringLiteral("Standard: none");
        const QSettings saved(sandbox.settingsFile(), QSettings::IniFormat);
        // The stored 94.81 comes back as 94.8099976 because the value is held as a float and
        // written with nine significant digits, enough to read the same float again. A missing key
        // and an empty value both compare equal to QString().
        QCOMPARE(saved.value(QStringLiteral("Settings/DifferenceStandard")).toString(),
                 kept ? QStringLiteral("94.8099976;100;107.330002;2;3") : QString());
    }

    // The factors and the tolerance are stored with a point, and a text that is no number is not
    // stored at all.
    // clang-format off
    void factorsAndToleranceAreStoredWithAPoint_data() {
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("storedFactors");
        QTest::addColumn<QString>("storedTolerance");
        QTest::newRow("numbers") << "2:1.5:1" << "0.75" << "2:1.5:1" << "0.75";
        // One part that is no number discards all the factors, so 2:x:1 leaves nothing stored, not
        // the two good parts.
        QTest::newRow("no numbers") << "2:x:1" << "none" << "" << "";
    }
    // clang-format on

    void factorsAndToleranceAreStoredWithAPoint() {
        QFETCH(QString, factors);
        QFETCH(QString, tolerance);
        QFETCH(QString, storedFactors);
        QFETCH(QString, storedTolerance);
        {
            const auto window = sandbox.openWindow();
            showDifferenceTab(*window);
            // The formula must be one that takes three factors, or 2:1.5:1 would not be valid for
            // it.
            QVERIFY(list(*window, "cboDifference")->selectText(QStringLiteral("ΔE00")));
            control<QLineEdit>(*window, "txtFactors")->setText(factors);
            control<QLineEdit>(*window, "txtTolerance")->setText(tolerance);
            window->close();
        }
        // Read after the window has closed and been destroyed, so the file holds what closing
        // stored.
        QSettings stored(sandbox.settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Settings/DifferenceFactors")).toString(),
                 storedFactors);
        QCOMPARE(stored.value(QStringLiteral("Settings/DifferenceTolerance")).toString(),
                 storedTolerance);
    }

    // The standard's line keeps to its label, whole and unchanged, in a smaller font where it
    // must, also for the widest values, at this run's scale (the suite runs at 100 % and 150 %).
    // clang-format off
    void theStandardsCaptionFits_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("values");  // none: no standard taken
        QTest::addColumn<QString>("caption");
        QTest::newRow("no standard") << "" << QStringList{} << "Standard: none";
        QTest::newRow("a blue-green, which used to lose its last digit")
            << "L* a* b*" << QStringList{"50", "-60", "-45"}
            << "Standard L* 50.00  a* -60.00  b* -45.00";
        // The length comes from the small Y beside a large Z: the cube roots of 7.2/100 and
        // 95/107.33 are 0.416 and 0.960, and 200 times their difference is −108.82.
        QTest::newRow("a violet of three-digit b*")
            << "X Y Z" << QStringList{"18", "7.2", "95"} << "Standard L* 32.26  a* 79.36  b* -108.82";
        QTest::newRow("a green of two three-digit components")
            << "X Y Z" << QStringList{"20", "60", "5"} << "Standard L* 81.84  a* -124.07  b* 96.72";
    }
    // clang-format on

    void theStandardsCaptionFits() {
        QFETCH(QString, start);
        QFETCH(QStringList, values);
        QFETCH(QString, caption);
        const auto window = sandbox.openWindow();
        // Other tests work on a window that is never shown; here it must be on screen before its
        // scale and its label's geometry can be measured.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Makes sure that the run really has the scale asked for through the environment, or 1 if
        // none is set; otherwise the fit would be measured at another scale unnoticed.
        QCOMPARE(window->devicePixelRatio(),
                 qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        showDifferenceTab(*window);
        auto* label = control<QLabel>(*window, "lblStandard");
        // Taken before the standard, so that a label which grows or moves to make room for a long
        // caption is caught below.
        const QRect place = label->geometry();
        if (!values.isEmpty()) {
            QVERIFY(list(*window, "cboShow")->selectText(start));
            typeValues(*window, values);
            click(*window, "cmdStandard");
            QVERIFY(sandbox.messages.shown().empty());
        }
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry(), place);
        // The width is measured with the font the label has now, so a reduced font counts. On
        // failure the font size is printed.
        QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= label->contentsRect().width(),
                 qPrintable(QString::number(label->font().pointSizeF())));
        // Limits how far the font may shrink to make the text fit. A font sized in pixels reports
        // −1 here and would fail as well.
        QVERIFY(label->font().pointSizeF() >= 6);
    }
};

}  // namespace tintovar

// Creates the application object that widgets need and runs the tests of the class. The moc file
// is included below because a class with Q_OBJECT defined in a source file needs its generated
// code in the same translation unit.
QTEST_MAIN(tintovar::DifferenceTabTest)
#include "difference_tab_test.moc"
