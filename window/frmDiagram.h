// frmDiagram: the chromaticity diagram beside the main window.
//
// Not modal and resizable; it shows the samples converted in the main window since the last
// Clear, for the observer and illuminant chosen there, on the x, y or the u′, v′ chart (or, with
// a standard on the difference tab, in the a*, b* plane around it), and
// saves what it shows as a PNG or SVG picture. The main window opens it with "Dia&gram" and
// closes it when it closes itself; its place, its chart and whether it was open are kept in the
// settings store, group "Diagram".
#pragma once

#include <QWidget>

#include "errorlog/modErrorLog.h"
#include "platform/message_service.h"
#include "window/diagram_samples.h"
#include "window/diagram_view.h"

class QComboBox;
class QPushButton;
class QSettings;

namespace tintovar {

struct WindowState;

class frmDiagram : public QWidget {
    Q_OBJECT

public:
    frmDiagram(const WindowState& state, const DiagramSamples& samples,
               const clsConvCalculator& calc, std::function<DifferenceInputs()> difference,
               char decimalSeparator, platform::MessageService& messages, const modErrorLog& log,
               QWidget* parent);

    // Repaints when the observer, the illuminant or the samples have changed.
    void refresh();

    // Writes the picture shown, PNG or SVG by the name's ending, as whole_file.h writes a file:
    // whole or not at all, in the place of a regular file only; a failure is shown in a message
    // box.
    bool savePicture(const QString& path);

    // Whether the diagram was open when the main window last closed, and its place then, in the
    // settings group kSettingsGroup.
    static inline const QString kSettingsGroup = QStringLiteral("Diagram");
    static bool wasOpen(const QString& settingsFile);
    // Beside `main` on its screen, at the stored place and size where they fit there clear of
    // `main` (window_place.h).
    void restorePlace(const QWidget& main, const QString& settingsFile);
    void saveState(QSettings& group, bool open) const;
    static void rememberClosed(QSettings& group);  // when it was not opened at all

    DiagramView* view() const { return picDiagram; }

private:
    void cboChart_Click();
    void cmdSavePicture_Click();

    platform::MessageService& messages_;
    QComboBox* cboChart = nullptr;
    QPushButton* cmdSavePicture = nullptr;
    DiagramView* picDiagram = nullptr;
};

}  // namespace tintovar
