// The report of the result box's lines as pages: saved as a PDF document, or printed.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "drawing/display_colour.h"
#include "drawing/report_painter.h"
#include "window/drop_down_list.h"
#include "window/frmMain.h"

namespace tintovar {

namespace {

// Turns the kept result rows into report pages, written to a PDF file or painted on a printer.
// Both routes wrap the rows in a BoxLines, which hands them over one at a time, and let
// reportRequest gather the heading, counts and columns around it from the window's current state.
// The request only points at the BoxLines, which in turn refers to the window's rows and
// calculator, so these have to stay alive until painting ends.
const QString kSaveTitle = QStringLiteral("Save Report as PDF");

std::string utf8(const QString& text) { return text.toStdString(); }

// The lines of the box in order, each with the conditions it was computed under; the result as
// its line, with a point as the decimal separator as the CSV report writes it.
class BoxLines : public drawing::ReportSamples {
public:
    BoxLines(const clsConvCalculator& calc, const std::vector<ReportRow>& rows)
        : calc_(calc), rows_(rows) {}

    std::uint64_t count() const override { return rows_.size(); }
    // Rewinds to the first row, so that the same object can be read through more than once.
    void start() override { next_ = 0; }
    bool next(drawing::ReportSample& sample) override {
        if (next_ >= rows_.size()) return false;
        const ReportRow& row = rows_[next_++];
        std::string result;
        appendResultLine(row.result, '.', result);
        // The result line is tab-separated, but here it fills a single cell, so each tab becomes a
        // space.
        for (char& ch : result)
            if (ch == '\t') ch = ' ';
        const QString conditions = row.observer + u' ' + row.illuminant + u' ' + row.start + u' ' +
                                   row.values[0] + u' ' + row.values[1] + u' ' + row.values[2];
        // The four cells follow the order of the columns set in reportRequest; a change to one
        // needs the same change in the other.
        sample.cells = {utf8(conditions), utf8(row.end), result,
                        row.result.verdict == Verdict::Pass   ? "Pass"
                        : row.result.verdict == Verdict::Fail ? "Fail"
                                                              : ""};
        sample.fate = row.result.verdict == Verdict::Pass   ? drawing::Fate::Pass
                      : row.result.verdict == Verdict::Fail ? drawing::Fate::Fail
                                                            : drawing::Fate::Unjudged;
        sample.coloured = true;
        sample.colour = drawing::displayColour(row.observerIndex, row.illuminantIndex, row.xyz.X,
                                               row.xyz.Y, row.xyz.Z);
        // The caller's sample may still hold the previous line's difference, which would otherwise
        // be charted again for a line that has none or whose CIELAB fails.
        sample.difference.reset();
        if (row.difference) {
            const DifferenceStandard& standard = row.difference->standard;
            sample.standardColour =
                drawing::displayColour(standard.observer, standard.illuminant, standard.xyz.X,
                                       standard.xyz.Y, standard.xyz.Z);
            try {
                // The row's X, Y, Z are put through takeStandard under the standard's observer and
                // illuminant, so that both Lab values rest on the same conditions.
                const LabColour lab =
                    takeStandard(calc_, standard.observer, standard.illuminant, row.xyz).lab;
                // Sample minus standard: an L of 52 against a standard of 50 gives +2.
                sample.difference = drawing::LabValues{
                    lab.L - standard.lab.L, lab.a - standard.lab.a, lab.b - standard.lab.b};
            } catch (const CalcError&) {
                // A line of Hunter ΔE may be computed where CIELAB is not: no point to chart.
            }
        }
        return true;
    }

private:
    const clsConvCalculator& calc_;
    const std::vector<ReportRow>& rows_;
    std::size_t next_ = 0;
};

}  // namespace

// The difference tab's settings while it holds a standard: each line's own conditions are in
// its row.
drawing::ReportRequest frmMain::reportRequest(drawing::ReportSamples& samples) const {
    drawing::ReportRequest request;
    request.title = drawing::kReportTitle;
    request.conditions.push_back({"Lines", std::to_string(report_.size())});
    if (standard_) {
        request.conditions.push_back({"Formula", utf8(cboDifference->currentText())});
        // The factors are listed only while their field is enabled.
        if (txtFactors->isEnabled())
            request.conditions.push_back({"Factors", utf8(txtFactors->text())});
        const QString tolerance = txtTolerance->text().trimmed();
        request.conditions.push_back({"Tolerance", tolerance.isEmpty() ? "none" : utf8(tolerance)});
        drawing::ReportStandard standard;
        for (LabelledValue& value : standardValues(*standard_))
            standard.values.push_back({std::string(value.label), std::move(value.text)});
        standard.colour =
            drawing::displayColour(standard_->observer, standard_->illuminant, standard_->xyz.X,
                                   standard_->xyz.Y, standard_->xyz.Z);
        request.standard = standard;
    }
    std::uint64_t passed = 0, failed = 0;
    for (const ReportRow& row : report_) {
        // A verdict adds 0 or 1. A row that is neither Pass nor Fail counts in neither, so the two
        // may sum to less than the number of lines: Pass, Fail and an unjudged row give 1 and 1 of
        // 3.
        passed += row.result.verdict == Verdict::Pass;
        failed += row.result.verdict == Verdict::Fail;
        // The charts of the differences, with the latest tolerance as their circle.
        if (row.difference) {
            request.compared = true;
            bool read = false;
            const float tolerance = row.difference->tolerance.toFloat(&read);
            // Later rows overwrite earlier ones, but text that is no number is passed over: "1.5",
            // "2" and then an empty tolerance leave 2.
            if (read) request.tolerance = tolerance;
        }
    }
    request.summary = {{"Summary", "lines"},
                       {"lines", std::to_string(report_.size())},
                       {"Pass", std::to_string(passed)},
                       {"Fail", std::to_string(failed)}};
    request.columns = {{"Conditions", 2.2, false},
                       {"End equation", 1.3, false},
                       {"Result", 5.6, false},
                       {"verdict", 0.8, false}};
    // Only the address is kept, so the caller's samples must outlive the request.
    request.samples = &samples;
    return request;
}

bool frmMain::saveReportAsPdf(const QString& path) {
    BoxLines lines(calculator_, report_);
    const drawing::ReportRequest request = reportRequest(lines);
    // The callback captures the request by reference, and through it the lines, so it has to run
    // before this method returns.
    return saveReportFile(path, kSaveTitle,
                          [&](QIODevice& file) { return drawing::writeReportPdf(file, request); });
}

// Letter on a printer set up for it, A4 on any other.
bool frmMain::printReport(QPrinter& printer) {
    BoxLines lines(calculator_, report_);
    drawing::ReportRequest request = reportRequest(lines);
    request.pageSize = printer.pageLayout().pageSize().id() == QPageSize::Letter
                           ? drawing::PageSize::Letter
                           : drawing::PageSize::A4;
    // Makes the painter's origin the corner of the paper instead of the printable area; it must be
    // set before painting begins.
    printer.setFullPage(true);
    return drawing::paintReport(printer, request);
}

void frmMain::txtResult_SaveReportAsPdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, kSaveTitle, QStringLiteral("Report.pdf"),
                                     QStringLiteral("PDF files (*.pdf);;All files (*)"));
    // An empty path means that the user cancelled.
    if (!path.isEmpty()) saveReportAsPdf(path);
}

void frmMain::txtResult_PrintReport() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // The dialog has stored the user's choices in the printer by the time printReport reads its
    // page size. Cancelling skips the printing and the message alike.
    if (dialog.exec() == QDialog::Accepted && !printReport(printer))
        messages_.show(QStringLiteral("The report could not be printed."), platform::kWarningOk,
                       QStringLiteral("Print"));
}

}  // namespace tintovar
