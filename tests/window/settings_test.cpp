// The user's choices between runs: what a restore makes of the stored keys, and what closing
// the window stores.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;

namespace {

// What the window shows and holds after start-up.
struct Restored {
    bool selfLuminous;
    bool tenDegrees;
    QString illuminant;
    // Taken from isHidden(), the list's own hidden flag. Unlike isVisible(), it does not depend on
    // whether the windows around the list are on screen.
    bool illuminantShown;
    QString start, color, white;
    int tab;
    WindowState state;
};

// The braces fill Restored by position, so a field added or moved there needs the same change
// here. Two neighbouring texts swapped would still compile.
Restored restoredFrom(const frmMain& window) {
    return {control<QRadioButton>(window, "optSelfEmitter")->isChecked(),
            control<QRadioButton>(window, "opt10Deg")->isChecked(),
            list(window, "cboIlluminant")->currentText(),
            !list(window, "cboIlluminant")->isHidden(),
            list(window, "cboShow")->currentText(),
            list(window, "cboColor")->currentText(),
            list(window, "cboWhite")->currentText(),
            control<QTabWidget>(window, "SSTab1")->currentIndex(),
            window.state()};
}

}  // namespace

// One sandbox serves all the tests, and closing a window writes to its store. So each test calls
// storeSettings() before it opens its first window, and what an earlier test left cannot reach it.
class SettingsTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    // clang-format off
    void restoreAppliesTheStoredKeys_data() {
        // Each row streams its values in the order of these columns, while the test fetches them
        // by name and exact type. A new column therefore needs a value at the same place in every
        // row.
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("selfLuminous");
        QTest::addColumn<bool>("tenDegrees");
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("white");
        QTest::addColumn<int>("tab");
        // 1 stands for the 2° observer and 2 for 10°, in step with tenDegrees.
        QTest::addColumn<int>("observerIndex");
        // Follows the list's entry, as 2 for C, 3 for D65 and 11 for F2, but is 0 under Self
        // Luminous whatever entry the list keeps.
        QTest::addColumn<int>("illuminantIndex");
        // The code of the equation chosen on the selected tab: the colour list's on tab 0, the
        // whiteness list's on tab 1. "X Y Z" on tab 0 gives 0, and "W(CIE) T(CIE)" on tab 1 gives
        // 8.
        QTest::addColumn<int>("endCode");

        // Missing keys take defaults and the restore runs to its end, which selects tab 0. The
        // rows whose restore stops early expect tab 1 instead, and that difference shows the stop.
        QTest::newRow("an empty store gives the first-run choices")
            << QVariantMap{} << false << true << "D65" << "X Y Z" << "X Y Z" << "W(CIE) T(CIE)"
            << 0 << 2 << 3 << 0;
        QTest::newRow("Ganz on the whiteness tab with D65 and 10°")
            << QVariantMap{{"Illuminant", "D65"}, {"Observer", "True"},
                           {"EndEquationWhite", "W(Ganz) T(Ganz-Griesser)"}, {"TabSelected", "1"}}
            << false << true << "D65" << "X Y Z" << "X Y Z" << "W(Ganz) T(Ganz-Griesser)" << 1
            << 2 << 3 << 9;
        QTest::newRow("every key of a normal run")
            << QVariantMap{{"SelfEmitter", "False"}, {"Observer", "False"}, {"Illuminant", "C"},
                           {"StartEquation", "Rx Ry Rz"}, {"EndEquationColor", "Chroma Hue"},
                           {"EndEquationWhite", "Yellowness"}, {"TabSelected", "0"}}
            << false << false << "C" << "Rx Ry Rz" << "Chroma Hue" << "Yellowness" << 0 << 1
            << 2 << 19;
        // The illuminant is applied before the start equation, so F2 stays. The colour equation
        // and the tab come later and are not reached: "Y x y" is not selected, and the tab is 1
        // although "0" is stored.
        QTest::newRow("a start equation that F2 does not offer stops the restore there")
            << QVariantMap{{"Illuminant", "F2"}, {"StartEquation", "Rx Ry Rz"},
                           {"EndEquationColor", "Y x y"}, {"TabSelected", "0"}}
            << false << true << "F2" << "X Y Z" << "X Y Z" << "W(CIE) T(CIE)" << 1 << 2 << 11 << 8;
        QTest::newRow("Observer False keeps the 2° button")
            << QVariantMap{{"Observer", "False"}} << false << false << "D65" << "X Y Z" << "X Y Z"
            << "W(CIE) T(CIE)" << 0 << 1 << 3 << 0;
        // The hidden list still holds A, so the stored choice is not lost, while the index in use
        // is 0.
        QTest::newRow("Self Luminous hides the list and uses the equal-energy white")
            << QVariantMap{{"SelfEmitter", "True"}, {"Illuminant", "A"},
                           {"EndEquationColor", "Rx Ry Rz"}}
            << true << true << "A" << "X Y Z" << "Rx Ry Rz" << "W(CIE) T(CIE)" << 0 << 2 << 0 << 5;
        // Tab 1 is both the stored value and where a stopped restore stays, so it is the whiteness
        // entry, still "W(CIE) T(CIE)", that shows YI(E313) was not applied.
        QTest::newRow("YI(E313) stored with Self Luminous stops the restore at the whiteness entry")
            << QVariantMap{{"SelfEmitter", "True"}, {"Illuminant", "D65"},
                           {"EndEquationWhite", "YI(E313)"}, {"TabSelected", "1"}}
            << true << true << "D65" << "X Y Z" << "X Y Z" << "W(CIE) T(CIE)" << 1 << 2 << 0 << 8;
        QTest::newRow("whole numbers are truth values")
            << QVariantMap{{"SelfEmitter", "0"}, {"Observer", "-1"}} << false << true << "D65"
            << "X Y Z" << "X Y Z" << "W(CIE) T(CIE)" << 0 << 2 << 3 << 0;
        // SelfEmitter is read first. A missing Observer key would give 10°, but here that step is
        // not reached and the 2° button stays set, with index 1. The stored illuminant A is not
        // reached either.
        QTest::newRow("an unreadable truth value stops before the observer, which follows 2°")
            << QVariantMap{{"SelfEmitter", "yes"}, {"Illuminant", "A"}} << false << false << "D65"
            << "X Y Z" << "X Y Z" << "W(CIE) T(CIE)" << 1 << 1 << 3 << 8;
        QTest::newRow("off is no truth value either")
            << QVariantMap{{"Observer", "off"}, {"Illuminant", "A"}} << false << false << "D65"
            << "X Y Z" << "X Y Z" << "W(CIE) T(CIE)" << 1 << 1 << 3 << 8;
        // The tab is restored last, so "L* a* b*" is already selected when "3" is refused. The end
        // code is still 8, because tab 1 is showing and the whiteness list decides.
        QTest::newRow("a tab the control does not have stops the restore")
            << QVariantMap{{"EndEquationColor", "L* a* b*"}, {"TabSelected", "3"}} << false << true
            << "D65" << "X Y Z" << "L* a* b*" << "W(CIE) T(CIE)" << 1 << 2 << 3 << 8;
        QTest::newRow("a tab that is no number stops the restore")
            << QVariantMap{{"TabSelected", "Color"}} << false << true << "D65" << "X Y Z"
            << "X Y Z" << "W(CIE) T(CIE)" << 1 << 2 << 3 << 8;
        // "d65" matches no entry, so the list keeps D65. Tab 1 instead of the default 0 tells this
        // from a successful restore of D65.
        QTest::newRow("list texts are compared exactly")
            << QVariantMap{{"Illuminant", "d65"}} << false << true << "D65" << "X Y Z" << "X Y Z"
            << "W(CIE) T(CIE)" << 1 << 2 << 3 << 8;
    }
    // clang-format on

    void restoreAppliesTheStoredKeys() {
        QFETCH(QVariantMap, stored);
        // The store has to be filled before the window opens, because the keys are read at
        // start-up.
        sandbox.storeSettings(stored);
        const auto window = sandbox.openWindow();
        const Restored restored = restoredFrom(*window);

        QTEST(restored.selfLuminous, "selfLuminous");
        QTEST(restored.tenDegrees, "tenDegrees");
        QTEST(restored.illuminant, "illuminant");
        // Needs no column of its own: the illuminant list is shown exactly when the window is not
        // self-luminous.
        QCOMPARE(restored.illuminantShown, !restored.selfLuminous);
        QTEST(restored.start, "start");
        QTEST(restored.color, "color");
        QTEST(restored.white, "white");
        QTEST(restored.tab, "tab");
        // QTEST compares values of one type, so the state's members are converted to the int of
        // their columns.
        QTEST(int(restored.state.ObserverIndex), "observerIndex");
        QTEST(int(restored.state.IlluminantIndex), "illuminantIndex");
        QTEST(int(restored.state.EndEquationCode), "endCode");
        // A restore that stops early does so silently; the user sees no message.
        QVERIFY(sandbox.messages.shown().empty());
    }

    // Makes a choice in every control, closes the window, then checks the result twice: as text in
    // the store and as the choices of a second window.
    void closingStoresTheChoicesAsText() {
        sandbox.storeSettings({});
        {
            const auto window = sandbox.openWindow();
            QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("C")));
            control<QRadioButton>(*window, "opt2Deg")->click();
            QVERIFY(list(*window, "cboShow")->selectText(QStringLiteral("L* a* b*")));
            QVERIFY(list(*window, "cboColor")->selectText(QStringLiteral("Hunter Lab")));
            QVERIFY(list(*window, "cboWhite")->selectText(QStringLiteral("W(Stephansen)")));
            control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(1);
            // Comes after the illuminant is chosen, since this click hides that list. C must still
            // be stored and come back.
            control<QRadioButton>(*window, "optSelfEmitter")->click();
            window->close();
        }
        const QString text = sandbox.settingsText();
        // Each entry is looked for anywhere in the text, so the order of the keys is free. A
        // failure names the entry that was not found.
        for (const char* line : {"[Settings]", "SelfEmitter=True", "Observer=False", "Illuminant=C",
                                 "StartEquation=L* a* b*", "EndEquationColor=Hunter Lab",
                                 "EndEquationWhite=W(Stephansen)", "TabSelected=1"})
            QVERIFY2(text.contains(QLatin1String(line)), line);

        const auto reopened = sandbox.openWindow();
        const Restored restored = restoredFrom(*reopened);
        QVERIFY(restored.selfLuminous);
        QVERIFY(!restored.tenDegrees);
        QCOMPARE(restored.illuminant, QStringLiteral("C"));
        QCOMPARE(restored.start, QStringLiteral("L* a* b*"));
        QCOMPARE(restored.color, QStringLiteral("Hunter Lab"));
        QCOMPARE(restored.white, QStringLiteral("W(Stephansen)"));
        QCOMPARE(restored.tab, 1);
        // The list is back at C, which alone would give index 2; Self Luminous makes it 0.
        QCOMPARE(restored.state.IlluminantIndex, 0);
        // Tab 1 was restored, so the code comes from the whiteness list and not from "Hunter Lab".
        QCOMPARE(restored.state.EndEquationCode, equation::Stephansen);
    }

    // Only the first close may store. The window object outlives close(), so the test can change a
    // choice afterwards and close again; a second save would replace the default D65 with A.
    void theWindowUnloadsOnce() {
        sandbox.storeSettings({});
        const auto window = sandbox.openWindow();
        window->close();
        QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("A")));
        window->close();
        QVERIFY(sandbox.settingsText().contains(QLatin1String("Illuminant=D65")));
    }
};

}  // namespace tintovar

// Supplies main(), which runs the private slots as tests and pairs each with the slot of the same
// name ending in _data. The class is declared in a source file, so its .moc has to be included
// after it.
QTEST_MAIN(tintovar::SettingsTest)
#include "settings_test.moc"
