// The choices on both sides of the main window: what the lists offer for each observer and
// illuminant, the captions, the end equation that follows the tabs, the source type, the rules
// of the value fields, and the Close question.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::entries;
using testing_support::list;

namespace {

// The starts expected in cboShow for D65 with the 10° observer, 11 entries. The tests compare
// whole lists, so the order counts as well as the texts. The rows for other choices are derived
// from this list by removal.
const QStringList kAllStarts{"X Y Z",
                             "Y x y",
                             "L* a* b*",
                             "Hunter Lab",
                             "Rx Ry Rz",
                             "R G B",
                             "sR G B",
                             "Y Wd Pe",
                             "Y Wc Pe",
                             "Y W(CIE) T(CIE)",
                             "W(Ganz) T(Ganz-Griesser)"};
// The ten entries expected in cboColor. Together with the 13 in kAllWhites they make the 23 end
// equations offered for D65 and 10°.
const QStringList kAllColors{"X Y Z",    "Y x y", "L* a* b*", "L* u* v*", "Hunter Lab",
                             "Rx Ry Rz", "R G B", "sR G B",   "Y Wd Pe",  "Chroma Hue"};
const QStringList kAllWhites{"W(CIE) T(CIE)", "W(Ganz) T(Ganz-Griesser)",
                             "W(Uchida)",     "W(Berger)",
                             "W(Stensby)",    "W(Hunter)",
                             "W(ASTM)",       "W(Croes)",
                             "W(Taube)",      "W(Stephansen)",
                             "W(Harrison)",   "Yellowness",
                             "YI(E313)"};

// Takes the list by value, so the constants above stay whole. The remaining entries keep their
// order. A text that is not in the list removes nothing, so a misspelt one leaves an entry too
// many in the expectation and the comparison fails.
QStringList without(QStringList texts, const QStringList& removed) {
    for (const QString& text : removed) texts.removeAll(text);
    return texts;
}

// Reads the three labels in the order of the value fields, so that one comparison covers the texts
// and their places.
QStringList captions(const frmMain& window) {
    return {control<QLabel>(window, "Label1")->text(), control<QLabel>(window, "Label2")->text(),
            control<QLabel>(window, "Label3")->text()};
}

// Index 0 of this widget goes with cboColor and index 1 with cboWhite. The end equation in the
// window's state depends on which of them is shown.
QTabWidget* tabs(const frmMain& window) { return control<QTabWidget>(window, "SSTab1"); }

}  // namespace

