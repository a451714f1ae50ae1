// The illuminant and equation lists, the observer and source buttons, and the tabs.
#include <span>
#include <string_view>

#include <QLabel>

#include "conversion/number_text.h"
#include "window/caption_label.h"
#include "window/drop_down_list.h"
#include "window/frmMain.h"
#include "window/option_button.h"
#include "window/tab_control.h"

namespace tintovar {

namespace {

constexpr int kColorTab = 0;
constexpr int kWhiteTab = 1;
constexpr int kDifferenceTab = 2;

QString listText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string listKey(const DropDownList* list) { return list->currentText().toStdString(); }

// Empties the list, adds the entries that the observer and illuminant allow, and selects the
// first entry, which every observer and illuminant allow.
template <class Entry>
void fill(DropDownList* list, std::span<const Entry> entries, const WindowState& state) {
    list->clear();
    for (const Entry& entry : entries)
        if (isOffered(entry.offer, state.ObserverIndex, state.IlluminantIndex))
            list->addItem(listText(entry.text));
    list->selectText(listText(entries.front().text));
}

// Under "Self Luminous" a list keeps its entries but those the equal-energy white cannot give a
// value for, and gains those of a light source alone (its colour temperature, for the 2°
// observer), each in its place in the table's order. A list whose selection left starts again at
// its first entry, as a rebuilt list does. True when a selection changed.
template <class Entry>
bool offerForSelfLuminous(DropDownList* list, std::span<const Entry> entries,
                          ObserverIndex observer) {
    bool reselected = false;
    int place = 0;  // where an entry added next stands: after the last one listed
    for (const Entry& entry : entries) {
        const QString text = listText(entry.text);
        const bool lightSourceOnly = entry.offer == Offer::SelfLuminous2Degrees;
        const bool listed = keptUnderSelfLuminous(entry.offer) &&
                            (!lightSourceOnly || isOffered(entry.offer, observer, 0));
        int at = list->findText(text);
        if (listed && at < 0 && lightSourceOnly) list->insertItem(at = place, text);
        if (!listed && at >= 0) {
            const bool selected = at == list->currentIndex();
            list->removeItem(at);
            if (selected) reselected = list->selectText(listText(entries.front().text));
            at = -1;
        }
        if (at >= 0) place = at + 1;
    }
    return reselected;
}

}  // namespace

void frmMain::FillIlluminants() {
    for (const Illuminant& illuminant : illuminantList())
        cboIlluminant->addItem(listText(illuminant.text));
    cboIlluminant->selectText(QStringLiteral("D65"));
}

void frmMain::FillStartEquations() { fill(cboShow, startEquationList(), state_); }
void frmMain::FillColorEquations() { fill(cboColor, colorEquationList(), state_); }
void frmMain::FillWhiteEquations() { fill(cboWhite, whiteEquationList(), state_); }
void frmMain::FillDifferenceEquations() { fill(cboDifference, differenceEquationList(), state_); }

// A new illuminant changes what every list offers; the end equation then follows the list on
// the tab being shown.
void frmMain::cboIlluminant_Click() {
    state_.IlluminantIndex = illuminantForText(listKey(cboIlluminant));
    FillStartEquations();
    FillWhiteEquations();
    FillColorEquations();
    followTheTabShown();
    showReferenceWhites();
}

// The tool tips of the illuminant list and of "Self Luminous" show the white that the
// conversions measure against, in the regional number format, for checking against an
// instrument's.
void frmMain::showReferenceWhites() {
    const ObserverIndex observer =
        state_.ObserverIndex != 0 ? state_.ObserverIndex : (opt10Deg->isChecked() ? 2 : 1);
    const auto whiteText = [&](IlluminantIndex illuminant, const QString& name) {
        float Xn = 0, Yn = 0, Zn = 0, xn = 0, yn = 0;
        calculator_.ReferenceWhite(observer, illuminant, Xn, Yn, Zn, xn, yn);
        const auto number = [&](float value, const char* pattern) {
            return QString::fromStdString(
                number_text::formatByPattern(value, pattern, regional_.decimalSeparator()));
        };
        return QStringLiteral("%1, %2\nXn %3  Yn %4  Zn %5\nxn %6  yn %7")
            .arg(name, QString::fromUtf8(observer == 2 ? "10°" : "2°"), number(Xn, "###0.00"),
                 number(Yn, "###0.00"), number(Zn, "###0.00"), number(xn, "###0.0000"),
                 number(yn, "###0.0000"));
    };
    cboIlluminant->setToolTip(
        whiteText(illuminantForText(listKey(cboIlluminant)), cboIlluminant->currentText()));
    optSelfEmitter->setToolTip(whiteText(0, QStringLiteral("Equal-energy white")));
}

void frmMain::cboShow_Click() {
    const StartEquation& start = startEquationForText(listKey(cboShow));
    state_.StartEquationCode = start.code;
    Label1->setCaption(listText(start.labels[0]));
    Label2->setCaption(listText(start.labels[1]));
    Label3->setCaption(listText(start.labels[2]));
}

void frmMain::cboColor_Click() { state_.EndEquationCode = colorCodeForText(listKey(cboColor)); }
void frmMain::cboWhite_Click() { state_.EndEquationCode = whiteCodeForText(listKey(cboWhite)); }

void frmMain::cboDifference_Click() {
    state_.EndEquationCode = differenceCodeForText(listKey(cboDifference));
    differenceChosen();
}

void frmMain::opt2Deg_Click() { observerChosen(1); }
void frmMain::opt10Deg_Click() { observerChosen(2); }

// Only the Ganz-Griesser entries depend on the observer, and neither the colour list nor the
// difference list has one, so they keep their selections; under "Self Luminous" the colour
// temperature does too, and its entries come and go in place.
void frmMain::observerChosen(std::int16_t observer) {
    state_.ObserverIndex = observer;
    FillStartEquations();
    FillWhiteEquations();
    if (SSTab1->currentIndex() != kWhiteTab) followTheTabShown();
    // A light source's colour temperature is the 2° observer's alone.
    if (state_.IlluminantIndex == 0) offerSelfLuminousEntries();
    showReferenceWhites();
}

// A light source is measured against the equal-energy white. The lists keep their entries, so
// that the choices are still there when the user goes back to a reflecting sample, all but
// those that white cannot give a value for.
void frmMain::optSelfEmitter_Click() {
    cboIlluminant->hide();
    state_.IlluminantIndex = 0;
    offerSelfLuminousEntries();
}

// A new selection has run its list's Click, which sets the end equation whatever tab is shown;
// the tab shown then sets it again.
void frmMain::offerSelfLuminousEntries() {
    const ObserverIndex observer = state_.ObserverIndex;
    bool reselected = offerForSelfLuminous(cboShow, startEquationList(), observer);
    reselected |= offerForSelfLuminous(cboColor, colorEquationList(), observer);
    reselected |= offerForSelfLuminous(cboWhite, whiteEquationList(), observer);
    reselected |= offerForSelfLuminous(cboDifference, differenceEquationList(), observer);
    if (reselected) followTheTabShown();
}

void frmMain::OptReflectance_Click() {
    cboIlluminant->show();
    cboIlluminant_Click();
}

void frmMain::SSTab1_Click(std::int16_t PreviousTab) {
    if (SSTab1->currentIndex() != PreviousTab) followTheTabShown();
}

// The end equation is the entry of the list on the tab being shown.
void frmMain::followTheTabShown() {
    if (SSTab1->currentIndex() == kColorTab)
        cboColor_Click();
    else if (SSTab1->currentIndex() == kDifferenceTab)
        cboDifference_Click();
    else
        cboWhite_Click();
}

}  // namespace tintovar
