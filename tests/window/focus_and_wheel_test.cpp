// How the window answers the keyboard and the mouse wheel, and what its captions and tool tips
// show: the Tab order with each option group's stop on the button that is on, the first focus,
// the wheel over lists without the focus, captions at the window's font size, and the reference
// white in the illuminant list's tool tip.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;

namespace {

void turnWheel(QWidget* over, int notches) {
    const QPointF at = QPointF(over->rect().center());
    QWheelEvent wheel(at, over->mapToGlobal(at), {}, {0, -120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

}  // namespace

class FocusAndWheelTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    void init() { sandbox.storeSettings({}); }

    // clang-format off
    void tabVisitsEveryStopOnce_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("sourceStop");
        QTest::addColumn<QString>("observerStop");
        QTest::newRow("first run: Reflectance and 10°") << QVariantMap{} << "OptReflectance"
                                                         << "opt10Deg";
        QTest::newRow("a light source with the 2° observer")
            << QVariantMap{{"SelfEmitter", "True"}, {"Observer", "False"}} << "optSelfEmitter"
            << "opt2Deg";
    }
    // clang-format on

    void tabVisitsEveryStopOnce() {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, sourceStop);
        QFETCH(QString, observerStop);
        sandbox.storeSettings(stored);
        const auto window = sandbox.openActiveWindow();
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(*window, "Text1"));
        QCOMPARE(control<QLineEdit>(*window, "Text1")->selectedText(), QStringLiteral("10"));

        QStringList expected{"Text2",     "Text3",      "cmdSpectrum", "qt_tabwidget_tabbar",
                             "cboColor",  "cmdClear",   "cmdConvert",  "txtResult",
                             "Image1",    "cmdDiagram", "cmdClose",    sourceStop,
                             observerStop};
        if (sourceStop == QLatin1String("OptReflectance")) expected << "cboIlluminant";
        expected << "cboShow"
                 << "Text1";
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    // A value field reached by Tab or Shift+Tab has its text selected, so that typing replaces
    // it, and the field left has had its rule applied; also once a modal window of the program
    // has closed, after which no window manager gives the main window the focus back.
    // clang-format off
    void tabIntoAFieldSelectsItsText_data() {
        QTest::addColumn<bool>("afterAbout");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("into");
        QTest::newRow("Tab from the first value to the second") << false << "Text1" << false
                                                                << "Text2";
        QTest::newRow("Shift+Tab from the third value to the second") << false << "Text3" << true
                                                                      << "Text2";
        QTest::newRow("Tab once the About window has closed") << true << "Text1" << false
                                                              << "Text2";
    }
    // clang-format on

