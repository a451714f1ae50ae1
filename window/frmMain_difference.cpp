// The difference tab: a standard taken from the value fields, and the formula's factors and
// tolerance that a sample is compared with.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "calculator/chromatic_adaptation.h"
#include "conversion/input_stage.h"
#include "conversion/number_text.h"
#include "window/fitted_text.h"
#include "window/frmMain.h"

namespace tintovar {

namespace {

const QString kModuleName = QStringLiteral("frmMain");
const QString kTitle = QStringLiteral("Difference");
const QString kParametricDefault = QStringLiteral("1:1:1");
const QString kCmcDefault = QStringLiteral("2:1");

// How many factors the formula takes: kL:kC:kH for ΔE94 and ΔE00, l:c for CMC, none for the
// others.
int factorCount(EquationCode code) {
    if (code == equation::DE94 || code == equation::DE00) return 3;
    return code == equation::DECMC ? 2 : 0;
}

int piecesOf(const QString& text) { return static_cast<int>(text.split(u':').size()); }

}  // namespace

// The fields' own rules run first, as when the focus leaves them; then the values go through the
// input stage of the start equation, under the observer and white chosen now.
void frmMain::cmdStandard_Click() {
    applyFieldRules();
    float values[3] = {0, 0, 0};
    if (!readFields(values)) return;
    Tristimulus xyz;
    try {
        if (!convertInput(calculator_, state_.StartEquationCode, state_.ObserverIndex,
                          state_.IlluminantIndex, values[0], values[1], values[2], xyz)) {
            showInputError();
            return;
        }
        standard_ = takeStandard(calculator_, state_.ObserverIndex, state_.IlluminantIndex, xyz);
        samplesBeforeStandard_ = samples_.added();
    } catch (const CalcError& error) {
        messages_.show(QStringLiteral("Conversion Error"), platform::kPlainOk);
        log_.LogEvent(kModuleName, error.number(), QStringLiteral("cmdStandard_Click"));
        return;
    }
    showStandard();
}

// "Standard: none", or its L*a*b* with the window's decimals and the user's separator, in a
// smaller font where the whole line would not fit the label at the page's own.
void frmMain::showStandard() {
    if (!standard_) {
        setFittedText(lblStandard, QStringLiteral("Standard: none"));
        return;
    }
    const char separator = regional_.decimalSeparator();
    std::string text = "Standard L* ";
    number_text::appendFixed(standard_->lab.L, 2, separator, text);
    text += "  a* ";
    number_text::appendFixed(standard_->lab.a, 2, separator, text);
    text += "  b* ";
    number_text::appendFixed(standard_->lab.b, 2, separator, text);
    setFittedText(lblStandard, QString::fromStdString(text));
}

// The factors field follows the formula: it keeps a text of the right form and offers the
// formula's own default for one of the other.
void frmMain::differenceChosen() {
    const int count = factorCount(state_.EndEquationCode);
    txtFactors->setEnabled(count > 0);
    lblFactors->setEnabled(count > 0);
    if (count == 3 && piecesOf(txtFactors->text()) != 3) txtFactors->setText(kParametricDefault);
    if (count == 2 && piecesOf(txtFactors->text()) != 2) txtFactors->setText(kCmcDefault);
}

// A standard taken under another white, seen by the same observer, can be adapted to the white
// chosen now (Bradford's transform, complete): the box offers it. Under another observer it is
// another colour altogether, and the box says only that. True when the standard was adapted.
bool frmMain::adaptStandardAsked() {
    const QString prompt = QStringLiteral(
        "The standard was taken under another observer or "
        "illuminant.");
    if (standard_->observer != state_.ObserverIndex) {
        messages_.show(prompt, platform::kWarningOk, kTitle);
        return false;
    }
    const QString offer = prompt + QStringLiteral(
                                       "\r\nOK adapts it to the illuminant chosen now "
                                       "(Bradford's transform); Cancel leaves it.");
    if (messages_.show(offer, platform::kWarningOkCancel, kTitle) != platform::MessageButton::Ok)
        return false;
    try {
        Tristimulus xyz = standard_->xyz;
        AdaptXYZ(calculator_, standard_->observer, standard_->illuminant, state_.IlluminantIndex,
                 AdaptationTransform::Bradford, xyz.X, xyz.Y, xyz.Z);
        standard_ = takeStandard(calculator_, state_.ObserverIndex, state_.IlluminantIndex, xyz);
    } catch (const CalcError& error) {
        messages_.show(QStringLiteral("Conversion Error"), platform::kPlainOk);
        log_.LogEvent(kModuleName, error.number(), QStringLiteral("cmdConvert_Click"));
        return false;
    }
    showStandard();
    return true;
}

// Whether the sample can be compared: a standard taken under the observer and white chosen now,
// factors of the formula's form and a tolerance that is empty or a number of at least 0. Says
// what is missing in a message box otherwise.
bool frmMain::differenceReady() {
    if (!standard_) {
        messages_.show(QStringLiteral("No standard: press Standard to take the values in the "
                                      "fields as the standard."),
                       platform::kWarningOk, kTitle);
        return false;
    }
    if (!sameWhite(*standard_, state_.ObserverIndex, state_.IlluminantIndex) &&
        !adaptStandardAsked())
        return false;
    DifferenceSettings settings{*standard_, {}, {}, std::nullopt};
    const int count = factorCount(state_.EndEquationCode);
    if (count > 0) {
        const QStringList pieces = txtFactors->text().split(u':');
        float factors[3] = {0, 0, 0};
        bool valid = pieces.size() == count;
        for (int i = 0; valid && i < count; ++i)
            valid = regional_.toSingle(pieces[i], factors[i]) == number_text::ParseStatus::Number &&
                    factors[i] > 0.0f;
        if (!valid) {
            messages_.show(count == 3 ? QStringLiteral("The factors are kL:kC:kH, three numbers "
                                                       "above 0, such as 1:1:1 or 2:1:1.")
                                      : QStringLiteral("The factors are l:c, two numbers above "
                                                       "0, such as 2:1 or 1:1."),
                           platform::kWarningOk, kTitle);
            return false;
        }
        settings.factors = {factors[0], factors[1], factors[2]};
        settings.cmc = {factors[0], factors[1]};
    }
    if (!txtTolerance->text().trimmed().isEmpty()) {
        float tolerance = 0;
        if (regional_.toSingle(txtTolerance->text(), tolerance) !=
                number_text::ParseStatus::Number ||
            tolerance < 0.0f) {
            messages_.show(QStringLiteral("The tolerance is a number of at least 0, or empty for "
                                          "none."),
                           platform::kWarningOk, kTitle);
            return false;
        }
        settings.tolerance = tolerance;
    }
    difference_ = settings;
    return true;
}

// What the conversion just made measured with, for its row of the report: the standard, the
// factors it used and the tolerance, each number with a point.
DifferenceConditions frmMain::differenceConditions() const {
    DifferenceConditions conditions{difference_.standard, {}, {}};
    const int count = factorCount(state_.EndEquationCode);
    if (count == 3)
        conditions.factors = QStringList{fullPrecisionText(difference_.factors.kL),
                                         fullPrecisionText(difference_.factors.kC),
                                         fullPrecisionText(difference_.factors.kH)}
                                 .join(u':');
    if (count == 2)
        conditions.factors =
            fullPrecisionText(difference_.cmc.l) + u':' + fullPrecisionText(difference_.cmc.c);
    if (difference_.tolerance) conditions.tolerance = fullPrecisionText(*difference_.tolerance);
    return conditions;
}

}  // namespace tintovar
