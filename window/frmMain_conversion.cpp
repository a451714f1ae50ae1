// One conversion: the values typed, the input stage, the result line.
#include <string>

#include "conversion/conversion.h"
#include "conversion/outcome_text.h"
#include "conversion/whiteness_validity.h"
#include "window/frmMain.h"
#include "window/input_field.h"
#include "window/result_box.h"

namespace tintovar {

namespace {
const QString kModuleName = QStringLiteral("frmMain");
}

// Every way of converting (the button, Alt+C, Enter in a field) first applies the fields' rules,
// as leaving a field would, so that the line is computed from what the fields show. A field that
// does not hold a single-precision number (its own rules let a number beyond that range through)
// is answered like values out of bounds: nothing is converted, and the box points at the decimal
// separator.
void frmMain::cmdConvert_Click() {
    applyFieldRules();
    float values[3] = {0, 0, 0};
    if (isDifference(state_.EndEquationCode) && !differenceReady()) return;
    if (readFields(values)) ConvertValues(values[0], values[1], values[2]);
}

bool frmMain::readFields(float (&values)[3]) {
    const InputField* fields[3] = {Text1, Text2, Text3};
    for (int i = 0; i < 3; ++i) {
        if (regional_.toSingle(fields[i]->text(), values[i]) != number_text::ParseStatus::Number) {
            showInputError();
            return false;
        }
    }
    return true;
}

// Both stages run in one call; this routine answers the input stage's outcomes, Convert the end
// stage's.
void frmMain::ConvertValues(float& first, float& second, float& third) {
    const ConversionRequest request{
        state_.ObserverIndex,     state_.IlluminantIndex,
        state_.StartEquationCode, state_.EndEquationCode,
        {first, second, third},   isDifference(state_.EndEquationCode) ? &difference_ : nullptr};
    const Outcome outcome = convert(calculator_, request);
    switch (outcome.kind) {
        case OutcomeKind::OutOfBounds: showInputError(); return;
        case OutcomeKind::InputFault:
            messages_.show(QString::fromUtf8(kInputFaultText), platform::kPlainOk);
            log_.LogEvent(kModuleName, outcome.errorNumber, QStringLiteral("ConvertValues"));
            return;
        case OutcomeKind::Converted:
        case OutcomeKind::OutputFault: Convert(outcome); return;
    }
}

// The end equation as one line. The line reaches the box only when every value of it is known,
// so a failure appends nothing at all.
void frmMain::Convert(const Outcome& outcome) {
    if (outcome.kind == OutcomeKind::OutputFault) {
        messages_.show(QString::fromUtf8(kOutputFaultText), platform::kPlainOk);
        log_.LogEvent(kModuleName, outcome.errorNumber, QStringLiteral("Convert"));
        return;
    }
    std::string line;
    appendResultLine(outcome.line, regional_.decimalSeparator(), line);
    // The CIE whiteness outside its range of use says so in the line's tool tip; the line
    // stays as it always was.
    const float* v = outcome.line.values;
    const std::string note = outcome.line.layout == &resultLayout(equation::CIE)
                                 ? whitenessValidity(v[0], v[1], v[2])
                                 : std::string();
    txtResult->appendLine(QString::fromStdString(line), QString::fromStdString(note));
    keepConditions(outcome.line);
    sampleConverted(outcome.xyz);
}

void frmMain::showInputError() {
    messages_.show(QString::fromUtf8(kOutOfBoundsText) + QStringLiteral("\r\n") +
                       QString::fromUtf8(kCheckValuesText),
                   platform::kWarningOk, QStringLiteral("Input Error"));
}

}  // namespace tintovar
