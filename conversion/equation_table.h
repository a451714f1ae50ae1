// Every equation a colour can be converted from or to, one row each.
//
// A row holds all that is known of an equation: its code (the number the settings and both
// stages use), its short name on the command line, which whites offer it, its start side (its
// text in the start list, the captions of its three input fields, the calculator operation that
// gives X, Y, Z) and its end side (the list and text it is chosen by, the layout of its result
// line, the calculator operation that computes its values from X, Y, Z). An equation that is only
// a start or only an end has an empty side, and its row says why.
//
// The rows are in the order of the lists: the start list, the colour list, the whiteness list and
// the difference list are the rows with such a side, in table order, and so is the list of short
// names.
//
// Adding an equation is adding its calculator operation, the next free code below, and one row
// where it belongs in its lists (the table's size counts it); the lists, the command line's
// names and its help, the batch's columns, the fuzzers' bounds and the result-line buffer check
// follow.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calculator/clsConvCalculator.h"
#include "calculator/correlated_colour_temperature.h"
#include "calculator/single_precision.h"
#include "conversion/difference.h"
#include "conversion/stage_values.h"

namespace tintovar {

using EquationCode = std::int16_t;

// Start and end equations share one numbering, so a colour scale has the same code in both
// stages. The codes are what the window's settings store; they never change.
namespace equation {
inline constexpr EquationCode XYZ = 0, Yxy = 1, CIELab = 2, CIELuv = 3, HunterLab = 4, RxRyRz = 5,
                              RGB = 6, YWdPe = 7, CIE = 8, Ganz = 9, Berger = 10, Stensby = 11,
                              Croes = 12, Taube = 13, Hunter = 14, ASTM = 15, Stephansen = 16,
                              Harrison = 17, Yellowness = 18, ChromaHue = 19, Uchida = 20,
                              YWcPe = 21, sRGB = 22, DE76 = 23, DE94 = 24, DE00 = 25, DECMC = 26,
                              DEHunter = 27, YIE313 = 28, CCT = 29, CCTRobertson = 30;
}  // namespace equation

// Which whites offer an equation. Some need data the calculator holds only for certain whites:
// the filter values exist for A, C and D65 only, the Ganz-Griesser coefficients for D65 with the
// 10° observer, Uchida's limit for D65, and the coefficients of the E313 yellowness for C and D65.
enum class Offer {
    Always,
    FilterValueWhites,  // illuminant A, C or D65
    D65,
    D65With10Degrees,
    CorD65,                // illuminant C or D65
    SelfLuminous2Degrees,  // a light source seen by the 2° observer, as the CIE defines the CCT
};

// The end lists, on the window's tabs "C&olor", "W&hiteness" and "&Difference".
enum class EndList { None, Color, Whiteness, Difference };

// Three values in the start equation to X, Y, Z: the calculator's verdict, true when the colour
// is valid, with `xyz` filled. Arithmetic faults pass through as CalcError.
using ToXYZ = bool (*)(const clsConvCalculator& calc, ObserverIndex observer,
                       IlluminantIndex illuminant, const float (&values)[3], Tristimulus& xyz);

// X, Y, Z to the values of the end equation, into `line`, which comes with the row's layout; an
// operation may choose another one. A colour difference compares with the standard of
// `difference`, which the others do not read. Arithmetic faults pass through as CalcError.
using FromXYZ = void (*)(const clsConvCalculator& calc, ObserverIndex observer,
                         IlluminantIndex illuminant, const Tristimulus& xyz, ResultLine& line,
                         const DifferenceSettings* difference);

struct StartSide {
    std::string_view text;                   // in the start list; empty: no start equation
    std::array<std::string_view, 3> labels;  // captions of the three input fields
    ToXYZ toXYZ;
    // The first value must be above 0 and the third may be any number; so must the second (a
    // chromaticity, a wavelength, a whiteness) unless it is the red-green a of a Lab scale.
    bool secondTakesEitherSign;
};

struct EndSide {
    EndList list;
    std::string_view text;  // in that list
    ResultLayout layout;
    FromXYZ fromXYZ;
    ResultLayout otherLayout;  // the one the operation chooses for some colours; count 0: none
};

struct Equation {
    EquationCode code;
    std::string_view name;  // short name on the command line
    Offer offer;
    StartSide start;
    EndSide end;
    std::string_view oneWay;  // why a side is empty
};

// The method of a colour temperature end; none for any other end.
constexpr std::optional<CctMethod> cctMethodOf(EquationCode end) {
    if (end == equation::CCT) return CctMethod::Ohno2013;
    if (end == equation::CCTRobertson) return CctMethod::Robertson1968;
    return std::nullopt;
}

namespace equation_rows {

using Calc = clsConvCalculator;
using equation::XYZ;

// Gamma of the two RGB scales: linear "R G B", and "sR G B" with the single nearest 2.2.
inline constexpr float kLinearGamma = 1.0f;
inline constexpr float kStandardGamma = 2.2f;

// The operations, for the calculator's forms of them.

template <auto operation>  // (observer, illuminant, X&, Y&, Z&, v1, v2, v3)
bool toXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const float (&v)[3],
           Tristimulus& t) {
    return (calc.*operation)(o, i, t.X, t.Y, t.Z, v[0], v[1], v[2]);
}

template <const float& gamma>
bool rgbToXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const float (&v)[3],
              Tristimulus& t) {
    return calc.RGB2XYZ(o, i, t.X, t.Y, t.Z, v[0], v[1], v[2], gamma);
}

