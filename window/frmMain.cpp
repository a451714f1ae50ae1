#include "window/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "window/caption_label.h"
#include "window/colour_swatch.h"
#include "window/drop_down_list.h"
#include "window/fitted_text.h"
#include "window/input_field.h"
#include "window/option_button.h"
#include "window/picture_box.h"
#include "window/pictures.h"
#include "window/result_box.h"
#include "window/tab_control.h"

namespace tintovar {

namespace {

// Places and sizes in pixels at 96 dots per inch, relative to the parent's top-left corner.
constexpr QSize kWindowSize{607, 625};
constexpr int kFontPoints = 8;  // the places are measured for the classic 8-point dialog font
constexpr int kListHeight = 21;
constexpr int kFirstValueRow = 240, kValueRowStep = 40;
constexpr int kCaptionGap = 3;  // between a value's caption and its field

template <class Control>
Control* named(Control* control, const char* name, QRect place) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

QGroupBox* frame(QWidget* parent, const char* name, QRect place) {
    return named(new QGroupBox(parent), name, place);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect place) {
    return named(new QPushButton(QString::fromUtf8(caption), parent), name, place);
}

OptionButton* option(QWidget* parent, const char* name, const char* caption, QRect place) {
    return named(new OptionButton(QString::fromUtf8(caption), parent), name, place);
}

CaptionLabel* valueLabel(QWidget* parent, const char* name, int row) {
    const QRect place{136, kFirstValueRow + row * kValueRowStep, 89, 17};
    auto* label = named(new CaptionLabel(parent, place, kCaptionGap), name, place);
    label->setCaption(QLatin1String(name));
    return label;
}

InputField* valueField(QWidget* parent, const char* name, int row) {
    auto* field =
        named(new InputField(parent), name, {224, kFirstValueRow + row * kValueRowStep, 57, 19});
    field->setText(QStringLiteral("10"));
    field->setAlignment(Qt::AlignRight);
    return field;
}

}  // namespace

frmMain::frmMain(Services services, QWidget* parent)
    : QWidget(parent),
      messages_(services.messages),
      log_(services.messages, services.logDirectory, services.spareLogDirectory),
      settingsFile_(services.settingsFile),
      regional_(platform::RegionalText::ofUser()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tintovar"));
    pictures::setProgramIconOncePainted(this);
    setFixedSize(kWindowSize);
    QFont dialogFont = font();
    dialogFont.setPointSize(kFontPoints);
    setFont(dialogFont);

    createBanner();
    createStartSide();
    createEndSide();
    createFooter();
    connectHandlers();
    connectColourViews();
    createSpectrumButton();
    placeOnScreen();
    Form_Load();
    // The first value is where a user starts typing; its text is selected, so typing replaces it.
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
    restoreDiagram();
}

void frmMain::createBanner() {
    Picture1 = named(new PictureBox(pictures::kBanner, this), "Picture1", {8, 8, 593, 129});
}

void frmMain::createStartSide() {
    farStart = frame(this, "farStart", {24, 144, 305, 401});

    fraSource = frame(farStart, "fraSource", {16, 16, 273, 57});
    optSelfEmitter = option(fraSource, "optSelfEmitter", "Self Luminous", {16, 16, 113, 25});
    OptReflectance = option(fraSource, "OptReflectance", "Reflectance", {152, 16, 113, 25});
    OptReflectance->setChecked(true);

    fraReflectance = frame(farStart, "fraReflectance", {16, 80, 273, 57});
    opt2Deg = option(fraReflectance, "opt2Deg", "2°", {16, 24, 41, 17});
    opt10Deg = option(fraReflectance, "opt10Deg", "10°", {88, 24, 49, 17});
    opt2Deg->setChecked(true);
    cboIlluminant =
        named(new DropDownList(fraReflectance), "cboIlluminant", {168, 24, 97, kListHeight});

    cboShow = named(new DropDownList(farStart), "cboShow", {24, 176, 257, kListHeight});
    Label1 = valueLabel(farStart, "Label1", 0);
    Text1 = valueField(farStart, "Text1", 0);
    Label2 = valueLabel(farStart, "Label2", 1);
    Text2 = valueField(farStart, "Text2", 1);
    Label3 = valueLabel(farStart, "Label3", 2);
    Text3 = valueField(farStart, "Text3", 2);
}

void frmMain::createEndSide() {
    farEnd = frame(this, "farEnd", {336, 144, 249, 401});

    SSTab1 = named(new TabControl(farEnd), "SSTab1", {8, 24, 225, 97});
    cboColor = new DropDownList(SSTab1->addPage(QStringLiteral("C&olor")));
    cboColor->setObjectName(QStringLiteral("cboColor"));
    SSTab1->place(cboColor, {16, 48, 193, kListHeight});
    cboWhite = new DropDownList(SSTab1->addPage(QStringLiteral("W&hiteness")));
    cboWhite->setObjectName(QStringLiteral("cboWhite"));
    SSTab1->place(cboWhite, {16, 48, 193, kListHeight});
    createDifferencePage(SSTab1->addPage(QStringLiteral("&Difference")));
    SSTab1->setCurrentIndex(1);

    cmdClear = button(farEnd, "cmdClear", "C&lear", {24, 136, 89, 33});
    cmdConvert = button(farEnd, "cmdConvert", "&Convert", {136, 136, 89, 33});
    txtResult = named(new ResultBox(farEnd), "txtResult", {16, 216, 217, 161});
    picSwatch = named(new ColourSwatch(farEnd), "picSwatch", {24, 178, 201, 30});
}

// The formula and its factors beside the Standard button, the tolerance below, and the standard's
// L*a*b* at the foot of the page.
void frmMain::createDifferencePage(QWidget* page) {
    cboDifference = new DropDownList(page);
    cboDifference->setObjectName(QStringLiteral("cboDifference"));
    SSTab1->place(cboDifference, {8, 28, 101, kListHeight});
    txtFactors = new QLineEdit(page);
    txtFactors->setObjectName(QStringLiteral("txtFactors"));
    txtFactors->setToolTip(QStringLiteral("kL:kC:kH, or l:c for CMC"));
    SSTab1->place(txtFactors, {112, 29, 45, 19});
    cmdStandard = new QPushButton(QStringLiteral("S&tandard"), page);
    cmdStandard->setObjectName(QStringLiteral("cmdStandard"));
    SSTab1->place(cmdStandard, {160, 27, 57, 23});
    lblTolerance = new QLabel(QStringLiteral("Tole&rance:"), page);
    lblTolerance->setObjectName(QStringLiteral("lblTolerance"));
    SSTab1->place(lblTolerance, {8, 52, 57, 19});
    txtTolerance = new QLineEdit(page);
    txtTolerance->setObjectName(QStringLiteral("txtTolerance"));
    txtTolerance->setToolTip(QStringLiteral("Largest difference that passes; empty: no verdict"));
    SSTab1->place(txtTolerance, {66, 52, 45, 19});
    lblTolerance->setBuddy(txtTolerance);
    // The factors' caption under their field, where the row of the tolerance has room.
    lblFactors = new QLabel(QStringLiteral("&Factors"), page);
    lblFactors->setObjectName(QStringLiteral("lblFactors"));
    lblFactors->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    SSTab1->place(lblFactors, {112, 52, 45, 19});
    lblFactors->setBuddy(txtFactors);
    lblStandard = new QLabel(page);
    lblStandard->setObjectName(QStringLiteral("lblStandard"));
    SSTab1->place(lblStandard, {8, 74, 209, 17});
}

void frmMain::createFooter() {
    Image1 = named(new PictureBox(pictures::kLogo, this), "Image1", {16, 552, 205, 56});
    Image1->setToolTip(QStringLiteral("Click for Info"));
    pictures::setInfoPointerOncePainted(Image1);
    Image1->setAccessibleName(QStringLiteral("About Tintovar"));
    Image1->takeFocusByTab();  // Enter or Space on it opens the About window, as a click does

    cmdDiagram = button(this, "cmdDiagram", "Dia&gram", {408, 560, 81, 33});
    cmdClose = button(this, "cmdClose", "Clo&se", {504, 560, 81, 33});
    lblNotice = named(new QLabel(this), "lblNotice", {440, 600, 153, 17});
    lblNotice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFittedText(lblNotice, QStringLiteral("© 2026 Tintovar contributors"));
}

void frmMain::connectHandlers() {
    connect(cboIlluminant, &DropDownList::Click, this, &frmMain::cboIlluminant_Click);
    connect(cboShow, &DropDownList::Click, this, &frmMain::cboShow_Click);
    connect(cboColor, &DropDownList::Click, this, &frmMain::cboColor_Click);
    connect(cboWhite, &DropDownList::Click, this, &frmMain::cboWhite_Click);
    connect(cboDifference, &DropDownList::Click, this, &frmMain::cboDifference_Click);
    connect(cmdStandard, &QPushButton::clicked, this, &frmMain::cmdStandard_Click);
    connect(opt2Deg, &OptionButton::Click, this, &frmMain::opt2Deg_Click);
    connect(opt10Deg, &OptionButton::Click, this, &frmMain::opt10Deg_Click);
    connect(optSelfEmitter, &OptionButton::Click, this, &frmMain::optSelfEmitter_Click);
    connect(OptReflectance, &OptionButton::Click, this, &frmMain::OptReflectance_Click);
    connect(SSTab1, &TabControl::Click, this, &frmMain::SSTab1_Click);

    connect(Text1, &InputField::LostFocus, this, &frmMain::Text1_LostFocus);
    connect(Text2, &InputField::LostFocus, this, &frmMain::Text2_LostFocus);
    connect(Text3, &InputField::LostFocus, this, &frmMain::Text3_LostFocus);
    // Enter in a value field presses Convert.
    for (InputField* field : {Text1, Text2, Text3})
        connect(field, &QLineEdit::returnPressed, cmdConvert, &QPushButton::click);

    connect(txtResult, &ResultBox::SaveReportAs, this, &frmMain::txtResult_SaveReportAs);
    connect(txtResult, &ResultBox::SaveReportAsPdf, this, &frmMain::txtResult_SaveReportAsPdf);
    connect(txtResult, &ResultBox::PrintReport, this, &frmMain::txtResult_PrintReport);
    auto* print = new QAction(QStringLiteral("Print…"), this);
    print->setObjectName(QStringLiteral("actPrint"));
    print->setShortcut(QKeySequence::Print);
    addAction(print);
    connect(print, &QAction::triggered, this, &frmMain::txtResult_PrintReport);
    connect(cmdClear, &QPushButton::clicked, this, &frmMain::cmdClear_Click);
    connect(cmdConvert, &QPushButton::clicked, this, &frmMain::cmdConvert_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmMain::cmdClose_Click);
    connect(Image1, &PictureBox::Click, this, &frmMain::Image1_Click);
}

void frmMain::placeOnScreen() {
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

// Start-up, before the window is first shown; the calculator has filled its reference tables
// already, as it was created with the window. No step raises an error: a stored choice that
// cannot be applied ends the restore at its key, silently.
void frmMain::Form_Load() {
    FillIlluminants();
    FillStartEquations();
    FillColorEquations();
    FillWhiteEquations();
    FillDifferenceEquations();
    showStandard();
    LoadSettings();
    SettleRestoredChoices();
}

// The restore selects the stored illuminant even while "Self Luminous" hides the list, a restore
// that stopped early has set no observer, and one that stopped at the whiteness entry leaves the
// end equation of the colour list while the whiteness tab is shown. The conversions need the
// self-luminous white whenever that button is on, an observer the calculator knows, and the end
// equation that the tab shows.
void frmMain::SettleRestoredChoices() {
    if (state_.ObserverIndex == 0) state_.ObserverIndex = opt10Deg->isChecked() ? 2 : 1;
    if (optSelfEmitter->isChecked()) {
        cboIlluminant->hide();
        state_.IlluminantIndex = 0;
        offerSelfLuminousEntries();
    }
    followTheTabShown();
}

// Shut-down, when the window closes (after the Close question or through the title bar); the
// calculator goes with the window. The window unloads once: a close request that reaches it
// after it has closed saves nothing.
void frmMain::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    SaveSettings();
}

// The shown window asks for the keyboard focus itself. Without a window manager no one gives it:
// keys then reach the window under the pointer while the toolkit counts it as inactive, and a Tab
// moves the focus without the focus events that select a field's text and apply its rule.
void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
}

// A window manager gives the focus back to the main window when a modal window of the program
// closes (the About window, a message box, a file dialog); without one the focus goes to no
// window, and the main window, still under the pointer, gets keys while inactive. So the main
// window takes the focus back itself once no modal window blocks it.
bool frmMain::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowUnblocked && isVisible()) activateWindow();
    return handled;
}

void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

}  // namespace tintovar
