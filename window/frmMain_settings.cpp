// The user's choices between runs: restored once when the window loads, saved once when it
// closes.
//
// They live in the per-user settings store (on Linux ~/.config/Tintovar/Tintovar.conf), section
// "Settings", as text: truth values as "True" and "False", the tab as "0", "1" or "2", list entries
// by the texts the lists show. The difference tab's keys come last: its formula by the list's
// text, its factors and tolerance as typed but with a decimal point whatever the regional settings
// (so that a file moves between locales), and the standard as "X;Y;Z;observer;illuminant" with a
// decimal point and as many digits as bring the same single-precision values back; then the
// spectrum dialog's bandpass correction, "none" or "stearns". A file that the store may not read
// restores nothing, and one that it may not rewrite is left as it is (settings_file.h).
#include <optional>

#include <QLineEdit>
#include <QSettings>
#include <QStringList>

#include "conversion/number_text.h"
#include "platform/regional_text.h"
#include "spectra/bandpass_names.h"
#include "window/drop_down_list.h"
#include "window/frmDiagram.h"
#include "window/frmMain.h"
#include "window/option_button.h"
#include "window/settings_file.h"
#include "window/tab_control.h"

namespace tintovar {

namespace {

namespace key {
const QString SelfEmitter = QStringLiteral("SelfEmitter");  // "Self Luminous" is on
const QString Observer = QStringLiteral("Observer");        // the 10° observer is on
const QString Illuminant = QStringLiteral("Illuminant");
const QString StartEquation = QStringLiteral("StartEquation");
const QString EndEquationColor = QStringLiteral("EndEquationColor");
const QString EndEquationWhite = QStringLiteral("EndEquationWhite");
const QString TabSelected = QStringLiteral("TabSelected");
const QString DifferenceFormula = QStringLiteral("DifferenceFormula");
const QString DifferenceFactors = QStringLiteral("DifferenceFactors");
const QString DifferenceTolerance = QStringLiteral("DifferenceTolerance");
const QString DifferenceStandard = QStringLiteral("DifferenceStandard");
// The spectrum file dialog's bandpass correction, by its command-line name ("none", "stearns").
const QString SpectrumBandpass = QStringLiteral("SpectrumBandpass");
}  // namespace key

constexpr int kStandardDigits = 9;  // enough for any single-precision value to read back

// A number of the difference tab as stored: with a decimal point, or with a decimal comma as
// earlier runs under such regional settings wrote it; never with digit grouping.
std::optional<float> storedNumber(const QString& text) {
    for (const char separator : {'.', ','}) {
        float value = 0;
        if (number_text::parseSingle(text.toStdString(), separator, value) ==
            number_text::ParseStatus::Number)
            return value;
    }
    return std::nullopt;
}

// The stored text as the field shows it: the same digits, with the user's decimal separator.
QString shownNumber(QString stored, char separator) {
    return stored.replace(u'.', QLatin1Char(separator)).replace(u',', QLatin1Char(separator));
}

enum class Use { Restore, Save };

// The "Settings" section of the file at `path`, where the store may read that file for a restore
// (or rewrite it for a save); otherwise every key reads as missing and writes go nowhere.
class SettingsSection {
public:
    SettingsSection(const QString& path, Use use) {
        const bool usable =
            use == Use::Save ? settings_file::mayRewrite(path) : settings_file::mayRead(path);
        if (!usable) return;
        store_.emplace(path, QSettings::IniFormat);
        store_->beginGroup(QStringLiteral("Settings"));
    }

    QString text(const QString& key, const QString& missing) const {
        return store_ ? store_->value(key, missing).toString() : missing;
    }

    std::optional<bool> truth(const QString& key, bool missing) const {
        return platform::booleanFromText(text(key, platform::booleanText(missing)));
    }

    void write(const QString& key, const QString& value) {
        if (store_) store_->setValue(key, value);
    }

