#include "cli/batch_report.h"

#include <algorithm>
#include <filesystem>

#include "conversion/equations.h"
#include "conversion/number_text.h"
#include "conversion/qc_limits.h"
#include "conversion/qc_summary.h"
#include "drawing/display_colour.h"
#include "spectra/bandpass_names.h"
#include "spectra/csv_cells.h"

namespace tintovar::cli {

namespace {

// The name column is wider than a number's.
constexpr double kNameWeight = 2;

std::string observerText(ObserverIndex observer) { return observer == 1 ? "2°" : "10°"; }

std::string illuminantText(IlluminantIndex illuminant) {
    for (const Illuminant& entry : illuminantList())
        if (entry.index == illuminant) return std::string(entry.text);
    return "Self Luminous";
}

std::string endsText(const Options& options) {
    std::string text;
    for (const EndEquation* end : options.ends)
        text += (text.empty() ? "" : ", ") + std::string(end->text);
    return text;
}

bool anyEnd(const Options& options, EquationCode a, EquationCode b = 0) {
    return std::ranges::any_of(options.ends, [&](const EndEquation* end) {
        return end->code == a || (b != 0 && end->code == b);
    });
}

std::vector<drawing::ReportField> conditionsOf(const Options& options) {
    const std::string source = options.inputPath.empty() || options.inputPath == "-"
                                   ? "standard input"
                                   : std::filesystem::path(options.inputPath).filename().string();
    std::vector<drawing::ReportField> fields{
        {"Data", source},
        {"Observer", observerText(options.observer)},
        {"Illuminant", illuminantText(options.illuminant)},
        {"Start equation",
         options.spectra
             ? std::string(options.fullScale == 1 ? "spectrum, fractions" : "spectrum, percent")
             : std::string(options.start->text)},
        {"End equations", endsText(options)},
    };
    if (options.spectra)
        fields.push_back({"Bandpass", std::string(spectra::bandpassName(options.bandpass))});
    const DifferenceSettings& difference = options.difference;
    if (anyEnd(options, equation::DE94, equation::DE00))
        fields.push_back({"kL:kC:kH", number_text::shortestText(difference.factors.kL, '.') + ":" +
                                          number_text::shortestText(difference.factors.kC, '.') +
                                          ":" +
                                          number_text::shortestText(difference.factors.kH, '.')});
    if (anyEnd(options, equation::DECMC))
        fields.push_back({"l:c", number_text::shortestText(difference.cmc.l, '.') + ":" +
                                     number_text::shortestText(difference.cmc.c, '.')});
    if (options.hasDifference())
        fields.push_back({"Tolerance", difference.tolerance
                                           ? number_text::shortestText(*difference.tolerance, '.')
                                           : "none"});
    if (options.illuminants.size() > 1) {
        std::string all;
        for (const IlluminantIndex white : options.illuminants)
            all += (all.empty() ? "" : ", ") + illuminantText(white);
        fields.push_back({"Illuminants", all});
    }
    if (options.limits.any()) {
        std::string limits;
        for (int c = 0; c < qc::kComponentCount; ++c) {
            const auto component = static_cast<qc::Component>(c);
            const auto& bound = options.limits.of(component);
            if (!bound) continue;
            limits += (limits.empty() ? "" : ", ") + std::string(qc::componentName(component)) +
                      "=" + number_text::shortestText(bound->low, '.') + ":" +
                      number_text::shortestText(bound->high, '.');
        }
        fields.push_back({"Limits", limits});
    }
    if (options.pairs) fields.push_back({"Standard", "each row's own"});
    return fields;
}

drawing::ReportStandard standardOf(const DifferenceStandard& standard,
                                   const std::vector<float>& reflectance) {
    drawing::ReportStandard shown;
    for (LabelledValue& value : standardValues(standard))
        shown.values.push_back({std::string(value.label), std::move(value.text)});
    shown.colour = drawing::displayColour(standard.observer, standard.illuminant, standard.xyz.X,
                                          standard.xyz.Y, standard.xyz.Z);
    shown.reflectance = reflectance;
    return shown;
}

// The statistics of every value column and the rows' verdicts, as the summary file writes them;
// without them, the rows' fates alone.
std::vector<std::vector<std::string>> summaryOf(const Options& options, BatchResult& result) {
    if (result.summary) {
        std::vector<std::vector<std::string>> rows;
        const std::string csv =
            qc::summaryCsv(*result.summary, qc::valueDecimals(options.plan(), options.decimals));
        std::size_t start = 0;
        for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(spectra::splitCells(csv.substr(start, end - start), '.'));
        return rows;
    }
    const std::uint64_t converted = result.rows - result.failed;
    std::vector<std::vector<std::string>> rows{{"Summary", "rows"},
                                               {"samples", std::to_string(result.rows)}};
    if (options.difference.tolerance) {
        rows.push_back({"Pass", std::to_string(converted - result.beyondTolerance)});
        rows.push_back({"Fail", std::to_string(result.beyondTolerance)});
    }
    rows.push_back({"not converted", std::to_string(result.failed)});
    return rows;
}

}  // namespace

drawing::ReportRequest reportRequest(const Options& options, BatchResult& result,
                                     const SpoolHeader& header, SpoolReader& samples) {
    drawing::ReportRequest request;
    request.title = options.reportTitle.empty() ? drawing::kReportTitle : options.reportTitle;
    request.pageSize = options.pageSize;
    request.conditions = conditionsOf(options);
    if (header.standard)
        request.standard = standardOf(*header.standard, header.standardReflectance);
    request.compared = options.hasDifference();
    request.summary = summaryOf(options, result);
    if (!header.nameColumn.empty())
        request.columns.push_back({cellText(header.nameColumn), kNameWeight, false});
    // The values and the verdict; a failed row's status shows in its first value cell.
    std::vector<std::string> columns = spectra::splitCells(header.columns, '.');
    if (!columns.empty()) columns.pop_back();
    for (std::string& column : columns) request.columns.push_back({std::move(column), 1});
    if (options.difference.tolerance) request.tolerance = *options.difference.tolerance;
    request.wavelengths = header.wavelengths;
    request.samples = &samples;
    return request;
}

}  // namespace tintovar::cli
