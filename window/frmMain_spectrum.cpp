// A measured spectrum read into the three fields: the file's sample (picked from a list where the
// file holds several) weighted for the observer and illuminant chosen, written as X, Y, Z at full
// precision under the start equation "X Y Z", ready to convert.
#include <QCheckBox>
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
        showTristimulus(xyz);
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
// from exactly the X, Y, Z computed.
void frmMain::showTristimulus(const Tristimulus& xyz) {
    cboShow->selectText(QStringLiteral("X Y Z"));
    const char separator = regional_.decimalSeparator();
    Text1->setText(QString::fromStdString(number_text::shortestText(xyz.X, separator)));
    Text2->setText(QString::fromStdString(number_text::shortestText(xyz.Y, separator)));
    Text3->setText(QString::fromStdString(number_text::shortestText(xyz.Z, separator)));
}

}  // namespace tintovar
