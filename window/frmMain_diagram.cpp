// The swatch of the latest sample and the diagram window of every sample since the last Clear.
#include <string>

#include <QLineEdit>
#include <QPushButton>

#include "conversion/number_text.h"
#include "conversion/result_line.h"
#include "drawing/display_colour.h"
#include "window/colour_swatch.h"
#include "window/drop_down_list.h"
#include "window/frmDiagram.h"
#include "window/frmMain.h"
#include "window/option_button.h"

namespace tintovar {

// Connected after the window's own handlers, so that the diagram sees the observer and the
// illuminant those have just set.
void frmMain::connectColourViews() {
    connect(cmdDiagram, &QPushButton::clicked, this, &frmMain::cmdDiagram_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMain::samplesCleared);
    for (OptionButton* option : {opt2Deg, opt10Deg, optSelfEmitter, OptReflectance})
        connect(option, &OptionButton::Click, this, &frmMain::refreshDiagram);
    connect(cboIlluminant, &DropDownList::Click, this, &frmMain::refreshDiagram);
    connect(cmdStandard, &QPushButton::clicked, this, &frmMain::refreshDiagram);
    connect(txtTolerance, &QLineEdit::textChanged, this, &frmMain::refreshDiagram);
}

// The standard of the difference tab, and its tolerance where the field holds one (a number of
// at least 0, as a conversion reads it).
DifferenceInputs frmMain::differenceInputs() const {
    DifferenceInputs inputs{standard_, std::nullopt, samplesBeforeStandard_};
    float tolerance = 0;
    if (regional_.toSingle(txtTolerance->text(), tolerance) == number_text::ParseStatus::Number &&
        tolerance >= 0.0f)
        inputs.tolerance = tolerance;
    return inputs;
}

// Every sample that reached the result box: its colour in the swatch, its point in the diagram.
void frmMain::sampleConverted(const Tristimulus& xyz) {
    const bool temperature = state_.StartEquationCode == equation::CCT ||
                             state_.EndEquationCode == equation::CCT ||
                             state_.EndEquationCode == equation::CCTRobertson;
    samples_.add({xyz, state_.ObserverIndex, state_.IlluminantIndex}, wavelengthNote(xyz),
                 temperature);
    picSwatch->showColour(
        drawing::displayColour(state_.ObserverIndex, state_.IlluminantIndex, xyz.X, xyz.Y, xyz.Z));
    refreshDiagram();
}

// A conversion from or to a wavelength shows the line through the sample to its wavelength,
// labelled as the "Y Wd Pe" result line gives it.
std::optional<WavelengthNote> frmMain::wavelengthNote(const Tristimulus& xyz) const {
    const bool wavelength = state_.StartEquationCode == equation::YWdPe ||
                            state_.StartEquationCode == equation::YWcPe ||
                            state_.EndEquationCode == equation::YWdPe;
    if (!wavelength) return std::nullopt;
    float y = 0, purity = 0, nanometres = 0;
    bool complementary = false;
    try {
        calculator_.XYZ2PeWd(state_.ObserverIndex, state_.IlluminantIndex, xyz.X, xyz.Y, xyz.Z, y,
                             purity, nanometres, complementary);
    } catch (const CalcError&) {
        return std::nullopt;
    }
    if (nanometres == 0 && purity == 0) return std::nullopt;  // at the white: no wavelength
    const ResultField& field = resultLayout(equation::YWdPe, complementary).fields[1];
    std::string label(field.label.substr(1));  // "Wd: ", without its leading blank
    number_text::appendFixed(nanometres, field.decimals, regional_.decimalSeparator(), label);
    label += " nm";
    return WavelengthNote{state_.ObserverIndex, state_.IlluminantIndex, std::move(label)};
}

void frmMain::samplesCleared() {
    samples_.clear();
    picSwatch->clear();
    refreshDiagram();
}

void frmMain::cmdDiagram_Click() { openDiagram(true); }

// Opened by the user, the diagram comes to the front to be looked at; opened again at start-up,
// it appears beside the main window, which stays active with its focus in the first value field,
// so that typing goes where the user sees the caret.
void frmMain::openDiagram(bool activate) {
    if (!diagram_) {
        diagram_ = new frmDiagram(
            state_, samples_, calculator_, [this] { return differenceInputs(); },
            regional_.decimalSeparator(), messages_, log_, this);
        diagram_->restorePlace(*this, settingsFile_);
    }
    diagram_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    diagram_->show();
    if (activate) {
        diagram_->raise();
        diagram_->activateWindow();
    } else {
        activateWindow();
    }
}

void frmMain::refreshDiagram() {
    if (diagram_) diagram_->refresh();
}

// A diagram open at the end of the last run opens again once the main window is shown.
void frmMain::restoreDiagram() {
    if (frmDiagram::wasOpen(settingsFile_))
        QMetaObject::invokeMethod(
            this, [this] { openDiagram(false); }, Qt::QueuedConnection);
}

// Saved with the main window's choices (nowhere when the store may not rewrite its file); the
// diagram's place is kept from an earlier run when it was not opened in this one.
void frmMain::closeDiagram(QSettings* group) {
    if (group && !diagram_) frmDiagram::rememberClosed(*group);
    if (!diagram_) return;
    if (group) diagram_->saveState(*group, diagram_->isVisible());
    diagram_->close();
}

}  // namespace tintovar
