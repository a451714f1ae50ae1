#include "window/frmDiagram.h"

#include <algorithm>
#include <optional>

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include "drawing/diagram_picture.h"
#include "platform/regional_text.h"
#include "window/diagram_view.h"
#include "window/frmMain.h"
#include "window/pictures.h"
#include "window/settings_file.h"
#include "window/whole_file.h"
#include "window/window_place.h"

namespace tintovar {

namespace {

constexpr QSize kFirstSize{560, 600};
constexpr QMargins kCommonFrame{4, 30, 4, 4};  // a title bar above, thin borders elsewhere

namespace key {
const QString Open = QStringLiteral("Open");          // True when it was open at the end
const QString Geometry = QStringLiteral("Geometry");  // its place and size
const QString Chart = QStringLiteral("Chart");        // "xy", "uv" or "ab"
}  // namespace key

// The diagram's keys in the settings file, as the main window reads it: nothing where the store
// may not read the file.
class DiagramSettings {
public:
    explicit DiagramSettings(const QString& path) {
        if (!settings_file::mayRead(path)) return;
        store_.emplace(path, QSettings::IniFormat);
        store_->beginGroup(frmDiagram::kSettingsGroup);
    }
    QVariant value(const QString& key) const { return store_ ? store_->value(key) : QVariant(); }

private:
    std::optional<QSettings> store_;
};

constexpr int kDifferenceEntry = 2;  // of cboChart

const QString kPngFilter = QStringLiteral("PNG picture (*.png)");
const QString kSvgFilter = QStringLiteral("SVG picture (*.svg)");

}  // namespace

frmDiagram::frmDiagram(const WindowState& state, const DiagramSamples& samples,
                       const clsConvCalculator& calc, std::function<DifferenceInputs()> difference,
                       char decimalSeparator, platform::MessageService& messages,
                       const modErrorLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window), messages_(messages) {
    setObjectName(QStringLiteral("frmDiagram"));
    setWindowTitle(QStringLiteral("Tintovar Diagram"));
    setWindowIcon(pictures::programIcon());

    cboChart = new QComboBox(this);
    cboChart->setObjectName(QStringLiteral("cboChart"));
    cboChart->addItem(QStringLiteral("x, y"));
    cboChart->addItem(QStringLiteral("u′, v′ (CIE 1976 UCS)"));
    cboChart->addItem(QStringLiteral("a*, b* around the standard"));
    cmdSavePicture = new QPushButton(QStringLiteral("Save Picture &As…"), this);
    cmdSavePicture->setObjectName(QStringLiteral("cmdSavePicture"));
    picDiagram =
        new DiagramView(state, samples, calc, std::move(difference), decimalSeparator, log, this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cboChart);
    bar->addStretch();
    bar->addWidget(cmdSavePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(picDiagram, 1);
    resize(kFirstSize);

    connect(cboChart, &QComboBox::currentIndexChanged, this, &frmDiagram::cboChart_Click);
    connect(cmdSavePicture, &QPushButton::clicked, this, &frmDiagram::cmdSavePicture_Click);
}

void frmDiagram::refresh() { picDiagram->refresh(); }

void frmDiagram::cboChart_Click() {
    const int chosen = cboChart->currentIndex();
    picDiagram->showDifference(chosen == kDifferenceEntry);
    picDiagram->setChart(chosen == 1 ? drawing::Chart::uv : drawing::Chart::xy);
}

void frmDiagram::cmdSavePicture_Click() {
    QString filter = kPngFilter;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Picture As"), QStringLiteral("diagram.png"),
        kPngFilter + QStringLiteral(";;") + kSvgFilter, &filter);
    if (path.isEmpty()) return;
    if (!drawing::pictureFormatFor(path.toStdString()))
        path += filter == kSvgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    savePicture(path);
}

bool frmDiagram::savePicture(const QString& path) {
    const auto format = drawing::pictureFormatFor(path.toStdString());
    std::optional<QString> failure = QStringLiteral("The name must end in .png or .svg.");
    if (format)
        failure = whole_file::save(path, [&](QIODevice& file) {
            return drawing::writePicture(
                file, *format, picDiagram->size(),
                [this](QPainter& painter) { picDiagram->paintPicture(painter); });
        });
    if (failure)
        messages_.show(QStringLiteral("The picture could not be saved as ") + path +
                           QStringLiteral(".\r\n") + *failure,
                       platform::kWarningOk, QStringLiteral("Save Picture As"));
    return !failure;
}

bool frmDiagram::wasOpen(const QString& settingsFile) {
    const DiagramSettings settings(settingsFile);
    return platform::booleanFromText(settings.value(key::Open).toString()).value_or(false);
}

// The stored size and place where they fit the main window's screen beside the main window;
// otherwise the first size (or the stored one, made to fit) beside the main window. Nothing is
// drawn before the window is shown, so that no picture of a stored size beyond the screen is ever
// made. An unknown chart leaves x, y.
void frmDiagram::restorePlace(const QWidget& main, const QString& settingsFile) {
    const DiagramSettings settings(settingsFile);
    const QString chart = settings.value(key::Chart).toString();
    if (chart == QLatin1String("uv")) cboChart->setCurrentIndex(1);
    if (chart == QLatin1String("ab")) cboChart->setCurrentIndex(kDifferenceEntry);
    QSize size = kFirstSize;
    std::optional<QPoint> keptAt;
    if (restoreGeometry(QByteArray::fromBase64(settings.value(key::Geometry).toByteArray()))) {
        size = geometry().size();
        keptAt = geometry().topLeft();
    }
    const QScreen* screen = main.screen();
    if (!screen) return resize(size.boundedTo(kFirstSize));
    // This window's frame is taken to be as wide as the main window's, from the same manager;
    // while the manager has not yet said how wide that is, as wide as common frames are.
    const QRect framed = main.frameGeometry(), client = main.geometry();
    const QMargins measured(client.left() - framed.left(), client.top() - framed.top(),
                            framed.right() - client.right(), framed.bottom() - client.bottom());
    const QMargins frame = measured.isNull() ? kCommonFrame : measured;
    const window_place::Room room{screen->availableGeometry(), framed, frame,
                                  minimumSizeHint().expandedTo(minimumSize())};
    setGeometry(window_place::besideMain(size, keptAt, room));
}

void frmDiagram::rememberClosed(QSettings& group) {
    group.setValue(key::Open, platform::booleanText(false));
}

void frmDiagram::saveState(QSettings& group, bool open) const {
    group.setValue(key::Open, platform::booleanText(open));
    group.setValue(key::Geometry, QString::fromLatin1(saveGeometry().toBase64()));
    const bool uv = picDiagram->chart() == drawing::Chart::uv;
    group.setValue(key::Chart, picDiagram->showsDifference() ? QStringLiteral("ab")
                               : uv                          ? QStringLiteral("uv")
                                                             : QStringLiteral("xy"));
}

}  // namespace tintovar