// Its coefficients exist for one white only.
inline bool ganzToXYZ(const Calc& calc, ObserverIndex, IlluminantIndex, const float (&v)[3],
                      Tristimulus& t) {
    return calc.Ganz2XYZ(t.X, t.Y, t.Z, v[0], v[1], v[2]);
}

using Standard = const DifferenceSettings*;  // read by the colour differences alone

template <auto operation>  // (observer, illuminant, X, Y, Z, &a, &b, &c)
void fromXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const Tristimulus& t,
             ResultLine& line, Standard) {
    (calc.*operation)(o, i, t.X, t.Y, t.Z, line.values[0], line.values[1], line.values[2]);
}

template <const float& gamma>
void rgbFromXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const Tristimulus& t,
                ResultLine& line, Standard) {
    calc.XYZ2RGB(o, i, t.X, t.Y, t.Z, line.values[0], line.values[1], line.values[2], gamma);
}

// A whiteness index is worked out in double or single precision and stored in single.
template <auto index>  // (observer, illuminant, X, Y, Z)
void indexFromXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const Tristimulus& t,
                  ResultLine& line, Standard) {
    line.values[0] = precision::single((calc.*index)(o, i, t.X, t.Y, t.Z));
}

// The ASTM index reads Y and Z alone.
inline void astmFromXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const Tristimulus& t,
                        ResultLine& line, Standard) {
    line.values[0] = precision::single(calc.WeisseASTM(o, i, t.Y, t.Z));
}

inline void xyzFromXYZ(const Calc&, ObserverIndex, IlluminantIndex, const Tristimulus& t,
                       ResultLine& line, Standard) {
    line.values[0] = t.X;
    line.values[1] = t.Y;
    line.values[2] = t.Z;
}

inline void yxyFromXYZ(const Calc& calc, ObserverIndex, IlluminantIndex, const Tristimulus& t,
                       ResultLine& line, Standard) {
    line.values[0] = t.Y;
    calc.XYZ2Yxy(t.X, t.Y, t.Z, line.values[1], line.values[2]);
}

// A colour without a dominant wavelength (a purple) has a complementary one: the line is then
// written in the row's other layout. Below the table, which it reads.
void wavelengthFromXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const Tristimulus& t,
                       ResultLine& line, Standard);

// A source's Y, CCT and Duv.
inline bool cctToXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i, const float (&v)[3],
                     Tristimulus& t) {
    return YCctDuv2XYZ(calc, o, i, t.X, t.Y, t.Z, v[0], v[1], v[2]);
}

// The CCT and Duv, defined for colours near the Planckian locus alone.
template <CctMethod method>
void cctFromXYZ(const Calc&, ObserverIndex, IlluminantIndex, const Tristimulus& t, ResultLine& line,
                Standard) {
    if (!XYZ2CctDuv(t.X, t.Y, t.Z, method, line.values[0], line.values[1]))
        throw ResultOutOfBounds{};
}

// A colour difference of the sample against the standard, with its verdict. Only a caller that
// has taken a standard asks for one; without it the call is invalid.
template <DifferenceFormula formula>
void differenceFromXYZ(const Calc& calc, ObserverIndex, IlluminantIndex, const Tristimulus& t,
                       ResultLine& line, Standard difference) {
    if (!difference) precision::fail(CalcErrorNumber::InvalidCall);
    const DifferenceValues d = evaluateDifference(calc, formula, *difference, t);
    std::copy(d.values, d.values + d.count, line.values);
    line.verdict = d.verdict;
}

// The sides of a row.

constexpr StartSide start(std::string_view text, std::array<std::string_view, 3> labels,
                          ToXYZ toXYZ, bool secondTakesEitherSign = false) {
    return {text, labels, toXYZ, secondTakesEitherSign};
}

