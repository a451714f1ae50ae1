#include "window/report_csv.h"

#include <algorithm>
#include <string>

#include <QStringList>

#include "conversion/number_text.h"

namespace tintovar {

namespace {

const QStringList kHeader{"Observer", "Illuminant",    "Start Equation", "Value 1",
                          "Value 2",  "Value 3",       "End Equation",   "Result 1 Name",
                          "Result 1", "Result 2 Name", "Result 2",       "Result 3 Name",
                          "Result 3"};

const QStringList kDifferenceHeader{"Standard X",  "Standard Y",  "Standard Z", "Standard L*",
                                    "Standard a*", "Standard b*", "Factors",    "Tolerance"};
const QStringList kSpectrumHeader{"Spectrum File", "Spectrum Sample"};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int kStandardLabDecimals = 2;  // as the difference tab shows the standard

QString field(QString text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    return u'"' + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
}

// Spreadsheets run a cell that begins with one of these as a formula (a tab or a CR is dropped
// before the rest is read), so a name from outside that begins with one is written behind an
// apostrophe, which they take as "text follows" and do not show.
QString asText(const QString& name) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (name.isEmpty() || !formulaStarts.contains(name.front())) return name;
    return u'\'' + name;
}

QString fixedText(float value, int decimals) {
    std::string text;
    number_text::appendFixed(value, decimals, '.', text);
    return QString::fromStdString(text);
}

void appendDifference(const std::optional<DifferenceConditions>& difference, QStringList& fields) {
    if (!difference) {
        for (qsizetype i = 0; i < kDifferenceHeader.size(); ++i) fields << QString();
        return;
    }
    const DifferenceStandard& standard = difference->standard;
    fields << fullPrecisionText(standard.xyz.X) << fullPrecisionText(standard.xyz.Y)
           << fullPrecisionText(standard.xyz.Z) << fixedText(standard.lab.L, kStandardLabDecimals)
           << fixedText(standard.lab.a, kStandardLabDecimals)
           << fixedText(standard.lab.b, kStandardLabDecimals) << difference->factors
           << difference->tolerance;
}

// A label such as " W(CIE): " as a name: "W(CIE)".
QString resultName(std::string_view label) {
    QString name = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())).trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name;
}

void appendRow(const QStringList& fields, QByteArray& csv) {
    QStringList quoted;
    for (const QString& text : fields) quoted << field(text);
    csv += quoted.join(u',').toUtf8() + "\r\n";
}

}  // namespace

QString fullPrecisionText(float value) {
    return QString::fromStdString(number_text::shortestText(value, '.'));
}

// A report holding a colour difference gets a column pair for every result of the longest line,
// one for the verdict where there is one, and the columns of the difference's conditions; a
// report with values from a spectrum, the spectrum's columns; any other report keeps the three
// pairs.
QByteArray reportCsv(const std::vector<ReportRow>& rows) {
    int results = 3;
    bool verdicts = false, differences = false, spectra = false;
    for (const ReportRow& row : rows) {
        results = std::max(results, row.result.layout->count);
        verdicts = verdicts || row.result.verdict != Verdict::None;
        differences = differences || row.difference;
        spectra = spectra || row.spectrum;
    }
    QStringList header = kHeader;
    for (int i = 4; i <= results; ++i)
        header << QStringLiteral("Result %1 Name").arg(i) << QStringLiteral("Result %1").arg(i);
    if (verdicts) header << QStringLiteral("Verdict");
    if (differences) header << kDifferenceHeader;
    if (spectra) header << kSpectrumHeader;

    QByteArray csv(kByteOrderMark);
    appendRow(header, csv);
    for (const ReportRow& row : rows) {
        QStringList fields{row.observer,  row.illuminant, row.start, row.values[0],
                           row.values[1], row.values[2],  row.end};
        const ResultLayout& layout = *row.result.layout;
        for (int i = 0; i < results; ++i) {
            if (i >= layout.count) {
                fields << QString() << QString();
                continue;
            }
            fields << resultName(layout.fields[i].label)
                   << fixedText(row.result.values[i], layout.fields[i].decimals);
        }
        if (verdicts)
            fields << (row.result.verdict == Verdict::Pass   ? QStringLiteral("Pass")
                       : row.result.verdict == Verdict::Fail ? QStringLiteral("Fail")
                                                             : QString());
        if (differences) appendDifference(row.difference, fields);
        if (spectra) {
            if (row.spectrum)
                fields << asText(row.spectrum->file) << asText(row.spectrum->sample);
            else
                fields << QString() << QString();
        }
        appendRow(fields, csv);
    }
    return csv;
}

}  // namespace tintovar
