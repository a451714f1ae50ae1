// The report kept beside the result box, and its saving as CSV.
#include <QDir>
#include <QFileDialog>

#include "conversion/number_text.h"
#include "window/drop_down_list.h"
#include "window/frmMain.h"
#include "window/input_field.h"
#include "window/option_button.h"
#include "window/tab_control.h"
#include "window/whole_file.h"

namespace tintovar {

namespace {

constexpr int kColorTab = 0;
constexpr int kWhiteTab = 1;

}  // namespace

// A value as typed, with its digit grouping taken out and a point for the decimal separator, so
// that any reader of the file takes it; the field rules have made sure it is a number.
QString frmMain::textWithPoint(const QString& typed) const {
    std::string text = typed.trimmed().toStdString();
    if (auto plain = number_text::withoutGrouping(text, regional_.grouping())) text = *plain;
    for (char& ch : text)
        if (ch == regional_.decimalSeparator()) ch = '.';
    return QString::fromStdString(text);
}

// The conditions of the line just appended: what the lists and fields showed when it was
// computed.
void frmMain::keepConditions(const ResultLine& result) {
    ReportRow row;
    row.observer = (state_.ObserverIndex == 2 ? opt10Deg : opt2Deg)->text();
    row.illuminant =
        state_.IlluminantIndex == 0 ? optSelfEmitter->text() : cboIlluminant->currentText();
    row.start = cboShow->currentText();
    row.values[0] = textWithPoint(Text1->text());
    row.values[1] = textWithPoint(Text2->text());
    row.values[2] = textWithPoint(Text3->text());
    const int tab = SSTab1->currentIndex();
    row.end = (tab == kColorTab   ? cboColor
               : tab == kWhiteTab ? cboWhite
                                  : cboDifference)
                  ->currentText();
    row.result = result;
    if (isDifference(state_.EndEquationCode)) row.difference = differenceConditions();
    row.spectrum = spectrumOfFields();
    report_.push_back(std::move(row));
}

void frmMain::txtResult_SaveReportAs() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Report As"), QStringLiteral("Report.csv"),
        QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty()) saveReportAs(path);
}

// A failure leaves any earlier file at the path as it was, and the result box as it is; only a
// regular file is replaced (whole_file.h).
bool frmMain::saveReportAs(const QString& path) {
    const QByteArray csv = reportCsv(report_);
    const std::optional<QString> failure =
        whole_file::save(path, [&](QIODevice& file) { return file.write(csv) == csv.size(); });
    if (failure)
        messages_.show(QStringLiteral("The report could not be saved as %1.\r\n%2")
                           .arg(QDir::toNativeSeparators(path), *failure),
                       platform::kWarningOk, QStringLiteral("Save Report As"));
    return !failure;
}

}  // namespace tintovar
