// frmMain: the program's working window.
//
// On the left the user describes the colour (reflecting sample or light source, observer,
// illuminant, start equation, three values); on the right the end equation on the tabs "C&olor",
// "W&hiteness" and "&Difference", and Convert, which appends one line to the result box. The
// difference tab compares the colour with a standard taken from the fields before.
//
// Four 16-bit fields carry the choices to the conversion stages; only the handlers write them.
// Handlers nest as the controls report: every fill of an equation list selects its first entry
// and so runs that list's selection handler, the illuminant handler runs all three fills, and the
// tab handler receives the tab that was current before.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

class QIODevice;
class QPrinter;

#include "calculator/clsConvCalculator.h"
#include "calculator/spectral_weights.h"
#include "conversion/difference.h"
#include "conversion/equations.h"
#include "drawing/report_request.h"
#include "errorlog/modErrorLog.h"
#include "platform/message_service.h"
#include "platform/regional_text.h"
#include "window/diagram_samples.h"
#include "window/report_csv.h"
#include "window/settings_file.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

namespace tintovar {

namespace spectra {
struct SpectrumFile;
}
struct Outcome;

class CaptionLabel;
class ColourSwatch;
class DropDownList;
class InputField;
class OptionButton;
class PictureBox;
class ResultBox;
class TabControl;
class frmDiagram;
struct DifferenceInputs;
struct Tristimulus;

struct WindowState {
    std::int16_t ObserverIndex = 0;    // 1 = 2°, 2 = 10°
    std::int16_t IlluminantIndex = 0;  // 0 = self-luminous, 1 to 13 the illuminant list
    EquationCode StartEquationCode = 0;
    EquationCode EndEquationCode = 0;
};

class frmMain : public QWidget {
    Q_OBJECT

public:
    // What the window reaches outside itself: the message boxes, the directories of the error
    // log (the program's own, and the user's state folder where that cannot be written) and the
    // settings file, unless a test gives others.
    struct Services {
        platform::MessageService& messages;
        QString logDirectory = modErrorLog::programDirectory();
        QString spareLogDirectory = modErrorLog::stateDirectory();
        QString settingsFile = settings_file::userPath();
    };

    explicit frmMain(Services services, QWidget* parent = nullptr);

    const WindowState& state() const { return state_; }

    // The diagram window, once it has been opened.
    frmDiagram* diagram() const { return diagram_; }

    // Writes the report, one CSV row per line of the result box (window/report_csv.h), to the
    // path; false, after a message box that says why, when it cannot.
    bool saveReportAs(const QString& path);

    // The same lines as a printed report (drawing/report_painter.h): with their conditions, and
    // the difference tab's standard, formula, factors and tolerance while it holds a standard.
    // Saved as a PDF/A document in the same way as the CSV, or printed on the printer as set up.
    bool saveReportAsPdf(const QString& path);
    bool printReport(QPrinter& printer);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window (frmMain.cpp).
    void createBanner();
    void createStartSide();
    void createEndSide();
    void createDifferencePage(QWidget* page);
    void createFooter();
    void connectHandlers();
    void placeOnScreen();

    // Start-up and shut-down.
    void Form_Load();
    void SettleRestoredChoices();
    void Form_Unload();

    // The lists (frmMain_lists.cpp).
    void FillIlluminants();
    void FillStartEquations();
    void FillColorEquations();
    void FillWhiteEquations();
    void FillDifferenceEquations();
    void cboIlluminant_Click();
    void cboShow_Click();
    void cboColor_Click();
    void cboWhite_Click();
    void cboDifference_Click();
    void opt2Deg_Click();
    void opt10Deg_Click();
    void observerChosen(std::int16_t observer);
    void optSelfEmitter_Click();
    void offerSelfLuminousEntries();
    void OptReflectance_Click();
    void SSTab1_Click(std::int16_t PreviousTab);
    void followTheTabShown();
    void showReferenceWhites();

    // The input fields and buttons (frmMain_fields.cpp). A field selects its whole text itself
    // when it gains the focus.
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void applyFieldRules();
    bool isPositiveNumber(const QString& text) const;
    void cmdClear_Click();
    void cmdClose_Click();
    void Image1_Click();

    // One conversion (frmMain_conversion.cpp).
    void cmdConvert_Click();
    void ConvertValues(float& first, float& second, float& third);
    void Convert(const Outcome& outcome);
    void showInputError();
    bool readFields(float (&values)[3]);

    // The difference tab (frmMain_difference.cpp): the standard, taken from the fields after
    // their rules, and the settings a sample is compared with.
    void cmdStandard_Click();
    bool differenceReady();
    bool adaptStandardAsked();
    void showStandard();
    void differenceChosen();
    DifferenceConditions differenceConditions() const;

