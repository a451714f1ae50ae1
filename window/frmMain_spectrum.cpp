// A measured spectrum read into the three fields: the file's sample (picked from a list where the
// file holds several) weighted for the observer and illuminant chosen, written as X, Y, Z at full
// precision under the start equation "X Y Z", ready to convert.
#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "calculator/spectral_weights.h"
#include "conversion/input_stage.h"
#include "conversion/number_text.h"
#include "spectra/spectrum_file.h"
#include "window/drop_down_list.h"
#include "window/frmMain.h"
#include "window/input_field.h"
#include "window/spectrum_picker.h"

namespace tintovar {

namespace {

const QString kModuleName = QStringLiteral("frmMain");
const QString kTitle = QStringLiteral("Spectrum");
// Below the three values, its right edge in line with their fields.
constexpr QRect kButtonPlace{192, 352, 89, 33};
// A read that lasts longer than this shows its progress, in steps, updated this often.
constexpr std::chrono::milliseconds kQuietRead{250}, kProgressTick{50};
constexpr int kProgressSteps = 1000;

// What the picker lists: each sample's name, or its place in the file where it has none.
QStringList sampleNames(const spectra::SpectrumFile& file) {
    QStringList names;
    for (const auto& sample : file.samples)
        names << (sample.name.empty() ? QStringLiteral("Sample %1").arg(names.size() + 1)
                                      : QString::fromStdString(sample.name));
    return names;
}

}  // namespace

void frmMain::createSpectrumButton() {
    cmdSpectrum = new QPushButton(QStringLiteral("Sp&ectrum…"), farStart);
    cmdSpectrum->setObjectName(QStringLiteral("cmdSpectrum"));
    cmdSpectrum->setGeometry(kButtonPlace);
    setTabOrder(Text3, cmdSpectrum);  // the Tab key reaches it right after the values
    connect(cmdSpectrum, &QPushButton::clicked, this, &frmMain::cmdSpectrum_Click);
}

// A white without published power is refused before a file is asked for. Instruments export
// reflectance in percent, which the window takes, unless a CGATS file says it holds fractions.
void frmMain::cmdSpectrum_Click() {
    try {
        requireSpectralPower(state_.IlluminantIndex);
        const QString path = chooseSpectrumFile();
        if (path.isEmpty()) return;
        const std::optional<spectra::SpectrumFile> read = readSpectrum(path);
        if (!read) return;
        const spectra::SpectrumFile& file = *read;
        const QStringList names = sampleNames(file);
        const std::optional<int> picked = SpectrumPicker::pick(names, this);
        if (!picked) return;
        Tristimulus xyz;
        Spectrum2XYZ(tristimulusWeights(state_.ObserverIndex, state_.IlluminantIndex, file.sampling,
                                        spectrumBandpass_),
                     file.samples[std::size_t(*picked)].values, file.fullScale, xyz.X, xyz.Y,
                     xyz.Z);
        showTristimulus(xyz, {QDir::toNativeSeparators(path), names[*picked]});
    } catch (const SpectrumError& error) {
        messages_.show(QString::fromStdString(error.what()), platform::kWarningOk, kTitle);
    } catch (const CalcError& error) {
        messages_.show(QStringLiteral("Conversion Error"), platform::kPlainOk);
        log_.LogEvent(kModuleName, error.number(), QStringLiteral("cmdSpectrum_Click"));
    }
}

/*
 * Read on a thread of its own, so that the window is drawn and answers while a large file is
 * read. For a moment the window takes no input, as it would while it reads; a read that lasts
 * longer shows a progress dialog, modal to the whole program, whose Cancel stops it. Nothing
 * when the user cancels; the reader's SpectrumError passes on.
 */
std::optional<spectra::SpectrumFile> frmMain::readSpectrum(const QString& path) {
    spectra::ReadProgress progress;
    std::optional<spectra::SpectrumFile> file;
    std::exception_ptr failure;
    const std::unique_ptr<QThread> reader(QThread::create([&] {
        try {
            file = spectra::readSpectrumFile(QFile::encodeName(path).toStdString(),
                                             spectra::kPercent, &progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop waiting;
    connect(reader.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    QTimer::singleShot(kQuietRead, &waiting, &QEventLoop::quit);
    reader->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reader->isFinished()) {
        const qint64 size = std::max<qint64>(1, QFileInfo(path).size());
        QProgressDialog dialog(QStringLiteral("Reading %1…").arg(QFileInfo(path).fileName()),
                               QStringLiteral("Cancel"), 0, kProgressSteps, this);
        dialog.setObjectName(QStringLiteral("dlgReadingSpectrum"));
        dialog.setWindowTitle(kTitle);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoReset(false);
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, [&] {
            if (dialog.wasCanceled()) progress.stop = true;
            dialog.setValue(int(std::min<qint64>(
                kProgressSteps - 1, qint64(progress.bytesRead) * kProgressSteps / size)));
        });
        ticks.start(kProgressTick);
        dialog.show();
        if (!reader->isFinished()) waiting.exec();
    }
    reader->wait();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const spectra::ReadStopped&) {
            return std::nullopt;
        }
    }
    return file;
}

// The dialog opens in the folder of the file read last. Below its fields, a check box asks for
// the Stearns & Stearns correction of the values, for instruments that do not correct their data
// for their bandpass; it shows the choice made last, which an opened file keeps. The toolkit's
// own dialog is used, as a platform's native one takes no further controls.
QString frmMain::chooseSpectrumFile() {
    QFileDialog dialog(this, QStringLiteral("Open Spectrum"), spectrumFolder_,
                       QStringLiteral("Spectra (*.csv *.txt *.cgats *.it8);;All files (*)"));
    dialog.setObjectName(QStringLiteral("dlgSpectrumFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* bandpass =
        new QCheckBox(QStringLiteral("Correct for the instrument's &bandpass (Stearns)"), &dialog);
    bandpass->setObjectName(QStringLiteral("chkBandpass"));
    bandpass->setChecked(spectrumBandpass_ == Bandpass::Stearns);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(bandpass, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    spectrumBandpass_ = bandpass->isChecked() ? Bandpass::Stearns : Bandpass::None;
    const QString path = dialog.selectedFiles().front();
    spectrumFolder_ = QFileInfo(path).absolutePath();
    return path;
}

// Each value as the shortest text that reads back to the same single, so that Convert starts
// from exactly the X, Y, Z computed; a report row names the file and the sample for as long as
// the fields hold these values under this observer and white.
void frmMain::showTristimulus(const Tristimulus& xyz, const SpectrumSource& source) {
    cboShow->selectText(QStringLiteral("X Y Z"));
    const char separator = regional_.decimalSeparator();
    InputField* fields[3] = {Text1, Text2, Text3};
    const float values[3] = {xyz.X, xyz.Y, xyz.Z};
    SpectrumFill fill{source, {}, state_.ObserverIndex, state_.IlluminantIndex};
    for (int i = 0; i < 3; ++i) {
        fill.texts[i] = QString::fromStdString(number_text::shortestText(values[i], separator));
        fields[i]->showValue(fill.texts[i]);
    }
    spectrumFill_ = fill;
}

// The file and sample the values came from, while the fields still hold them as read and the
// conversion runs under the observer and white they were weighted for.
std::optional<SpectrumSource> frmMain::spectrumOfFields() const {
    if (!spectrumFill_ || state_.StartEquationCode != equation::XYZ ||
        state_.ObserverIndex != spectrumFill_->observer ||
        state_.IlluminantIndex != spectrumFill_->illuminant)
        return std::nullopt;
    const InputField* fields[3] = {Text1, Text2, Text3};
    for (int i = 0; i < 3; ++i)
        if (fields[i]->text() != spectrumFill_->texts[i]) return std::nullopt;
    return spectrumFill_->source;
}

}  // namespace tintovar
