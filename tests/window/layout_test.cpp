// The windows as the user sees them: every control by its name, in its place, with its caption,
// the pictures drawn, and the modal About window.
#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "window/frmAbout.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;

namespace {

// Whether a condition held when the watched widget was painted for the first time.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<bool()> condition)
        : condition_(std::move(condition)) {
        widget.installEventFilter(this);
    }
    bool seen() const { return seen_; }
    bool held() const { return held_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            held_ = condition_();
        }
        return false;
    }

private:
    std::function<bool()> condition_;
    bool seen_ = false, held_ = false;
};

// Keeps every paint event from the widget's later filters and the widget itself, as for a
// window that stays covered.
class PaintSwallower : public QObject {
public:
    explicit PaintSwallower(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
};

// The About window's contents, read while it is open.
struct AboutSeen {
    bool modal = false;
    QString title;
    QSize size;
    QStringList texts;
};

AboutSeen readAndClose(QWidget* about) {
    AboutSeen seen;
    if (!about) return seen;
    seen.modal = about->isModal();
    seen.title = about->windowTitle();
    seen.size = about->size();
    for (const QLabel* label : about->findChildren<QLabel*>()) seen.texts << label->text();
    if (auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOk")))
        ok->click();
    else
        about->close();
    return seen;
}

// Clicks the logo (or presses the key on it); a zero-delay timer reads the About window once its
// modal loop runs and closes it, so the test never waits on it.
AboutSeen openAbout(const frmMain& window, Qt::Key key = Qt::Key_unknown,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    AboutSeen seen;
    QTimer::singleShot(0, [&seen] { seen = readAndClose(QApplication::activeModalWidget()); });
    auto* logo = control<QLabel>(window, "Image1");
    if (key == Qt::Key_unknown)
        QTest::mouseClick(logo, Qt::LeftButton);
    else
        QTest::keyClick(logo, key, modifiers);
    return seen;
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

private slots:
    void init() { sandbox.storeSettings({}); }

    // clang-format off
    void controlsAreInTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");  // height 0: a list, whose height the style decides
        QTest::addColumn<QString>("caption");

        auto row = [](const char* name, const char* parent, QRect place, const char* caption = "") {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << place
                                << QString::fromUtf8(caption);
        };
        row("Picture1", "frmMain", {8, 8, 593, 129});
        row("farStart", "frmMain", {24, 144, 305, 401});
        row("fraSource", "farStart", {16, 16, 273, 57});
        row("optSelfEmitter", "fraSource", {16, 16, 113, 25}, "Self Luminous");
        row("OptReflectance", "fraSource", {152, 16, 113, 25}, "Reflectance");
        row("fraReflectance", "farStart", {16, 80, 273, 57});
        row("opt2Deg", "fraReflectance", {16, 24, 41, 17}, "2°");
        row("opt10Deg", "fraReflectance", {88, 24, 49, 17}, "10°");
        row("cboIlluminant", "fraReflectance", {168, 24, 97, 0});
        row("cboShow", "farStart", {24, 176, 257, 0});
        row("Label1", "farStart", {136, 240, 89, 17}, "X:");
        row("Label2", "farStart", {136, 280, 89, 17}, "Y:");
        row("Label3", "farStart", {136, 320, 89, 17}, "Z:");
        row("Text1", "farStart", {224, 240, 57, 19});
        row("Text2", "farStart", {224, 280, 57, 19});
        row("Text3", "farStart", {224, 320, 57, 19});
        row("cmdSpectrum", "farStart", {192, 352, 89, 33}, "Sp&ectrum…");
        row("farEnd", "frmMain", {336, 144, 249, 401});
        row("SSTab1", "farEnd", {8, 24, 225, 97});
        row("cboColor", "SSTab1", {16, 48, 193, 0});
        row("cboWhite", "SSTab1", {16, 48, 193, 0});
        row("cmdClear", "farEnd", {24, 136, 89, 33}, "C&lear");
        row("cmdConvert", "farEnd", {136, 136, 89, 33}, "&Convert");
        row("txtResult", "farEnd", {16, 216, 217, 161});
        row("txtFactors", "SSTab1", {112, 29, 45, 19});
        row("lblFactors", "SSTab1", {112, 52, 45, 19}, "&Factors");
        row("lblTolerance", "SSTab1", {8, 52, 57, 19}, "Tole&rance:");
        row("txtTolerance", "SSTab1", {66, 52, 45, 19});
        row("lblStandard", "SSTab1", {8, 74, 209, 17});
        row("Image1", "frmMain", {16, 552, 205, 56});
        row("cmdClose", "frmMain", {504, 560, 81, 33}, "Clo&se");
        row("lblNotice", "frmMain", {440, 600, 153, 17});
    }
    // clang-format on

    void controlsAreInTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const QWidget* shown = control<QWidget>(*window, name.toLatin1().constData());
        const QWidget* container = parent == u"frmMain"
                                       ? window.get()
                                       : control<QWidget>(*window, parent.toLatin1().constData());
        const QRect actual(shown->mapTo(container, QPoint(0, 0)), shown->size());
        QCOMPARE(actual.topLeft(), place.topLeft());
        QCOMPARE(actual.width(), place.width());
        if (place.height() > 0) QCOMPARE(actual.height(), place.height());
        if (caption.isEmpty()) return;
        if (auto* button = qobject_cast<const QAbstractButton*>(shown))
            QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<const QLabel*>(shown)) QCOMPARE(label->text(), caption);
    }

    // The button added beside the first controls takes free space: it covers none of them.
    void spectrumButtonCoversNoControl() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* button = control<QWidget>(*window, "cmdSpectrum");
        for (const QWidget* other :
             button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != button)
                QVERIFY2(!other->geometry().intersects(button->geometry()),
                         qPrintable(other->objectName()));
        QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
    }

    void valueFieldAndConvertAreWhereAUserFindsThem() {
        const auto window = sandbox.openWindow();
        auto inClientArea = [&window](const char* name) {
            return control<QWidget>(*window, name)->mapTo(window.get(), QPoint(0, 0));
        };
        QCOMPARE(inClientArea("Text1"), QPoint(248, 384));
        QCOMPARE(inClientArea("cmdConvert"), QPoint(472, 280));
    }

    void windowIsFixedTitledAndCentred() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tintovar"));
        QCOMPARE(window->minimumSize(), QSize(607, 625));
        QCOMPARE(window->maximumSize(), QSize(607, 625));
        QTRY_VERIFY(!window->windowIcon().isNull());  // handed over after the first paint
        // Centred up to the frame's border, which is not known before the window is first shown.
        const QPoint offCentre =
            window->geometry().center() - window->screen()->availableGeometry().center();
        QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4, "the window is not centred");
    }

    void controlsStartAsACleanWindow() {
        const auto window = sandbox.openWindow();
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            const auto* field = control<QLineEdit>(*window, name);
            QCOMPARE(field->text(), QStringLiteral("10"));
            QVERIFY(field->alignment() & Qt::AlignRight);
        }
        const auto* result = control<QPlainTextEdit>(*window, "txtResult");
        QVERIFY(result->isReadOnly());
        QVERIFY(result->toPlainText().isEmpty());
        const auto* tabs = control<QTabWidget>(*window, "SSTab1");
        QCOMPARE(tabs->tabText(0), QStringLiteral("C&olor"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("W&hiteness"));
        for (const char* name : {"farStart", "fraSource", "fraReflectance", "farEnd"})
            QVERIFY(control<QGroupBox>(*window, name)->title().isEmpty());
    }

    void onlyTheListOfTheCurrentTabIsShown() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* tabs = control<QTabWidget>(*window, "SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(control<QWidget>(*window, "cboColor")->isVisible());
        QVERIFY(!control<QWidget>(*window, "cboWhite")->isVisible());
        tabs->setCurrentIndex(1);
        QVERIFY(!control<QWidget>(*window, "cboColor")->isVisible());
        QVERIFY(control<QWidget>(*window, "cboWhite")->isVisible());
    }

    // clang-format off
    void picturesAreDrawnInTheirBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("banner across the top") << QStringLiteral("Picture1");
        QTest::newRow("logo at the bottom left") << QStringLiteral("Image1");
    }
    // clang-format on

    void picturesAreDrawnInTheirBoxes() {
        QFETCH(QString, name);
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* picture = control<QLabel>(*window, name.toLatin1().constData());
        const QImage drawn = picture->pixmap().toImage();
        QCOMPARE(drawn.size() / drawn.devicePixelRatio(), picture->size());
        // A missing resource would leave the pixmap transparent; the pictures are mostly opaque.
        QVERIFY(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).alpha() == 255);
    }

    // The start waits for no picture: the boxes are drawn when first painted, and the icon and
    // the logo's pointer are handed to the window system once the window's first frame is drawn.
    void picturesWaitForTheFirstPaint() {
        const auto window = sandbox.openWindow();
        auto* logo = control<QLabel>(*window, "Image1");
        for (const char* name : {"Picture1", "Image1"})
            QVERIFY(control<QLabel>(*window, name)->pixmap().isNull());
        FirstPaintWatch atFirstPaint(*window, [&] {
            return window->windowIcon().isNull() && logo->cursor().shape() == Qt::ArrowCursor;
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(atFirstPaint.seen());
        QVERIFY2(atFirstPaint.held(), "the icon or the pointer was made before the first paint");
        QTRY_VERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->windowIcon().pixmap(QSize(48, 48)).size(), QSize(48, 48));
        QTRY_COMPARE(logo->cursor().shape(), Qt::BitmapCursor);
    }

    // A window shown but never painted (covered, or minimised at once) still gets its icon.
    void anUnpaintedWindowGetsItsIconAnyway() {
        const auto window = sandbox.openWindow();
        PaintSwallower neverPainted(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(!window->windowIcon().isNull());
    }

    void logoShowsItsOwnPointerAndTip() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* logo = control<QLabel>(*window, "Image1");
        QCOMPARE(logo->toolTip(), QStringLiteral("Click for Info"));
        QTRY_COMPARE(logo->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(!logo->cursor().pixmap().isNull());
    }

    void logoOpensTheModalAboutWindowAfresh() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const WindowState before = window->state();

        const AboutSeen first = openAbout(*window);
        QVERIFY(first.modal);
        QCOMPARE(first.title, QStringLiteral("About Tintovar"));
        QCOMPARE(first.size, QSize(405, 284));
        QVERIFY(first.texts.contains(QStringLiteral("Freeware")));
        QVERIFY(first.texts.filter(QStringLiteral("Tintovar contributors")).size() >= 1);

        const AboutSeen second = openAbout(*window);
        QCOMPARE(second.texts, first.texts);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(window->state().EndEquationCode, before.EndEquationCode);
        QCOMPARE(window->state().IlluminantIndex, before.IlluminantIndex);
    }

    // The logo takes the focus from the keyboard, and Enter or Space on it opens the About window;
    // the focus comes back to it when that closes.
    // clang-format off
    void logoOpensTheAboutWindowFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    // clang-format on

    void logoOpensTheAboutWindowFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const auto window = sandbox.openActiveWindow();
        auto* logo = control<QLabel>(*window, "Image1");
        QCOMPARE(logo->focusPolicy(), Qt::TabFocus);
        logo->setFocus(Qt::TabFocusReason);
        const AboutSeen seen = openAbout(*window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(seen.title, QStringLiteral("About Tintovar"));
        QVERIFY(seen.modal);
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), logo);
    }

    void aboutControlsAreInTheirPlaces() {
        const auto window = sandbox.openWindow();
        const frmAbout about(window.get());
        auto place = [&about](const char* name) {
            const auto* shown = control<QWidget>(about, name);
            return QRect(shown->pos(), shown->size());
        };
        QCOMPARE(place("Image1"), QRect(0, 0, 181, 48));
        QCOMPARE(place("Label4"), QRect(216, 120, 129, 17));
        QCOMPARE(place("Label1"), QRect(8, 144, 121, 17));
        QCOMPARE(place("Label3"), QRect(8, 184, 273, 41));
        QCOMPARE(place("cmdOk"), QRect(312, 240, 73, 25));
        QCOMPARE(control<QPushButton>(about, "cmdOk")->text(), QStringLiteral("&Ok"));
        QRect authors, notice;
        for (const QLabel* line : about.findChildren<QLabel*>(QStringLiteral("Label2")))
            (line->property("index").toInt() == 0 ? authors : notice) = line->geometry();
        QCOMPARE(authors, QRect(8, 240, 257, 17));
        QCOMPARE(notice, QRect(8, 264, 209, 17));
        QVERIFY(
            !(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::LayoutTest)
#include "layout_test.moc"
