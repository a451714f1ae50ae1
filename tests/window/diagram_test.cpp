// The diagram window and the swatch beside the main window: where they are, what they show after
// each kind of conversion, when they are drawn again, the pictures they save, and what the
// settings keep of them.
#include <cmath>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolTip>

#include "drawing/diagram_geometry.h"
#include "drawing/diagram_painter.h"
#include "drawing/difference_geometry.h"
#include "special_files.h"
#include "window/colour_swatch.h"
#include "window/diagram_view.h"
#include "window/frmDiagram.h"
#include "window/input_field.h"
#include "window/window_place.h"
#include "window_sandbox.h"

namespace tintovar {

using testing_support::control;
using testing_support::list;

namespace {

void convert(const frmMain& window, const char* start, const QStringList& values) {
    if (!list(window, "cboShow")->selectText(QString::fromUtf8(start)))
        qFatal("no start equation %s", start);
    control<QLineEdit>(window, "Text1")->setText(values[0]);
    control<QLineEdit>(window, "Text2")->setText(values[1]);
    control<QLineEdit>(window, "Text3")->setText(values[2]);
    control<QPushButton>(window, "cmdConvert")->click();
}

frmDiagram* openDiagram(const frmMain& window) {
    control<QPushButton>(window, "cmdDiagram")->click();
    frmDiagram* diagram = window.diagram();
    if (!diagram || !QTest::qWaitForWindowExposed(diagram)) qFatal("no diagram shown");
    return diagram;
}

// The view drawn as it is now.
DiagramView* drawnView(frmDiagram* diagram) {
    QApplication::processEvents();
    diagram->view()->repaint();
    return diagram->view();
}

QString toolTipAt(DiagramView* view, drawing::PicturePoint p) {
    const QPoint at(qRound(p.x), qRound(p.y));
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &help);
    return QToolTip::text();
}

// A window's place as the toolkit stores it (its geometry format 3.0): the client area, the
// same for the frame, on the first screen.
QString storedGeometry(QRect client) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << client << client << qint32(0)
        << quint8(0) << quint8(0) << qint32(1600) << client;
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

class DiagramTest : public QObject {
    Q_OBJECT

    testing_support::WindowSandbox sandbox;

    void storeDiagramKeys(const QVariantMap& keys) {
        QSettings store(sandbox.settingsFile(), QSettings::IniFormat);
        store.beginGroup(frmDiagram::kSettingsGroup);
        for (auto key = keys.begin(); key != keys.end(); ++key)
            store.setValue(key.key(), key.value());
    }

private slots:
    void init() {
        sandbox.storeSettings({{QStringLiteral("Observer"), QStringLiteral("False")}});
        sandbox.messages.forget();
    }

    // The button and the swatch take free space: they overlap none of the controls beside them,
    // and the window keeps its size (the layout suite checks every other control's place).
    void newControlsSitInFreeSpace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("diagram button beside Close") << "cmdDiagram" << QRect(408, 560, 81, 33);
        QTest::newRow("swatch above the result box") << "picSwatch" << QRect(24, 178, 201, 30);
    }