inline constexpr StartSide kNoStart{{}, {}, nullptr, false};

constexpr EndSide values(EndList list, std::string_view text, FromXYZ fromXYZ, ResultField a,
                         ResultField b, ResultField c, std::string_view beforeThird = "\t") {
    return {list, text, {3, {a, b, c}, {"\t", beforeThird}}, fromXYZ, {0, {}, {}}};
}

constexpr EndSide withOtherLayout(EndSide side, ResultField a, ResultField b, ResultField c) {
    side.otherLayout = {3, {a, b, c}, {"\t", "\t"}};
    return side;
}

// "CCT: 6504 K\t Duv: 0.0032": the kelvin after the temperature, before the tab.
constexpr EndSide temperature(std::string_view text, FromXYZ fromXYZ) {
    return {
        EndList::Color, text, {2, {{"CCT: ", 0}, {" Duv: ", 4}}, {" K\t"}}, fromXYZ, {0, {}, {}}};
}

constexpr EndSide index(std::string_view text, FromXYZ fromXYZ, std::string_view label) {
    return {EndList::Whiteness, text, {1, {{label, 1}, {}, {}}, {}}, fromXYZ, {0, {}, {}}};
}

// A difference and its components: two decimals in the line, four in csv and tsv columns.
constexpr ResultField difference(std::string_view label) { return {label, 2, 4}; }

template <std::size_t count>
constexpr EndSide differences(std::string_view text, FromXYZ fromXYZ,
                              const std::string_view (&labels)[count]) {
    EndSide side{
        EndList::Difference, text, {static_cast<int>(count), {}, {}}, fromXYZ, {0, {}, {}}};
    for (std::size_t f = 0; f < count; ++f) {
        side.layout.fields[f] = difference(labels[f]);
        if (f > 0) side.layout.separators[f - 1] = "\t";
    }
    return side;
}

inline constexpr EndSide kNoEnd{EndList::None, {}, {0, {}, {}}, nullptr, {0, {}, {}}};

constexpr EndList kColor = EndList::Color;
constexpr EndList kWhite = EndList::Whiteness;
constexpr Offer kAlways = Offer::Always;
constexpr Offer kFilter = Offer::FilterValueWhites;
constexpr Offer kLightSource = Offer::SelfLuminous2Degrees;
constexpr std::string_view kOneNumber = "one number does not give three values back";
constexpr std::string_view kNoInverse = "the calculator has no way back from it";
constexpr std::string_view kTwoColours = "a difference is of two colours, not one";

using namespace equation;

// Every layout of the rows with its leads joined, after the helpers above have set its fields.
template <std::size_t rowCount>
constexpr std::array<Equation, rowCount> withLeads(std::array<Equation, rowCount> rows) {
    for (Equation& row : rows) {
        joinLeads(row.end.layout);
        joinLeads(row.end.otherLayout);
    }
    return rows;
}

