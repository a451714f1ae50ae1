// A measured spectrum read into the three fields: the file's sample (picked from a list where the
// file holds several) weighted for the observer and illuminant chosen, written as X, Y, Z at full
// precision under the start equation "X Y Z", ready to convert.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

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
        const spectra::SpectrumFile file =
            spectra::readSpectrumFile(QFile::encodeName(path).toStdString(), spectra::kPercent);
        const std::optional<int> picked = SpectrumPicker::pick(sampleNames(file), this);
        if (!picked) return;
        Tristimulus xyz;
        Spectrum2XYZ(tristimulusWeights(state_.ObserverIndex, state_.IlluminantIndex, file.sampling,
                                        spectrumBandpass_),
                     file.samples[std::size_t(*picked)].values, file.fullScale, xyz.X, xyz.Y,
                     xyz.Z);
        showTristimulus(xyz, {QDir::toNativeSeparators(path), sampleNames(file)[*picked]});
    } catch (const SpectrumError& error) {
        messages_.show(QString::fromStdString(error.what()), platform::kWarningOk, kTitle);
    } catch (const CalcError& error) {
        messages_.show(QStringLiteral("Conversion Error"), platform::kPlainOk);
        log_.LogEvent(kModuleName, error.number(), QStringLiteral("cmdSpectrum_Click"));
    }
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