// One sandbox serves all test functions, while each test opens a window of its own. Whatever a
// test leaves in the sandbox has to be put back by init, or the next window would start from it.
class ChoicesTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    // Qt Test calls this before each test function and again before each data row. closeAsksFirst
    // relies on it: that test requires that nothing is stored before Close is clicked, though its
    // OK row has just saved settings.
    void init() {
        sandbox.storeSettings({});
        sandbox.messages.forget();
        // Puts OK back after the row of closeAsksFirst that answers Cancel.
        sandbox.messages.answerWith(platform::MessageButton::Ok);
    }

    // clang-format off
    void listsOfferWhatObserverAndIlluminantAllow_data() {
        // The column names must match the names in QFETCH, and each row must stream its values in
        // this order and with these types.
        QTest::addColumn<QString>("observer");
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QStringList>("whites");

        // Offered for D65 with the 10° observer. It is missing from the starts and the whitenesses
        // as soon as either choice differs.
        const QStringList ganz{"W(Ganz) T(Ganz-Griesser)"};
        const QStringList filterValues{"Rx Ry Rz"};
        // Both go when the illuminant is not D65. With D65 and 2°, just the first of them goes.
        const QStringList d65Whites{"W(Ganz) T(Ganz-Griesser)", "W(Uchida)"};
        // Withheld for F2, like "Rx Ry Rz" in the other two lists; the rows for A and C keep them.
        const QStringList filterWhites{"W(Croes)", "W(Taube)", "W(Stephansen)", "W(Harrison)",
                                       "Yellowness"};
        const QStringList e313{"YI(E313)"};  // for C and D65 only
        // Of the 13 whitenesses, 2 + 5 + 1 are removed, which leaves W(CIE), W(Berger),
        // W(Stensby), W(Hunter) and W(ASTM). The starts and the colours shrink to nine entries
        // each.
        QTest::newRow("F2 10° offers no filter values and no D65 entries")
            << "opt10Deg" << "F2" << without(kAllStarts, filterValues + ganz)
            << without(kAllColors, filterValues) << without(kAllWhites, d65Whites + filterWhites + e313);
        QTest::newRow("F2 2° offers the same")
            << "opt2Deg" << "F2" << without(kAllStarts, filterValues + ganz)
            << without(kAllColors, filterValues) << without(kAllWhites, d65Whites + filterWhites + e313);
        QTest::newRow("D65 10° offers every entry")
            << "opt10Deg" << "D65" << kAllStarts << kAllColors << kAllWhites;
        // The observer alone makes the difference here: ten starts and twelve whitenesses remain,
        // with YI(E313) among them.
        QTest::newRow("D65 2° drops Ganz but keeps Uchida")
            << "opt2Deg" << "D65" << without(kAllStarts, ganz) << kAllColors
            << without(kAllWhites, ganz);
        // Three whitenesses go and ten remain. The colour list is complete, since A has filter
        // values.
        QTest::newRow("A offers filter values but no D65 entries")
            << "opt10Deg" << "A" << without(kAllStarts, ganz) << kAllColors
            << without(kAllWhites, d65Whites + e313);
        // Unlike A, C keeps YI(E313), so 11 whitenesses remain.
        QTest::newRow("C 2° likewise")
            << "opt2Deg" << "C" << without(kAllStarts, ganz) << kAllColors
            << without(kAllWhites, d65Whites);
    }
    // clang-format on

    void listsOfferWhatObserverAndIlluminantAllow() {
        QFETCH(QString, observer);
        QFETCH(QString, illuminant);
        QFETCH(QStringList, starts);
        QFETCH(QStringList, colors);
        QFETCH(QStringList, whites);
        const auto window = sandbox.openWindow();
        // The temporary byte array lives until the end of the full expression, so the pointer to
        // its characters stays valid during the lookup.
        control<QRadioButton>(*window, observer.toLatin1().constData())->click();
        // A pick the list refuses ends the test here, before the comparisons could judge the lists
        // of another illuminant.
        QVERIFY(list(*window, "cboIlluminant")->selectText(illuminant));

        QCOMPARE(entries(list(*window, "cboShow")), starts);
        QCOMPARE(entries(list(*window, "cboColor")), colors);
        QCOMPARE(entries(list(*window, "cboWhite")), whites);
        // The first entry of each list is part of every combination, so it can be the selection
        // whatever else was withdrawn.
        QCOMPARE(list(*window, "cboShow")->currentText(), QStringLiteral("X Y Z"));
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("X Y Z"));
        QCOMPARE(list(*window, "cboWhite")->currentText(), QStringLiteral("W(CIE) T(CIE)"));
        // The state has to agree with what the lists show, because a conversion request is built
        // from these codes and not from the texts.
        QCOMPARE(window->state().StartEquationCode, equation::XYZ);
        QCOMPARE(window->state().IlluminantIndex, illuminantForText(illuminant.toStdString()));
    }

    void illuminantListHoldsAllThirteenWithD65Chosen() {
        const auto window = sandbox.openWindow();
        // The order is part of the expectation, because the index in the state follows the
        // position in this list.
        QCOMPARE(entries(list(*window, "cboIlluminant")),
                 QStringList({"A", "C", "D65", "B", "G", "P", "Xe", "D50", "D55", "D75", "F2", "F7",
                              "F11"}));
        QCOMPARE(list(*window, "cboIlluminant")->currentText(), QStringLiteral("D65"));
        // The index counts from 1: A is 1, C is 2 and D65 is 3. The value 0 is left for a
        // self-luminous source, which has no illuminant.
        QCOMPARE(window->state().IlluminantIndex, 3);
    }

    // clang-format off
    void startEquationSetsCodeAndCaptions_data() {
        QTest::addColumn<QString>("start");
        // Written as plain numbers, so a changed value of an equation constant shows up here.
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("X Y Z") << "X Y Z" << 0 << QStringList{"X:", "Y:", "Z:"};
        QTest::newRow("L* a* b*") << "L* a* b*" << 2 << QStringList{"L*:", "a*:", "b*:"};
        QTest::newRow("sR G B has its own captions") << "sR G B" << 22 << QStringList{"sR:", "sG:", "sB:"};
        QTest::newRow("Y Wc Pe asks for the complementary wavelength")
            << "Y Wc Pe" << 21 << QStringList{"Y:", "Wc:", "Pe:"};
        // The third caption repeats the tint's full name from the list entry. This start needs D65
        // and 10°, which a window opened with empty settings has.
        QTest::newRow("Ganz-Griesser tint spelt out")
            << "W(Ganz) T(Ganz-Griesser)" << 9 << QStringList{"Y:", "W(Ganz):", "T(Ganz-Griesser):"};
    }
    // clang-format on

    void startEquationSetsCodeAndCaptions() {
        QFETCH(QString, start);
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        const auto window = sandbox.openWindow();
        // One pick has to change the code and the captions together; otherwise the values would be
        // converted under labels that belong to another equation.
        QVERIFY(list(*window, "cboShow")->selectText(start));
        QCOMPARE(window->state().StartEquationCode, code);
        QCOMPARE(captions(*window), expected);
    }

    // The other tests pick through selectText. This one goes through a key press, the way a user
    // does, and checks that the state still follows.
    void userPickRunsTheSelectionHandler() {
        // The key press needs a window that holds the focus, so this test opens an active one.
        const auto window = sandbox.openActiveWindow();
        DropDownList* colors = list(*window, "cboColor");
        colors->setFocus();
        // One step down from the first entry, "X Y Z", reaches the second, "Y x y".
        QTest::keyClick(colors, Qt::Key_Down);
        QCOMPARE(colors->currentText(), QStringLiteral("Y x y"));
        QCOMPARE(window->state().EndEquationCode, equation::Yxy);
    }

    // Both lists feed the same EndEquationCode, and the tab shown decides which one does. The test
    // goes to the second tab, back and there again, to show that each list keeps its own selection
    // meanwhile.
    void endEquationFollowsTheTabShown() {
        const auto window = sandbox.openWindow();
        QCOMPARE(tabs(*window)->currentIndex(), 0);
        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("L* a* b*")));
        QCOMPARE(window->state().EndEquationCode, equation::CIELab);

        tabs(*window)->setCurrentIndex(1);
        // Nobody has picked a whiteness yet, so the code comes from the list's first entry.
        QCOMPARE(window->state().EndEquationCode, equation::CIE);
        QVERIFY(list(*window, "cboWhite")->selectText(QStringLiteral("W(Berger)")));
        QCOMPARE(window->state().EndEquationCode, equation::Berger);

        tabs(*window)->setCurrentIndex(0);
        // The code comes back from the selection the colour list still holds, with no new pick.
        QCOMPARE(window->state().EndEquationCode, equation::CIELab);
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("L* a* b*"));
        QCOMPARE(list(*window, "cboWhite")->currentText(), QStringLiteral("W(Berger)"));
        tabs(*window)->setCurrentIndex(1);
        // Berger and not CIE: returning to the tab reads the list's selection and does not reset
        // it.
        QCOMPARE(window->state().EndEquationCode, equation::Berger);
    }

    void illuminantChangeOnTheWhitenessTabGivesCIEWhiteness() {
        const auto window = sandbox.openWindow();
        tabs(*window)->setCurrentIndex(1);
        // C offers Yellowness as well, so the return to the first entry below comes from
        // rebuilding the list and not from a withdrawn entry.
        QVERIFY(list(*window, "cboWhite")->selectText(QStringLiteral("Yellowness")));
        QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("C")));
        QCOMPARE(list(*window, "cboWhite")->currentText(), QStringLiteral("W(CIE) T(CIE)"));
        // The whiteness tab is still shown, so the end equation is the first whiteness and not "X
        // Y Z".
        QCOMPARE(window->state().EndEquationCode, equation::CIE);
    }

    // An observer change treats the lists differently: the colour stays, while the start and the
    // whiteness go back to their first entries. "L* a* b*" would still be offered as a start, yet
    // it is reset too.
    void observerChangeKeepsTheColourChoice() {
        const auto window = sandbox.openWindow();
        QVERIFY(list(*window, "cboShow")->selectText(QStringLiteral("L* a* b*")));
        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("Hunter Lab")));
        // The 2° observer does not offer this whiteness, so the list could not keep it even if it
        // tried.
        QVERIFY(list(*window, "cboWhite")->selectText(QStringLiteral("W(Ganz) T(Ganz-Griesser)")));
        control<QRadioButton>(*window, "opt2Deg")->click();

        QCOMPARE(window->state().ObserverIndex, 1);
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("Hunter Lab"));
        // The colour tab is shown throughout, so the code follows the colour that was kept.
        QCOMPARE(window->state().EndEquationCode, equation::HunterLab);
        QCOMPARE(list(*window, "cboShow")->currentText(), QStringLiteral("X Y Z"));
        QCOMPARE(list(*window, "cboWhite")->currentText(), QStringLiteral("W(CIE) T(CIE)"));
    }

    void selfLuminousKeepsTheListsAndReflectanceRebuildsThem() {
        const auto window = sandbox.openWindow();
        // A is picked instead of the opening D65, so that the check after the return to
        // Reflectance can tell a kept illuminant from a reset one.
        QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("A")));
        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("Rx Ry Rz")));

        control<QRadioButton>(*window, "optSelfEmitter")->click();
        // The window is never shown in this test, so isVisible would be false in any case.
        // isHidden tells whether the list itself was hidden.
        QVERIFY(list(*window, "cboIlluminant")->isHidden());
        QCOMPARE(window->state().IlluminantIndex, 0);
        QVERIFY(entries(list(*window, "cboShow")).contains(QStringLiteral("Rx Ry Rz")));
        // Switching to Self Luminous leaves the selection alone, although "Rx Ry Rz" is not the
        // first entry.
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("Rx Ry Rz"));
        QCOMPARE(window->state().EndEquationCode, equation::RxRyRz);

        // The filter values of a light source are zeros.
        control<QPushButton>(*window, "cmdConvert")->click();
        // toPlainText ends a line with a bare line feed, unlike the box's reportText, which gives
        // a carriage return as well.
        QCOMPARE(control<QPlainTextEdit>(*window, "txtResult")->toPlainText(),
                 QStringLiteral("Rx: 0.0\t Ry: 0.0\t Rz: 0.0\n"));

        control<QRadioButton>(*window, "OptReflectance")->click();
        QVERIFY(!list(*window, "cboIlluminant")->isHidden());
        // Index 1 is A again: the illuminant survived while its list was hidden.
        QCOMPARE(window->state().IlluminantIndex, 1);
        // A offers "Rx Ry Rz", so its loss as the selection shows that the list was rebuilt on the
        // way back.
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("X Y Z"));
        QCOMPARE(window->state().EndEquationCode, equation::XYZ);
    }

    // YI(E313) has coefficients for C and D65 only: under Self Luminous it leaves the whiteness
    // list (its selection going to the list's first entry, as a rebuilt list's does) and comes
    // back with Reflectance; another selection stays.
    void selfLuminousWithdrawsTheE313Yellowness_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("selfLuminous");
        // An int column, so the equation constant is cast in the row below; QFETCH needs exactly
        // the type declared here.
        QTest::addColumn<int>("endCode");
        QTest::newRow("YI(E313) chosen") << "YI(E313)"
                                         << "W(CIE) T(CIE)" << int(equation::CIE);
        QTest::newRow("Yellowness chosen") << "Yellowness"
                                           << "Yellowness" << 18;
    }

    void selfLuminousWithdrawsTheE313Yellowness() {
        QFETCH(QString, chosen);
        QFETCH(QString, selfLuminous);
        QFETCH(int, endCode);
        // init leaves the log alone in this class, so it is removed here before the test can claim
        // that nothing was logged.
        sandbox.removeLog();
        const auto window = sandbox.openWindow();
        // With the whiteness tab shown, the end code comes from the list under test.
        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(1);
        QVERIFY(list(*window, "cboWhite")->selectText(chosen));

        control<QRadioButton>(*window, "optSelfEmitter")->click();
        QVERIFY(!entries(list(*window, "cboWhite")).contains(QStringLiteral("YI(E313)")));
        // Just the E313 entry goes. The filter whitenesses remain for a light source.
        QVERIFY(entries(list(*window, "cboWhite")).contains(QStringLiteral("W(Harrison)")));
        QCOMPARE(list(*window, "cboWhite")->currentText(), selfLuminous);
        QCOMPARE(int(window->state().EndEquationCode), endCode);
        // The conversion shows that the equation left selected can be used: it brings up no
        // message and logs nothing.
        control<QPushButton>(*window, "cmdConvert")->click();
        QVERIFY(sandbox.messages.shown().empty());
        QVERIFY(sandbox.logText().isEmpty());

        control<QRadioButton>(*window, "OptReflectance")->click();
        QVERIFY(entries(list(*window, "cboWhite")).contains(QStringLiteral("YI(E313)")));
    }

    // A light source seen by the 2° observer gains the colour temperature, in its place after
    // "Chroma Hue" and "Y Wc Pe"; the 10° observer and Reflectance take it away again, and a
    // selection of it goes to the list's first entry.
    void selfLuminousWithTheTwoDegreeObserverOffersTheColourTemperature() {
        // Both entries need the 2° observer and Self Luminous at the same time. The steps below
        // drop one condition after the other.
        const QStringList temperatures{"CCT Duv", "CCT Duv (Robertson)"};
        const auto window = sandbox.openWindow();
        control<QRadioButton>(*window, "opt2Deg")->click();
        control<QRadioButton>(*window, "optSelfEmitter")->click();
        QCOMPARE(entries(list(*window, "cboColor")), kAllColors + temperatures);
        const QStringList starts = entries(list(*window, "cboShow"));
        // indexOf gives -1 for a missing text. If both were missing, -1 would be compared with 0,
        // so the check fails in that case too.
        QCOMPARE(starts.indexOf(QStringLiteral("Y CCT Duv")),
                 starts.indexOf(QStringLiteral("Y Wc Pe")) + 1);

        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("CCT Duv")));
        // The sum is 303.93, so the chromaticity is x = 95.04 / 303.93 = 0.3127 and y = 100 /
        // 303.93 = 0.3290. The expected line gives the temperature without decimals and Duv with
        // four.
        testing_support::typeValues(*window, {"95.04", "100", "108.89"});
        control<QPushButton>(*window, "cmdConvert")->click();
        QCOMPARE(control<QPlainTextEdit>(*window, "txtResult")->toPlainText(),
                 QStringLiteral("CCT: 6504 K\t Duv: 0.0032\n"));

        control<QRadioButton>(*window, "opt10Deg")->click();
        QCOMPARE(entries(list(*window, "cboColor")), kAllColors);
        QVERIFY(!entries(list(*window, "cboShow")).contains(QStringLiteral("Y CCT Duv")));
        // An observer change keeps a colour that is still offered. This one is withdrawn, so the
        // selection falls back to the first entry and the end code with it.
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("X Y Z"));
        QCOMPARE(window->state().EndEquationCode, equation::XYZ);

        // The source is still self-luminous, so going back to 2° is enough to restore the entries.
        // Reflectance then removes them while the observer stays at 2°.
        control<QRadioButton>(*window, "opt2Deg")->click();
        QCOMPARE(entries(list(*window, "cboColor")), kAllColors + temperatures);
        control<QRadioButton>(*window, "OptReflectance")->click();
        QCOMPARE(entries(list(*window, "cboColor")), kAllColors);
    }

    // clang-format off
    void leavingAFieldCorrectsItsText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        // Text1 has one rule for the starts tried here: a number above zero stays, and anything
        // else becomes 1.
        QTest::newRow("0 as first value becomes 1") << "Text1" << "X Y Z" << "0" << "1";
        QTest::newRow("0 as first value becomes 1 for R G B too") << "Text1" << "R G B" << "0" << "1";
        QTest::newRow("a negative first value becomes 1") << "Text1" << "L* a* b*" << "-3" << "1";
        QTest::newRow("a positive first value stays") << "Text1" << "Y x y" << "12.5" << "12.5";
        QTest::newRow("letters as first value become 1") << "Text1" << "X Y Z" << "abc" << "1";
        QTest::newRow("an emptied first field becomes 1") << "Text1" << "X Y Z" << "" << "1";
        // Common number parsers accept this word as a value, so it needs a row of its own.
        QTest::newRow("nan is no number") << "Text1" << "X Y Z" << "nan" << "1";
        // A single ends near 3.4e38, yet the field keeps the text. The refusal comes later, when
        // the value is converted.
        QTest::newRow("a number beyond single precision stays") << "Text1" << "X Y Z" << "1e39" << "1e39";
        // The second value depends on the start equation: L* a* b* and Hunter Lab allow it to be
        // negative, while X Y Z and Y x y turn it into 1 unless it is above zero.
        QTest::newRow("-20 as second value stays for L* a* b*") << "Text2" << "L* a* b*" << "-20" << "-20";
        QTest::newRow("-20 as second value stays for Hunter Lab") << "Text2" << "Hunter Lab" << "-20" << "-20";
        QTest::newRow("-20 as second value becomes 1 for X Y Z") << "Text2" << "X Y Z" << "-20" << "1";
        QTest::newRow("0 as second value becomes 1 for Y x y") << "Text2" << "Y x y" << "0" << "1";
        // Even where a negative number may stay, a text that is no number does not.
        QTest::newRow("letters as second value become 1 for L* a* b*") << "Text2" << "L* a* b*" << "a*" << "1";
        // The third value may be negative for X Y Z and Y x y alike, so its rule asks just for a
        // number.
        QTest::newRow("-5 as third value stays for X Y Z") << "Text3" << "X Y Z" << "-5" << "-5";
        QTest::newRow("-5 as third value stays for Y x y") << "Text3" << "Y x y" << "-5" << "-5";
        // The text is neither read as 0.5 nor cut off at the comma to give 0; as a whole it is no
        // number.
        QTest::newRow("a comma is no separator under a point locale") << "Text3" << "X Y Z" << "0,5" << "1";
        QTest::newRow("an emptied third field becomes 1") << "Text3" << "X Y Z" << "" << "1";
    }
    // clang-format on

    void leavingAFieldCorrectsItsText() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const auto window = sandbox.openActiveWindow();
        // The start equation is set first because the rule for the second field depends on it.
        QVERIFY(list(*window, "cboShow")->selectText(start));
        auto* edited = control<QLineEdit>(*window, field.toLatin1().constData());
        edited->setFocus(Qt::TabFocusReason);
        QVERIFY(edited->hasFocus());
        // setText moves no focus, so a correction seen below comes from leaving the field.
        edited->setText(typed);
        QTest::keyClick(edited, Qt::Key_Tab);
        // Without this check the rows whose text stays would pass even if the field had never been
        // left.
        QVERIFY(!edited->hasFocus());
        QCOMPARE(edited->text(), kept);
    }

    void anotherWindowTakingTheFocusLeavesTheFieldAlone() {
        const auto window = sandbox.openActiveWindow();
        auto* field = control<QLineEdit>(*window, "Text1");
        // Leaving by the Tab key would turn this text into 1, so its survival shows that the
        // reason for the focus change counts.
        field->setText(QStringLiteral("abc"));
        // The event is made by hand, so the test does not depend on how the desktop hands the
        // focus to another window.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &away);
        QCOMPARE(field->text(), QStringLiteral("abc"));
    }

    // clang-format off
    void gainingTheFocusSelectsTheWholeText_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("by the Tab key") << false;
        QTest::newRow("by a click into the field") << true;
    }
    // clang-format on

    void gainingTheFocusSelectsTheWholeText() {
        QFETCH(bool, byMouse);
        const auto window = sandbox.openActiveWindow();
        auto* previous = control<QLineEdit>(*window, "Text1");
        auto* field = control<QLineEdit>(*window, "Text2");
        field->setText(QStringLiteral("123.5"));
        // The focus starts in the field before, so that the field under test really gains it
        // through the key or the click.
        previous->setFocus(Qt::TabFocusReason);
        // A mouse press in a line edit normally places the cursor and drops the selection, so the
        // click is the harder case. The point lies 5 pixels from the left edge at half height,
        // inside the field.
        if (byMouse)
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        else
            QTest::keyClick(previous, Qt::Key_Tab);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), QStringLiteral("123.5"));
    }

    void clearEmptiesTheResultBoxOnly() {
        const auto window = sandbox.openWindow();
        control<QPushButton>(*window, "cmdConvert")->click();
        QVERIFY(!control<QPlainTextEdit>(*window, "txtResult")->toPlainText().isEmpty());
        // Changed after the conversion, so a Clear that reset the fields would show.
        control<QLineEdit>(*window, "Text2")->setText(QStringLiteral("20"));
        control<QPushButton>(*window, "cmdClear")->click();
        QVERIFY(control<QPlainTextEdit>(*window, "txtResult")->toPlainText().isEmpty());
        QCOMPARE(control<QLineEdit>(*window, "Text2")->text(), QStringLiteral("20"));
    }

    // clang-format off
    void closeAsksFirst_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK closes and saves the choices") << true;
        QTest::newRow("Cancel leaves everything as it was") << false;
    }
    // clang-format on

    void closeAsksFirst() {
        QFETCH(bool, confirm);
        // The answer is set before the click, because the question is asked and answered while the
        // click is handled.
        sandbox.messages.answerWith(confirm ? platform::MessageButton::Ok
                                            : platform::MessageButton::Cancel);
        const auto window = sandbox.openWindow();
        // Shown for real, since the test later tells a closed window from an open one by its
        // visibility.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        control<QPushButton>(*window, "cmdConvert")->click();
        // Picked after the conversion, so the window holds a report and a changed choice that
        // Cancel could lose.
        QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("Y x y")));
        const QString report = control<QPlainTextEdit>(*window, "txtResult")->toPlainText();
        // Makes sure that settings found later were stored by Close and not by an earlier step.
        QVERIFY(!sandbox.settingsStored());

        control<QPushButton>(*window, "cmdClose")->click();

        QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
        const auto& question = sandbox.messages.shown().front();
        QCOMPARE(question.prompt, QStringLiteral("Exit Tintovar ?"));
        QCOMPARE(question.title, QStringLiteral("Exit"));
        QVERIFY(question.style == platform::kWarningOkCancel);
        // OK hides the window and stores the settings; Cancel does neither.
        QCOMPARE(window->isVisible(), !confirm);
        QCOMPARE(sandbox.settingsStored(), confirm);
        // The test owns the window, so its contents can still be read after it has closed. They
        // are the same for both answers.
        QCOMPARE(control<QPlainTextEdit>(*window, "txtResult")->toPlainText(), report);
        QCOMPARE(list(*window, "cboColor")->currentText(), QStringLiteral("Y x y"));
    }

    void titleBarClosesAtOnceAndSaves() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Goes straight to the window's own close, past the Close button, so no question may
        // appear, yet the choices are saved.
        window->close();
        QVERIFY(sandbox.messages.shown().empty());
        QVERIFY(sandbox.settingsStored());
    }

    void mnemonicsPressTheirButtonsAndTabs() {
        // Shortcuts work in the active window, and here the keys are sent to the window itself and
        // not to a field.
        const auto window = sandbox.openActiveWindow();
        const auto* result = control<QPlainTextEdit>(*window, "txtResult");
        QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
        // A button pressed by its shortcut is clicked a moment later, after its pressed look has
        // been shown, so the checks wait for the effect instead of testing at once.
        QTRY_VERIFY(!result->toPlainText().isEmpty());
        // The box was filled by the step before, so finding it empty shows that Clear ran.
        QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(result->toPlainText().isEmpty());
        QTest::keyClick(window.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(tabs(*window)->currentIndex(), 1);
        // Changing the tab from the keyboard updates the end equation as a change by code does.
        QCOMPARE(window->state().EndEquationCode, equation::CIE);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(tabs(*window)->currentIndex(), 0);
    }
};

}  // namespace tintovar

// Provides main with a QApplication. The macro stands outside the namespace, so the class needs
// its full name. The moc output is included below because Q_OBJECT is used in a source file.
QTEST_MAIN(tintovar::ChoicesTest)
#include "choices_test.moc"