// clang-format off
inline constexpr std::array<Equation, 31> kTable = withLeads<31>({{
    {XYZ, "xyz", kAlways,
     start("X Y Z", {"X:", "Y:", "Z:"}, toXYZ<&Calc::XYZ2XYZ>),
     values(kColor, "X Y Z", xyzFromXYZ, {"X: ", 1}, {" Y: ", 1}, {" Z: ", 1}, "\t\t"), {}},
    {Yxy, "yxy", kAlways,
     start("Y x y", {"Y:", "x:", "y:"}, toXYZ<&Calc::Yxy2XYZ>),
     values(kColor, "Y x y", yxyFromXYZ, {"Y: ", 1}, {" x: ", 4}, {" y: ", 4}), {}},
    {CIELab, "lab", kAlways,
     start("L* a* b*", {"L*:", "a*:", "b*:"}, toXYZ<&Calc::CIELab2XYZ>, true),
     values(kColor, "L* a* b*", fromXYZ<&Calc::XYZ2CIELab>, {"L*: ", 2}, {" a*: ", 2},
            {" b*: ", 2}), {}},
    {CIELuv, "luv", kAlways,
     kNoStart,
     values(kColor, "L* u* v*", fromXYZ<&Calc::XYZ2Luv>, {"L*: ", 2}, {" u*: ", 2},
            {" v*: ", 2}), kNoInverse},
    {HunterLab, "hunterlab", kAlways,
     start("Hunter Lab", {"L:", "a:", "b:"}, toXYZ<&Calc::HunterLab2XYZ>, true),
     values(kColor, "Hunter Lab", fromXYZ<&Calc::XYZ2HunterLab>, {"L: ", 2}, {" a: ", 2},
            {" b: ", 2}), {}},
    {RxRyRz, "rxryrz", kFilter,
     start("Rx Ry Rz", {"Rx:", "Ry:", "Rz:"}, toXYZ<&Calc::RxRyRz2XYZ>),
     values(kColor, "Rx Ry Rz", fromXYZ<&Calc::XYZ2RxRyRz>, {"Rx: ", 1}, {" Ry: ", 1},
            {" Rz: ", 1}), {}},
    {RGB, "rgb", kAlways,
     start("R G B", {"R:", "G:", "B:"}, rgbToXYZ<kLinearGamma>),
     values(kColor, "R G B", rgbFromXYZ<kLinearGamma>, {"R: ", 0}, {" G: ", 0}, {" B: ", 0}),
     {}},
    {sRGB, "srgb", kAlways,
     start("sR G B", {"sR:", "sG:", "sB:"}, rgbToXYZ<kStandardGamma>),
     values(kColor, "sR G B", rgbFromXYZ<kStandardGamma>, {"sR: ", 0}, {" sG: ", 0},
            {" sB: ", 0}), {}},
    {YWdPe, "ywdpe", kAlways,
     start("Y Wd Pe", {"Y:", "Wd:", "Pe:"}, toXYZ<&Calc::YWdPe2XYZ>),
     withOtherLayout(values(kColor, "Y Wd Pe", wavelengthFromXYZ, {"Y: ", 1}, {" Wd: ", 0},
                            {" Pe: ", 2}),
                     {"Y: ", 1}, {" Wc: ", 0}, {" Pe: ", 2}), {}},
    {YWcPe, "ywcpe", kAlways,
     start("Y Wc Pe", {"Y:", "Wc:", "Pe:"}, toXYZ<&Calc::YWcPe2XYZ>),
     kNoEnd, "the end \"Y Wd Pe\" gives a complementary wavelength where there is one"},
    {ChromaHue, "chromahue", kAlways,
     kNoStart,
     values(kColor, "Chroma Hue", fromXYZ<&Calc::ChromaHue>, {"L: ", 1}, {" Chroma: ", 2},
            {" Hue: ", 1}), kNoInverse},
    {CCT, "cct", kLightSource,
     start("Y CCT Duv", {"Y:", "CCT:", "Duv:"}, cctToXYZ),
     temperature("CCT Duv", cctFromXYZ<CctMethod::Ohno2013>), {}},
    {CCTRobertson, "cctrobertson", kLightSource,
     kNoStart,
     temperature("CCT Duv (Robertson)", cctFromXYZ<CctMethod::Robertson1968>), kNoInverse},
    {CIE, "cie", kAlways,
     start("Y W(CIE) T(CIE)", {"Y:", "W(CIE):", "T(CIE):"}, toXYZ<&Calc::CIE2XYZ>),
     values(kWhite, "W(CIE) T(CIE)", fromXYZ<&Calc::XYZ2WCIE>, {"Y: ", 1}, {" W(CIE): ", 1},
            {" T(CIE): ", 2}), {}},
    {Ganz, "ganz", Offer::D65With10Degrees,
     start("W(Ganz) T(Ganz-Griesser)", {"Y:", "W(Ganz):", "T(Ganz-Griesser):"}, ganzToXYZ),
     values(kWhite, "W(Ganz) T(Ganz-Griesser)", fromXYZ<&Calc::XYZ2WGanz>, {"Y: ", 1},
            {" W(Ganz): ", 1}, {" T(Ganz): ", 2}), {}},
    {Uchida, "uchida", Offer::D65,
     kNoStart,
     values(kWhite, "W(Uchida)", fromXYZ<&Calc::XYZ2WUchida>, {"Y: ", 1}, {" W(Uchida): ", 1},
            {" T(Uchida): ", 2}), kNoInverse},
    {Berger,     "berger",     kAlways, kNoStart,
     index("W(Berger)",     indexFromXYZ<&Calc::WeisseBerger>,     "W(Berger): "),     kOneNumber},
    {Stensby,    "stensby",    kAlways, kNoStart,
     index("W(Stensby)",    indexFromXYZ<&Calc::WeisseStensby>,    "W(Stensby): "),    kOneNumber},
    {Hunter,     "hunter",     kAlways, kNoStart,
     index("W(Hunter)",     indexFromXYZ<&Calc::WeisseHunter>,     "W(Hunter): "),     kOneNumber},
    {ASTM,       "astm",       kAlways, kNoStart,
     index("W(ASTM)",       astmFromXYZ,                           "W(ASTM): "),       kOneNumber},
    {Croes,      "croes",      kFilter, kNoStart,
     index("W(Croes)",      indexFromXYZ<&Calc::WeisseCroes>,      "W(Croes): "),      kOneNumber},
    {Taube,      "taube",      kFilter, kNoStart,
     index("W(Taube)",      indexFromXYZ<&Calc::WeisseTaube>,      "W(Taube): "),      kOneNumber},
    {Stephansen, "stephansen", kFilter, kNoStart,
     index("W(Stephansen)", indexFromXYZ<&Calc::WeisseStephansen>, "W(Stephansen): "), kOneNumber},
    {Harrison,   "harrison",   kFilter, kNoStart,
     index("W(Harrison)",   indexFromXYZ<&Calc::WeisseHarrison>,   "W(Harrison): "),   kOneNumber},
    {Yellowness, "yellowness", kFilter, kNoStart,
     index("Yellowness",    indexFromXYZ<&Calc::Yellowness>,       "Yellowness: "),    kOneNumber},
    {YIE313,     "yie313",     Offer::CorD65, kNoStart,
     index("YI(E313)",      indexFromXYZ<&Calc::YellownessE313>,   "YI(E313): "),      kOneNumber},
    {DE76, "deab", kAlways, kNoStart,
     differences("ΔE*ab", differenceFromXYZ<DifferenceFormula::CIELab>,
                 {"ΔE*ab: ", " ΔL*: ", " Δa*: ", " Δb*: ", " ΔC*: ", " ΔH*: "}), kTwoColours},
    {DE94, "de94", kAlways, kNoStart,
     differences("ΔE94", differenceFromXYZ<DifferenceFormula::CIE94>,
                 {"ΔE94: ", " ΔL*: ", " ΔC*: ", " ΔH*: "}), kTwoColours},
    {DE00, "de00", kAlways, kNoStart,
     differences("ΔE00", differenceFromXYZ<DifferenceFormula::CIEDE2000>,
                 {"ΔE00: ", " ΔL′: ", " ΔC′: ", " ΔH′: "}), kTwoColours},
    {DECMC, "cmc", kAlways, kNoStart,
     differences("ΔE CMC(l:c)", differenceFromXYZ<DifferenceFormula::CMC>,
                 {"ΔE CMC: ", " ΔL*: ", " ΔC*: ", " ΔH*: "}), kTwoColours},
    {DEHunter, "hunterde", kAlways, kNoStart,
     differences("Hunter ΔE", differenceFromXYZ<DifferenceFormula::Hunter>,
                 {"Hunter ΔE: ", " ΔL: ", " Δa: ", " Δb: "}), kTwoColours},
}});
// clang-format on