    void newControlsSitInFreeSpace() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        const auto window = sandbox.openWindow();
        const QWidget* added = control<QWidget>(*window, name.toLatin1().constData());
        QCOMPARE(added->geometry(), place);
        for (const QObject* sibling : added->parentWidget()->children()) {
            const auto* widget = qobject_cast<const QWidget*>(sibling);
            if (!widget || widget == added || widget->isWindow()) continue;
            QVERIFY2(!widget->geometry().intersects(place), qPrintable(widget->objectName()));
        }
        QCOMPARE(window->size(), QSize(607, 625));
        QCOMPARE(control<QPushButton>(*window, "cmdDiagram")->text(), QStringLiteral("Dia&gram"));
    }

    void diagramIsAResizableWindowOfItsOwnClosedWithTheMainWindow() {
        auto window = sandbox.openWindow();
        window->show();
        QVERIFY(!window->diagram());  // nothing is built before it is asked for
        frmDiagram* diagram = openDiagram(*window);
        QVERIFY(diagram->isWindow());
        QVERIFY(!diagram->isModal());
        QVERIFY(diagram->minimumSize() != diagram->maximumSize());
        QVERIFY(!diagram->geometry().intersects(window->frameGeometry()) ||
                diagram->screen()->availableGeometry().width() < 1200);
        const int renders = drawnView(diagram)->renders();
        diagram->resize(diagram->size() + QSize(100, 80));
        QTRY_VERIFY(drawnView(diagram)->renders() > renders);  // drawn again at its new size
        QCOMPARE(diagram->view()->shownGeometry().width(), double(diagram->view()->width()));
        window->close();
        QVERIFY(!diagram->isVisible());
    }

    // Y Wd Pe 30, 580 nm, 0.5 with the 2° observer and D65: a point marked as the latest, with its
    // wavelength as the result line gives it; an Input Error adds nothing; Clear empties all.
    void samplesSinceTheLastClear() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        convert(*window, "X Y Z", {"20", "10", "70"});
        convert(*window, "Y Wd Pe", {"30", "580", "0.5"});
        drawing::DiagramScene scene = drawnView(diagram)->shownScene();
        QCOMPARE(scene.samples.size(), std::size_t(2));
        QVERIFY(scene.markLatest);
        QCOMPARE(QString::fromStdString(scene.wavelengthLabel), QStringLiteral("Wd: 580 nm"));

        const int renders = diagram->view()->renders();
        convert(*window, "Y x y", {"30", "0.6", "0.6"});  // x + y above 1: Input Error
        QCOMPARE(sandbox.messages.shown().back().title, QStringLiteral("Input Error"));
        QCOMPARE(drawnView(diagram)->shownScene().samples.size(), std::size_t(2));
        QCOMPARE(diagram->view()->renders(), renders);

        convert(*window, "X Y Z", {"20", "10", "70"});  // not through a wavelength: no line
        QVERIFY(drawnView(diagram)->shownScene().wavelengthLabel.empty());

        control<QPushButton>(*window, "cmdClear")->click();
        scene = drawnView(diagram)->shownScene();
        QVERIFY(scene.samples.empty());
        QVERIFY(!scene.markLatest);
        QVERIFY(!control<ColourSwatch>(*window, "picSwatch")->colour());
    }

    // A purple's line is labelled with its complementary wavelength, as "Y Wd Pe" prints it; the
    // line belongs to the white it was found from.
    void wavelengthLineFollowsTheResultAndItsWhite() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        list(*window, "cboIlluminant")->selectText(QStringLiteral("C"));
        convert(*window, "Y x y", {"30", "0.35", "0.2"});
        // To "X Y Z", not through a wavelength: no line.
        QVERIFY(drawnView(diagram)->shownScene().wavelengthLabel.empty());

        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(0);
        list(*window, "cboColor")->selectText(QStringLiteral("Y Wd Pe"));
        convert(*window, "Y x y", {"30", "0.35", "0.2"});
        const QString line = control<QPlainTextEdit>(*window, "txtResult")
                                 ->toPlainText()
                                 .split(QStringLiteral("\n"), Qt::SkipEmptyParts)
                                 .last();
        const QString wc = QRegularExpression(QStringLiteral("Wc: (\\S+)")).match(line).captured(1);
        QVERIFY(!wc.isEmpty());
        QCOMPARE(QString::fromStdString(drawnView(diagram)->shownScene().wavelengthLabel),
                 QStringLiteral("Wc: ") + wc + QStringLiteral(" nm"));

        control<QAbstractButton>(*window, "opt10Deg")->click();
        QVERIFY(drawnView(diagram)->shownScene().wavelengthLabel.empty());
        QCOMPARE(diagram->view()->shownScene().samples.size(), std::size_t(2));
    }

    // The picture is drawn again when the observer, the illuminant, the chart or the samples
    // change, and not for anything else the user does in the main window.
    void drawnAgainOnlyWhenWhatItShowsChanges() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        int renders = drawnView(diagram)->renders();
        const auto drawsAgain = [&](const char* what, bool expected) {
            const int now = drawnView(diagram)->renders();
            QVERIFY2((now > renders) == expected, what);
            renders = now;
        };
        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(0);
        list(*window, "cboColor")->selectText(QStringLiteral("L* a* b*"));
        control<QLineEdit>(*window, "Text1")->setText(QStringLiteral("25"));
        drawsAgain("other choices", false);
        convert(*window, "X Y Z", {"20", "10", "70"});
        drawsAgain("a conversion", true);
        control<QAbstractButton>(*window, "opt10Deg")->click();
        drawsAgain("the observer", true);
        list(*window, "cboIlluminant")->selectText(QStringLiteral("A"));
        drawsAgain("the illuminant", true);
        control<QAbstractButton>(*window, "optSelfEmitter")->click();
        drawsAgain("self-luminous", true);
        QCOMPARE(diagram->view()->shownGeometry().whiteChromaticity().x, double(1.0f / 3.0f));
        QCOMPARE(diagram->view()->shownGeometry().observer(), ObserverIndex(2));
        control<QComboBox>(*diagram, "cboChart")->setCurrentIndex(1);
        drawsAgain("the chart", true);
        drawsAgain("nothing", false);
    }

    // The locus's wavelength labels touch neither each other nor the locus, on either chart,
    // for either observer and at any size the window takes; where they crowd some are left out.
    void wavelengthLabelsNeverOverlap_data() {
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("observer");
        QTest::addColumn<QSize>("size");
        for (const auto& [chart, chartName] :
             {std::pair{drawing::Chart::xy, "x, y"}, std::pair{drawing::Chart::uv, "u′, v′"}})
            for (const int observer : {1, 2})
                for (const QSize size : {QSize(240, 240), QSize(540, 540), QSize(1200, 900)})
                    QTest::addRow("%s, %d°, %dx%d", chartName, observer == 1 ? 2 : 10, size.width(),
                                  size.height())
                        << int(chart) << observer << size;
    }

    void wavelengthLabelsNeverOverlap() {
        QFETCH(int, chart);
        QFETCH(int, observer);
        QFETCH(QSize, size);
        const drawing::DiagramGeometry geometry(ObserverIndex(observer), 3, drawing::Chart(chart),
                                                size.width(), size.height());
        QPainterPath locus;  // its line, as drawn
        locus.moveTo(geometry.locus().front().x, geometry.locus().front().y);
        for (const drawing::PicturePoint& p : geometry.locus()) locus.lineTo(p.x, p.y);
        locus.closeSubpath();
        QPainterPathStroker pen;
        pen.setWidth(1.4);
        const QPainterPath line = pen.createStroke(locus);
        const auto labels = drawing::placeWavelengthLabels(geometry);
        QVERIFY2(labels.size() >= 5, qPrintable(QString::number(labels.size())));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QVERIFY2(!line.intersects(labels[i].box),
                     qPrintable(QString::number(labels[i].nanometres)));
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].box.intersects(labels[j].box),
                         qPrintable(QStringLiteral("%1 and %2")
                                        .arg(labels[i].nanometres)
                                        .arg(labels[j].nanometres)));
        }
    }

    // The tool tip of a point gives the x, y that the "Y x y" line prints for the sample.
    void toolTipGivesTheSamplesChromaticity() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(0);
        list(*window, "cboColor")->selectText(QStringLiteral("Y x y"));
        convert(*window, "X Y Z", {"20", "10", "70"});
        const QString line = control<QPlainTextEdit>(*window, "txtResult")->toPlainText();
        const auto match = QRegularExpression(QStringLiteral("x: (\\S+)\t y: (\\S+)")).match(line);
        QVERIFY(match.hasMatch());

        DiagramView* view = drawnView(diagram);
        const drawing::PicturePoint at =
            view->shownGeometry().place(view->shownScene().samples.back());
        QCOMPARE(toolTipAt(view, at),
                 QStringLiteral("x: %1   y: %2").arg(match.captured(1), match.captured(2)));
    }

    void savesWhatItShowsAsPngOrSvg() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        convert(*window, "X Y Z", {"20", "10", "70"});
        QTemporaryDir folder;
        const QString png = folder.filePath(QStringLiteral("diagram.png"));
        QVERIFY(diagram->savePicture(png));
        QCOMPARE(QImage(png).size(), diagram->view()->size());
        const QString svg = folder.filePath(QStringLiteral("diagram.SVG"));
        QVERIFY(diagram->savePicture(svg));
        QFile written(svg);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("<svg"));
        QVERIFY(sandbox.messages.shown().empty());

        for (const QString& bad : {folder.filePath(QStringLiteral("no/such/folder/d.png")),
                                   folder.filePath(QStringLiteral("diagram.jpg"))}) {
            QVERIFY(!diagram->savePicture(bad));
            QCOMPARE(sandbox.messages.shown().back().title, QStringLiteral("Save Picture As"));
            QVERIFY(sandbox.messages.shown().back().prompt.contains(bad));
            QVERIFY(!QFile::exists(bad));
        }
    }

    // A FIFO (also at the end of a link) or a socket chosen in the dialog stays what it is and the
    // user is told; a link to a regular file has that file replaced and stays a link.
    void savePictureReplacesOnlyARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a FIFO") << "FIFO" << false;
        QTest::newRow("a link to a FIFO") << "link to a FIFO" << false;
        QTest::newRow("a socket") << "socket" << false;
        QTest::newRow("a link to a regular file") << "link to a file" << true;
    }

    void savePictureReplacesOnlyARegularFile() {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        const QString special = folder.filePath(QStringLiteral("special.png"));
        const QString path =
            kind.startsWith("link") ? folder.filePath(QStringLiteral("diagram.png")) : special;
        std::optional<testing_support::WatchedFifo> fifo;
        std::optional<testing_support::BoundSocket> socket;
        if (kind.endsWith("FIFO")) QVERIFY(fifo.emplace(special).made());
        if (kind == "socket") QVERIFY(socket.emplace(special).bound());
        if (kind.endsWith("file")) {
            QFile old(special);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        if (kind.startsWith("link")) QVERIFY(QFile::link(special, path));
        const QString before = testing_support::described(path);

        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        bool written = !saved;
        const auto save = [&] { written = diagram->savePicture(path); };
        if (fifo)
            QVERIFY(fifo->runsWithoutWaiting(save));
        else
            save();
        QCOMPARE(written, saved);
        if (saved) {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(QImage(special).size(), diagram->view()->size());
            QVERIFY(sandbox.messages.shown().empty());
        } else {
            QCOMPARE(testing_support::described(path), before);
            QCOMPARE(sandbox.messages.shown().size(), std::size_t{1});
            QCOMPARE(sandbox.messages.shown().front().prompt,
                     QStringLiteral("The picture could not be saved as ") + path +
                         ".\r\nIt is not a regular file.");
        }
        const auto everything =
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(folder.path()).entryList(everything).size(), path == special ? 1 : 2);
    }

    // sR G B 255, 0, 0 is the display's red; Y x y 30, 0.2, 0.5 is beyond the display.
    void swatchShowsTheLatestColourAsADisplayDoes() {
        const auto window = sandbox.openWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* swatch = control<ColourSwatch>(*window, "picSwatch");
        QVERIFY(!swatch->colour());
        const QColor empty = swatch->grab().toImage().pixelColor(swatch->rect().center());

        convert(*window, "sR G B", {"255", "1", "1"});  // the field rules keep G, B above 0
        QVERIFY(swatch->colour());
        QCOMPARE(swatch->colour()->red, 255);
        QVERIFY(swatch->colour()->green < 3 && swatch->colour()->blue < 3);
        QVERIFY(!swatch->colour()->outOfGamut);
        const QColor red = swatch->grab().toImage().pixelColor(swatch->rect().center());
        QCOMPARE(red.red(), 255);
        QVERIFY(red != empty);
        QVERIFY2(swatch->toolTipText().startsWith(
                     QStringLiteral("IEC 61966-2-1 display values, adapted to D65: R 255, G ")),
                 qPrintable(swatch->toolTipText()));

        convert(*window, "Y x y", {"30", "0.2", "0.5"});
        QVERIFY(swatch->colour()->outOfGamut);
        QVERIFY(swatch->toolTipText().contains(QStringLiteral("Outside")));
        convert(*window, "Y x y", {"30", "0.6", "0.6"});  // Input Error: the colour stays
        QVERIFY(swatch->colour()->outOfGamut);
    }

    // The a*, b* view around the standard of the difference tab: the samples converted under the
    // standard's observer and white at their CIELAB a*, b*, the others left out; drawn again when
    // the standard or the tolerance changes.
    void differenceViewShowsTheSamplesAroundTheStandard() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        control<QComboBox>(*diagram, "cboChart")->setCurrentIndex(2);
        QVERIFY(drawnView(diagram)->showsDifference());
        QVERIFY(!diagram->view()->shownDifference());  // no standard yet

        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(2);
        testing_support::typeValues(*window, {"40", "42", "45"});
        control<QPushButton>(*window, "cmdStandard")->click();
        convert(*window, "X Y Z", {"41", "42", "44"});
        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(0);
        list(*window, "cboIlluminant")->selectText(QStringLiteral("A"));  // another white
        convert(*window, "X Y Z", {"41", "42", "20"});
        QCOMPARE(drawnView(diagram)->shownScene().samples.size(), std::size_t(2));
        list(*window, "cboIlluminant")->selectText(QStringLiteral("D65"));

        const auto shown = drawnView(diagram)->shownDifference();
        QVERIFY(shown);
        const clsConvCalculator calc;
        float L = 0, a = 0, b = 0;
        calc.XYZ2CIELab(1, 3, 40, 42, 45, L, a, b);
        QCOMPARE(shown->standard.a, double(a));
        QCOMPARE(shown->standard.b, double(b));
        QCOMPARE(shown->samples.size(), std::size_t(1));
        calc.XYZ2CIELab(1, 3, 41, 42, 44, L, a, b);
        QCOMPARE(shown->samples[0].a, double(a));
        QCOMPARE(shown->samples[0].b, double(b));
        QVERIFY(!shown->latestShown);  // the latest was under A
        QVERIFY(!shown->tolerance);

        int renders = drawnView(diagram)->renders();
        control<QLineEdit>(*window, "txtTolerance")->setText(QStringLiteral("1.5"));
        QVERIFY(drawnView(diagram)->renders() > renders);
        QCOMPARE(diagram->view()->shownDifference()->tolerance, std::optional<double>(1.5));
        renders = diagram->view()->renders();
        testing_support::typeValues(*window, {"30", "32", "35"});
        control<QPushButton>(*window, "cmdStandard")->click();
        QVERIFY(drawnView(diagram)->renders() > renders);

        QTemporaryDir folder;
        const QString png = folder.filePath(QStringLiteral("difference.png"));
        QVERIFY(diagram->savePicture(png));
        QCOMPARE(QImage(png).size(), diagram->view()->size());
        window->close();
        QVERIFY(sandbox.settingsText().contains(QStringLiteral("Chart=ab")));
    }

    // Only samples converted after the standard was taken belong around it: an earlier, far one
    // neither shows nor widens the axes, which hold the tolerance circle and the later samples
    // with a margin; a new standard starts again, and a Clear does not bring old samples back.
    void differenceViewScalesToTheSamplesTakenAfterTheStandard() {
        const auto window = sandbox.openWindow();
        window->show();
        frmDiagram* diagram = openDiagram(*window);
        control<QComboBox>(*diagram, "cboChart")->setCurrentIndex(2);
        convert(*window, "X Y Z", {"20", "10", "70"});  // far from the standard
        control<QTabWidget>(*window, "SSTab1")->setCurrentIndex(2);
        testing_support::typeValues(*window, {"40", "42", "45"});
        control<QPushButton>(*window, "cmdStandard")->click();
        control<QLineEdit>(*window, "txtTolerance")->setText(QStringLiteral("1"));
        convert(*window, "X Y Z", {"41", "42", "44"});

        auto shown = drawnView(diagram)->shownDifference();
        QVERIFY(shown);
        QCOMPARE(shown->samples.size(), std::size_t(1));
        QVERIFY(shown->latestShown);
        const double reach = std::max(std::fabs(shown->samples[0].a - shown->standard.a),
                                      std::fabs(shown->samples[0].b - shown->standard.b));
        const double halfRange = drawing::DifferenceGeometry::halfRangeFor(
            shown->standard, shown->samples, shown->tolerance);
        QVERIFY(halfRange >= 1.2 * std::max(reach, 1.0));
        QVERIFY(halfRange <= 5);  // the far sample lies tens of units away

        testing_support::typeValues(*window, {"41", "42", "44"});
        control<QPushButton>(*window, "cmdStandard")->click();
        QVERIFY(drawnView(diagram)->shownDifference()->samples.empty());
        control<QPushButton>(*window, "cmdClear")->click();
        convert(*window, "X Y Z", {"40", "42", "45"});
        QCOMPARE(drawnView(diagram)->shownDifference()->samples.size(), std::size_t(1));
    }

    void openStateAndPlaceAreKeptUnderKeysOfTheirOwn() {
        {
            auto window = sandbox.openWindow();
            window->show();
            frmDiagram* diagram = openDiagram(*window);
            control<QComboBox>(*diagram, "cboChart")->setCurrentIndex(1);
            diagram->resize(400, 460);
            window->close();
        }
        const QString text = sandbox.settingsText();
        QVERIFY(text.contains(QStringLiteral("[Diagram]")));
        QVERIFY(text.contains(QStringLiteral("Open=True")));
        QVERIFY(text.contains(QStringLiteral("Chart=uv")));
        QVERIFY(text.contains(QStringLiteral("[Settings]")));

        auto window = sandbox.openWindow();
        window->show();
        QTRY_VERIFY(window->diagram() && window->diagram()->isVisible());
        QCOMPARE(window->diagram()->size(), QSize(400, 460));
        QCOMPARE(window->diagram()->view()->chart(), drawing::Chart::uv);
        window->diagram()->close();
        window->close();
        QVERIFY(sandbox.settingsText().contains(QStringLiteral("Open=False")));
    }

    // A diagram open at the end of the last run opens again beside the main window and within the
    // screen, whatever place was stored, and typing still reaches the first value field. The
    // suite's screen is 1600 by 900, with room beside the main window.
    void restoredBesideTheMainWindowWhichKeepsTheFocus_data() {
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<bool>("keptPlace");
        QTest::newRow("no place stored") << QString() << false;
        QTest::newRow("stored over the main window")
            << storedGeometry({500, 150, 560, 600}) << false;
        QTest::newRow("stored beyond the screen")
            << storedGeometry({5000, 3000, 500, 460}) << false;
        QTest::newRow("stored 10^9 by 10^9, which crashed every start")
            << storedGeometry({0, 0, 1000000000, 1000000000}) << false;
        QTest::newRow("stored on the screen, clear of the main window")
            << storedGeometry({1200, 100, 380, 420}) << true;
    }

    void restoredBesideTheMainWindowWhichKeepsTheFocus() {
        QFETCH(QString, geometry);
        QFETCH(bool, keptPlace);
        storeDiagramKeys({{QStringLiteral("Open"), QStringLiteral("True")},
                          {QStringLiteral("Geometry"), geometry}});
        sandbox.removeLog();
        const auto window = sandbox.openActiveWindow();
        QTRY_VERIFY(window->diagram() && window->diagram()->isVisible());
        frmDiagram* diagram = window->diagram();
        QVERIFY(QTest::qWaitForWindowExposed(diagram));
        drawnView(diagram);
        const QRect room = window->screen()->availableGeometry();
        QVERIFY2(room.contains(diagram->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(diagram->x())
                                                                         .arg(diagram->y())
                                                                         .arg(diagram->width())
                                                                         .arg(diagram->height())));
        QVERIFY(!diagram->frameGeometry().intersects(window->frameGeometry()));
        if (keptPlace) QCOMPARE(diagram->geometry(), QRect(1200, 100, 380, 420));
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        auto* first = control<InputField>(*window, "Text1");
        QCOMPARE(QApplication::focusWidget(), first);
        QTest::keyClick(window->windowHandle(), Qt::Key_5);
        QCOMPARE(first->text(), QStringLiteral("5"));
        QVERIFY(sandbox.logText().isEmpty());
    }

    // The place beside the main window on screens of every shape; a frame of 4 pixels and a
    // title of 24 around the client area, as a window manager adds them.
    void placeBesideTheMainWindow_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QRect wide(0, 0, 1600, 900), narrow(0, 0, 1024, 768);
        QTest::newRow("to the right where there is more room")
            << wide << QRect(100, 100, 615, 653) << QSize(560, 600) << QRect(727, 124, 560, 600);
        QTest::newRow("to the left where there is more room")
            << wide << QRect(900, 100, 615, 653) << QSize(560, 600) << QRect(328, 124, 560, 600);
        QTest::newRow("narrowed to the room beside it")
            << narrow << QRect(0, 50, 615, 653) << QSize(560, 600) << QRect(627, 74, 393, 600);
        QTest::newRow("a stored size larger than the screen, made to fit")
            << wide << QRect(100, 100, 615, 653) << QSize(1000000000, 1000000000)
            << QRect(727, 24, 869, 872);
        QTest::newRow("no room on either side: the smallest width, on the screen")
            << QRect(0, 0, 800, 600) << QRect(96, 0, 615, 653) << QSize(560, 600)
            << QRect(4, 24, 252, 572);
    }

    void placeBesideTheMainWindow() {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        const window_place::Room room{screen, main, QMargins(4, 24, 4, 4), QSize(252, 300)};
        QCOMPARE(window_place::besideMain(size, std::nullopt, room), expected);
        // A kept place over the main window is given up the same way.
        QCOMPARE(window_place::besideMain(size, main.topLeft(), room), expected);
    }

    // A picture that cannot be had is not drawn, and the log says so once, never a crash.
    void pictureTooLargeForMemoryIsSkippedWithALogEntry() {
        sandbox.removeLog();
        const auto window = sandbox.openWindow();
        DiagramSamples samples;
        const clsConvCalculator calc;
        const modErrorLog log(sandbox.messages, QFileInfo(sandbox.logFile()).path(),
                              sandbox.spareLogDirectory());
        DiagramView view(
            window->state(), samples, calc, [] { return DifferenceInputs{}; }, '.', log, nullptr);
        view.resize(20000, 20000);
        QImage target(64, 64, QImage::Format_RGB32);
        view.render(&target);
        view.render(&target);
        QCOMPARE(view.renders(), 0);
        QCOMPARE(sandbox.logText().count(QStringLiteral("7:Out of memory")), 1);
        QVERIFY(sandbox.logText().contains(QStringLiteral("frmDiagram")));
        view.resize(300, 300);
        view.render(&target);
        QCOMPARE(view.renders(), 1);
    }

    void hostileDiagramKeysOpenNothingOrTheFirstPlace_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<bool>("opens");
        QTest::newRow("open not a truth value") << "perhaps"
                                                << "" << false;
        QTest::newRow("place not a place") << "True"
                                           << "not a geometry at all" << true;
    }

    void hostileDiagramKeysOpenNothingOrTheFirstPlace() {
        QFETCH(QString, open);
        QFETCH(QString, geometry);
        QFETCH(bool, opens);
        storeDiagramKeys({{QStringLiteral("Open"), open},
                          {QStringLiteral("Geometry"), geometry},
                          {QStringLiteral("Chart"), QStringLiteral("polar")}});
        auto window = sandbox.openWindow();
        window->show();
        QTest::qWait(50);
        QCOMPARE(window->diagram() != nullptr, opens);
        if (opens) {
            QVERIFY(window->diagram()->isVisible());
            QCOMPARE(window->diagram()->view()->chart(), drawing::Chart::xy);
        }
        QCOMPARE(window->state().ObserverIndex, ObserverIndex(1));  // the main keys still apply
    }
};

}  // namespace tintovar

QTEST_MAIN(tintovar::DiagramTest)
#include "diagram_test.moc"