    void tabIntoAFieldSelectsItsText() {
        QFETCH(bool, afterAbout);
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, into);
        const auto window = sandbox.openActiveWindow();
        auto* left = control<QLineEdit>(*window, from.toLatin1().constData());
        auto* reached = control<QLineEdit>(*window, into.toLatin1().constData());
        if (afterAbout) {
            bool opened = false;
            QTimer::singleShot(0, [&opened] {
                if (QWidget* about = QApplication::activeModalWidget()) {
                    opened = true;
                    about->close();
                }
            });
            QTest::mouseClick(control<QWidget>(*window, "Image1"), Qt::LeftButton);
            QVERIFY(opened);
        }
        left->setFocus(Qt::TabFocusReason);
        left->setText(QStringLiteral("no number"));
        // The keys go where the window sends them: to its focus widget.
        QTest::keyClick(window->focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), reached);
        QCOMPARE(reached->selectedText(), QStringLiteral("10"));
        QCOMPARE(left->text(), QStringLiteral("1"));
        QTest::keyClicks(window->focusWidget(), QStringLiteral("5"));
        QCOMPARE(reached->text(), QStringLiteral("5"));
    }

    // The access keys of the difference tab's captions take the focus to their fields; no access
    // key is given twice in the window.
    // clang-format off
    void accessKeysOfTheDifferenceTab_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("Alt+R: the tolerance") << int(Qt::Key_R) << "txtTolerance";
        QTest::newRow("Alt+F: the factors") << int(Qt::Key_F) << "txtFactors";
    }
    // clang-format on

    void accessKeysOfTheDifferenceTab() {
        QFETCH(int, key);
        QFETCH(QString, field);
        const auto window = sandbox.openActiveWindow();
        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(2);
        QVERIFY(list(*window, "cboDifference")->selectText(QStringLiteral("ΔE00")));
        QTest::keyClick(window->focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(window->focusWidget()->objectName(), field);
    }

    void noAccessKeyIsGivenTwice() {
        const auto window = sandbox.openWindow();
        QStringList captions;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            captions << button->text();
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy()) captions << label->text();
        const auto* tabs = control<QTabWidget>(*window, "SSTab1");
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        QMap<QChar, QString> keys;
        for (const QString& caption : captions) {
            const qsizetype mark = caption.indexOf(u'&');
            if (mark < 0 || mark + 1 >= caption.size()) continue;
            const QChar key = caption[mark + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(keys[key] + " and " + caption));
            keys[key] = caption;
        }
        for (const QChar key : {u'r', u'f'}) QVERIFY2(keys.contains(key), qPrintable(QString(key)));
    }

    // clang-format off
    void wheelChangesAListOnlyWithTheFocus_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("illuminant") << "cboIlluminant";
        QTest::newRow("start equation") << "cboShow";
        QTest::newRow("colour end equation") << "cboColor";
    }
    // clang-format on

    void wheelChangesAListOnlyWithTheFocus() {
        QFETCH(QString, name);
        const auto window = sandbox.openActiveWindow();
        DropDownList* turned = list(*window, name.toLatin1().constData());
        const WindowState before = window->state();
        const QString shown = turned->currentText();
        turnWheel(turned, 1);
        QCOMPARE(turned->currentText(), shown);
        QCOMPARE(window->state().IlluminantIndex, before.IlluminantIndex);
        QCOMPARE(window->state().StartEquationCode, before.StartEquationCode);
        QCOMPARE(window->state().EndEquationCode, before.EndEquationCode);
        QVERIFY(!turned->hasFocus());

        turned->setFocus(Qt::TabFocusReason);
        turnWheel(turned, 1);
        QVERIFY(turned->currentText() != shown);
    }

    // Every caption of every start equation is drawn whole at the window's font size, with its
    // right edge beside its field.
    void captionsKeepTheWindowsFontSize() {
        const auto window = sandbox.openWindow();
        DropDownList* starts = list(*window, "cboShow");
        for (int entry = 0; entry < starts->count(); ++entry) {
            QVERIFY(starts->selectText(starts->itemText(entry)));
            for (const char* name : {"Label1", "Label2", "Label3"}) {
                const auto* caption = control<QLabel>(*window, name);
                QCOMPARE(caption->font().pointSizeF(), window->font().pointSizeF());
                QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                             caption->contentsRect().width(),
                         qPrintable(caption->text()));
                QCOMPARE(caption->geometry().right(), 224);
                QVERIFY(caption->geometry().left() <= 136 && caption->geometry().left() >= 16);
            }
        }
        QCOMPARE(control<QLabel>(*window, "Label3")->text(), QStringLiteral("T(Ganz-Griesser):"));
    }

    void toolTipsShowTheReferenceWhite() {
        const auto window = sandbox.openWindow();  // D65 with the 10° observer
        QCOMPARE(list(*window, "cboIlluminant")->toolTip(),
                 QStringLiteral("D65, 10°\nXn 94.81  Yn 100.00  Zn 107.33\nxn 0.3138  yn 0.3310"));
        QVERIFY(list(*window, "cboIlluminant")->selectText(QStringLiteral("A")));
        control<QRadioButton>(*window, "opt2Deg")->click();
        QCOMPARE(list(*window, "cboIlluminant")->toolTip(),
                 QStringLiteral("A, 2°\nXn 109.85  Yn 100.00  Zn 35.58\nxn 0.4476  yn 0.4074"));
        QCOMPARE(control<QRadioButton>(*window, "optSelfEmitter")->toolTip(),
                 QStringLiteral("Equal-energy white, 2°\nXn 100.00  Yn 100.00  Zn 100.00\n"
                                "xn 0.3333  yn 0.3333"));
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::FocusAndWheelTest)
#include "focus_and_wheel_test.moc"