    // The difference tab's keys of the settings, after the others (frmMain_settings.cpp).
    void LoadDifferenceSettings(const QString& formula, const QString& factors,
                                const QString& tolerance, const QString& standard);
    void restoreStandard(const QString& stored);
    QString storedText(const QString& typed) const;

    // The report beside the result box (frmMain_report.cpp).
    void keepConditions(const ResultLine& result, const Tristimulus& xyz);
    QString textWithPoint(const QString& typed) const;
    void txtResult_SaveReportAs();
    bool saveReportFile(const QString& path, const QString& title,
                        const std::function<bool(QIODevice&)>& write);
    void txtResult_SaveReportAsPdf();
    void txtResult_PrintReport();
    drawing::ReportRequest reportRequest(drawing::ReportSamples& samples) const;

    // A measured spectrum read into the fields (frmMain_spectrum.cpp).
    void createSpectrumButton();
    void cmdSpectrum_Click();
    QString chooseSpectrumFile();
    std::optional<spectra::SpectrumFile> readSpectrum(const QString& path);
    void showTristimulus(const Tristimulus& xyz, const SpectrumSource& source);
    std::optional<SpectrumSource> spectrumOfFields() const;

    // The user's choices between runs (frmMain_settings.cpp).
    void LoadSettings();
    void SaveSettings();

    // The swatch and the diagram of the samples (frmMain_diagram.cpp).
    void connectColourViews();
    void sampleConverted(const Tristimulus& xyz);
    std::optional<WavelengthNote> wavelengthNote(const Tristimulus& xyz) const;
    void samplesCleared();
    void cmdDiagram_Click();
    void refreshDiagram();
    void restoreDiagram();
    void openDiagram(bool activate);
    void closeDiagram(QSettings* group);
    DifferenceInputs differenceInputs() const;

    platform::MessageService& messages_;
    const modErrorLog log_;
    const QString settingsFile_;
    const platform::RegionalText regional_;
    const clsConvCalculator calculator_;
    WindowState state_;
    std::vector<ReportRow> report_;  // the conditions of each line of the result box
    bool unloaded_ = false;
    std::optional<DifferenceStandard> standard_;
    unsigned samplesBeforeStandard_ = 0;  // of samples_, when the standard was taken
    DifferenceSettings difference_;       // for the conversion under way on the difference tab
    DiagramSamples samples_;
    frmDiagram* diagram_ = nullptr;
    QString spectrumFolder_;                      // where the last spectrum file was read
    Bandpass spectrumBandpass_ = Bandpass::None;  // as the file dialog's check box was left
    // The spectrum read into the fields last: where it came from, the texts written and the
    // observer and white it was weighted for.
    struct SpectrumFill {
        SpectrumSource source;
        QString texts[3];
        ObserverIndex observer = 0;
        IlluminantIndex illuminant = 0;
    };
    std::optional<SpectrumFill> spectrumFill_;

    PictureBox* Picture1 = nullptr;
    QGroupBox* farStart = nullptr;
    QGroupBox* fraSource = nullptr;
    OptionButton* optSelfEmitter = nullptr;
    OptionButton* OptReflectance = nullptr;
    QGroupBox* fraReflectance = nullptr;
    OptionButton* opt2Deg = nullptr;
    OptionButton* opt10Deg = nullptr;
    DropDownList* cboIlluminant = nullptr;
    DropDownList* cboShow = nullptr;
    CaptionLabel* Label1 = nullptr;
    CaptionLabel* Label2 = nullptr;
    CaptionLabel* Label3 = nullptr;
    InputField* Text1 = nullptr;
    InputField* Text2 = nullptr;
    InputField* Text3 = nullptr;
    QGroupBox* farEnd = nullptr;
    TabControl* SSTab1 = nullptr;
    DropDownList* cboColor = nullptr;
    DropDownList* cboWhite = nullptr;
    DropDownList* cboDifference = nullptr;
    QLineEdit* txtFactors = nullptr;
    QLabel* lblFactors = nullptr;
    QPushButton* cmdStandard = nullptr;
    QLabel* lblTolerance = nullptr;
    QLineEdit* txtTolerance = nullptr;
    QLabel* lblStandard = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdConvert = nullptr;
    ResultBox* txtResult = nullptr;
    ColourSwatch* picSwatch = nullptr;
    PictureBox* Image1 = nullptr;
    QPushButton* cmdDiagram = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblNotice = nullptr;
    QPushButton* cmdSpectrum = nullptr;
};

}  // namespace tintovar