// The row of each code. The codes run from 0 to one less than the number of rows, each once: a
// code beyond that stops the compilation here, a repeated one leaves a gap that the check finds.
constexpr std::array<int, kTable.size()> rowsByCode() {
    std::array<int, kTable.size()> rows{};
    rows.fill(-1);
    for (std::size_t r = 0; r < kTable.size(); ++r)
        rows[static_cast<std::size_t>(kTable[r].code)] = static_cast<int>(r);
    return rows;
}

inline constexpr auto kRowsByCode = rowsByCode();
static_assert(std::ranges::find(kRowsByCode, -1) == kRowsByCode.end());

inline void wavelengthFromXYZ(const Calc& calc, ObserverIndex o, IlluminantIndex i,
                              const Tristimulus& t, ResultLine& line, Standard) {
    bool complementary = false;
    calc.XYZ2PeWd(o, i, t.X, t.Y, t.Z, line.values[0], line.values[2], line.values[1],
                  complementary);
    if (complementary) line.layout = &kTable[kRowsByCode[YWdPe]].end.otherLayout;
}

}  // namespace equation_rows

inline constexpr const std::array<Equation, 31>& kEquations = equation_rows::kTable;

// The row of a code; nullptr for a code outside the table.
constexpr const Equation* equationForCode(EquationCode code) {
    if (code < 0 || static_cast<std::size_t>(code) >= kEquations.size()) return nullptr;
    return &kEquations[static_cast<std::size_t>(equation_rows::kRowsByCode[code])];
}

// The sides the two stages use: a code without a start or an end side, or outside the table,
// is read as "X Y Z".
constexpr const StartSide& startSideForCode(EquationCode code) {
    const Equation* row = equationForCode(code);
    return row && row->start.toXYZ ? row->start : equationForCode(equation::XYZ)->start;
}

constexpr const EndSide& endSideForCode(EquationCode code) {
    const Equation* row = equationForCode(code);
    return row && row->end.fromXYZ ? row->end : equationForCode(equation::XYZ)->end;
}

}  // namespace tintovar