    // Another group of the same store, written with this one, so that the file is saved once;
    // nothing where the store may not rewrite the file.
    QSettings* group(const QString& name) {
        if (!store_) return nullptr;
        store_->endGroup();
        store_->beginGroup(name);
        return &*store_;
    }
    void write(const QString& key, bool value) { write(key, platform::booleanText(value)); }

private:
    std::optional<QSettings> store_;
};

}  // namespace

// Each key is applied as the user's own action would be, running the same handlers; observer
// and illuminant come first, so that the lists offer what the later keys select. A value that
// cannot be applied ends the restore of these keys there, silently. The difference tab's keys
// stand apart: they are restored wherever the others stopped, each on its own.
void frmMain::LoadSettings() {
    const SettingsSection settings(settingsFile_, Use::Restore);

    // The spectrum dialog's choice stands apart from the others: a name it does not know leaves
    // the correction off and ends nothing.
    spectrumBandpass_ =
        spectra::findBandpass(settings.text(key::SpectrumBandpass, {}).toStdString())
            .value_or(Bandpass::None);

    const auto restoreChoices = [&] {
        const std::optional<bool> selfEmitter = settings.truth(key::SelfEmitter, false);
        if (!selfEmitter) return;
        (*selfEmitter ? optSelfEmitter : OptReflectance)->setChecked(true);

        const std::optional<bool> tenDegrees = settings.truth(key::Observer, true);
        if (!tenDegrees) return;
        (*tenDegrees ? opt10Deg : opt2Deg)->choose();

        if (!cboIlluminant->selectText(settings.text(key::Illuminant, QStringLiteral("D65"))))
            return;
        // The illuminant's lists, less what a light source cannot be converted to.
        if (*selfEmitter) offerSelfLuminousEntries();
        if (!cboShow->selectText(settings.text(key::StartEquation, QStringLiteral("X Y Z"))))
            return;
        if (!cboColor->selectText(settings.text(key::EndEquationColor, QStringLiteral("X Y Z"))))
            return;
        if (!cboWhite->selectText(
                settings.text(key::EndEquationWhite, QStringLiteral("W(CIE) T(CIE)"))))
            return;

        const std::optional<std::int16_t> tab =
            regional_.toInt16(settings.text(key::TabSelected, QStringLiteral("0")));
        if (!tab || *tab < 0 || *tab >= SSTab1->count()) return;
        SSTab1->setCurrentIndex(*tab);
    };
    restoreChoices();

    LoadDifferenceSettings(settings.text(key::DifferenceFormula, QStringLiteral("ΔE*ab")),
                           settings.text(key::DifferenceFactors, {}),
                           settings.text(key::DifferenceTolerance, {}),
                           settings.text(key::DifferenceStandard, {}));
}

// Each value must be one the tab could have saved: a formula of the list, factors of two or three
// numbers above 0, a tolerance of at least 0, a standard that the validity check accepts under a
// known observer and white. A value that is not leaves its control as start-up set it and the
// other keys are still restored: an unreadable tolerance never costs the standard.
void frmMain::LoadDifferenceSettings(const QString& formula, const QString& factors,
                                     const QString& tolerance, const QString& standard) {
    cboDifference->selectText(formula);
    const char separator = regional_.decimalSeparator();

    const QStringList pieces = factors.split(u':');
    bool factorsValid = pieces.size() == 2 || pieces.size() == 3;
    for (const QString& piece : pieces) {
        const std::optional<float> factor = storedNumber(piece);
        factorsValid = factorsValid && factor && *factor > 0.0f;
    }
    if (factorsValid) {
        txtFactors->setText(shownNumber(factors, separator));
        differenceChosen();
    }

    const std::optional<float> limit = storedNumber(tolerance);
    if (tolerance.isEmpty() || (limit && *limit >= 0.0f))
        txtTolerance->setText(shownNumber(tolerance, separator));

    if (!standard.isEmpty()) restoreStandard(standard);
}

// "X;Y;Z;observer;illuminant", as SaveSettings writes it; anything else restores no standard.
void frmMain::restoreStandard(const QString& stored) {
    const QStringList parts = stored.split(u';');
    if (parts.size() != 5) return;
    float xyz[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (number_text::parseSingle(parts[i].toStdString(), '.', xyz[i]) !=
            number_text::ParseStatus::Number)
            return;
    const std::optional<std::int16_t> observer = regional_.toInt16(parts[3]);
    const std::optional<std::int16_t> illuminant = regional_.toInt16(parts[4]);
    if (!observer || !illuminant || (*observer != 1 && *observer != 2) || *illuminant < 0 ||
        *illuminant > 13)
        return;
    try {
        bool outside = false;
        calculator_.CheckXYZ(*observer, *illuminant, xyz[0], xyz[1], xyz[2], outside);
        if (outside) return;
        standard_ = takeStandard(calculator_, *observer, *illuminant, {xyz[0], xyz[1], xyz[2]});
    } catch (const CalcError&) {
        return;
    }
    showStandard();
}

// What the user typed in the factors or the tolerance field, each number of it with a decimal
// point and without digit grouping; empty where a piece is no number, which a restore would
// refuse anyway.
QString frmMain::storedText(const QString& typed) const {
    QStringList pieces = typed.split(u':');
    for (QString& piece : pieces) {
        if (!regional_.isNumber(piece)) return {};
        piece = textWithPoint(piece);
    }
    return pieces.join(u':');
}

void frmMain::SaveSettings() {
    SettingsSection settings(settingsFile_, Use::Save);
    settings.write(key::Observer, opt10Deg->isChecked());
    settings.write(key::Illuminant, cboIlluminant->currentText());
    settings.write(key::TabSelected, QString::number(SSTab1->currentIndex()));
    settings.write(key::SelfEmitter, optSelfEmitter->isChecked());
    settings.write(key::EndEquationColor, cboColor->currentText());
    settings.write(key::EndEquationWhite, cboWhite->currentText());
    settings.write(key::StartEquation, cboShow->currentText());
    settings.write(key::DifferenceFormula, cboDifference->currentText());
    settings.write(key::DifferenceFactors, storedText(txtFactors->text()));
    settings.write(key::DifferenceTolerance, storedText(txtTolerance->text()));
    QString standard;
    if (standard_) {
        const Tristimulus& t = standard_->xyz;
        for (const float value : {t.X, t.Y, t.Z})
            standard += QString::number(double(value), 'g', kStandardDigits) + u';';
        standard +=
            QString::number(standard_->observer) + u';' + QString::number(standard_->illuminant);
    }
    settings.write(key::DifferenceStandard, standard);
    settings.write(key::SpectrumBandpass,
                   QString::fromUtf8(spectra::bandpassName(spectrumBandpass_)));
    closeDiagram(settings.group(frmDiagram::kSettingsGroup));
}

}  // namespace tintovar
