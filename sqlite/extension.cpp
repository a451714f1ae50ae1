// SQL functions over Tintovar's conversions, for SQLite databases of measurements:
//
//   tintovar(start, end, v1, v2, v3[, observer, illuminant])           the result line, TEXT
//   tintovar_value(start, end, v1, v2, v3, k[, observer, illuminant])  the k-th number, REAL
//   tintovar_status(start, end, v1, v2, v3[, observer, illuminant])    the status, INTEGER
//   tintovar_difference(formula, L1, a1, b1, L2, a2, b2[, kL, kC, kH])  the ΔE, REAL
//
// Names as on the command line; observer 10 and illuminant D65 unless given. A colour that gives
// no result line makes the first two NULL; its status says why (0 converted, 1 out of bounds,
// 2 input fault, 3 output fault). A NULL value, or a NULL k, makes all three NULL. The observer
// may be a number, 2.0 as well as 2.
//
// tintovar_difference compares two colours given as L*, a*, b* (Hunter L, a, b for hunterde),
// the standard first, by a colour difference named as on the command line (deab, de94, de00,
// cmc, hunterde); kL, kC, kH are the factors of de94 and de00, and l, c of cmc as kL, kC (its kH
// unused). A NULL argument makes it NULL.
#include <sqlite3ext.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "conversion/conversion.h"
#include "conversion/difference.h"
#include "conversion/equation_names.h"
#include "conversion/outcome_text.h"

SQLITE_EXTENSION_INIT1

namespace tintovar::sql {

namespace {

enum class Returns { Line, Value, Status, Difference };

struct Function {
    const char* name;
    Returns returns;
    int values;  // arguments before the optional observer and illuminant
    const char* arguments;
};

constexpr Function kFunctions[] = {
    {"tintovar", Returns::Line, 5, "start, end, v1, v2, v3[, observer, illuminant]"},
    {"tintovar_value", Returns::Value, 6, "start, end, v1, v2, v3, k[, observer, illuminant]"},
    {"tintovar_status", Returns::Status, 5, "start, end, v1, v2, v3[, observer, illuminant]"},
};

constexpr Function kDifference{"tintovar_difference", Returns::Difference, 7,
                               "formula, L1, a1, b1, L2, a2, b2[, kL, kC, kH]"};

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

void fail(sqlite3_context* context, const Function& function, const std::string& problem) {
    const std::string message = std::string(function.name) + "(): " + problem;
    sqlite3_result_error(context, message.c_str(), -1);
}

std::string_view text(sqlite3_value* value) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return chars ? std::string_view(chars, std::size_t(sqlite3_value_bytes(value))) : "";
}

// An observer given as a number names its degrees: 2.0 is observer 2.
std::string observerText(sqlite3_value* value) {
    const double degrees = sqlite3_value_double(value);
    if (sqlite3_value_type(value) == SQLITE_FLOAT && std::fabs(degrees) < 1e6 &&
        degrees == std::trunc(degrees))
        return std::to_string(static_cast<long>(degrees));
    return std::string(text(value));
}

// The names of a statement's conversion are looked up once: the looked-up conversion is kept
// with the start argument, and a mark with each other name, for as long as SQLite keeps them
// all, which is while they are constants of the statement.
int nameMark;  // its address is the mark

void forgetConversion(void* conversion) { delete static_cast<NamedConversion*>(conversion); }

std::optional<NamedConversion> conversionOf(sqlite3_context* context, const Function& function,
                                            int argc, sqlite3_value** argv) {
    const bool given = argc > function.values;
    const int names[] = {1, function.values, function.values + 1};
    const int nameCount = given ? 3 : 1;
    const auto* kept = static_cast<const NamedConversion*>(sqlite3_get_auxdata(context, 0));
    for (int n = 0; n < nameCount && kept; ++n)
        if (sqlite3_get_auxdata(context, names[n]) != &nameMark) kept = nullptr;
    if (kept) return *kept;

    try {
        const NamedConversion found = conversionNamed(text(argv[0]), text(argv[1]),
                                                      given ? observerText(argv[names[1]]) : "10",
                                                      given ? text(argv[names[2]]) : "D65");
        sqlite3_set_auxdata(context, 0, new NamedConversion(found), forgetConversion);
        for (int n = 0; n < nameCount; ++n)
            sqlite3_set_auxdata(context, names[n], &nameMark, nullptr);
        return found;
    } catch (const std::invalid_argument& error) {
        fail(context, function, error.what());
        return std::nullopt;
    }
}

// One value as a single; nothing for NULL. A text or blob that is no number is an error.
enum class Read { Number, Null, NotANumber };

Read readValue(sqlite3_value* value, float& number) {
    // A REAL or INTEGER is read as it is; only a text or blob is first tried as a number, which
    // the commonest columns spare a call per value.
    const int type = sqlite3_value_type(value);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        switch (sqlite3_value_numeric_type(value)) {
            case SQLITE_NULL: return Read::Null;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: break;
            default: return Read::NotANumber;
        }
    }
    // Beyond the single range a value becomes an infinity, which the conversion refuses.
    const double wide = sqlite3_value_double(value);
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(wide) <= std::numeric_limits<float>::max())
        number = static_cast<float>(wide);
    else
        number = wide > 0 ? infinity : -infinity;
    return Read::Number;
}

void call(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const Function& function = *static_cast<const Function*>(sqlite3_user_data(context));
    if (argc != function.values && argc != function.values + 2)
        return fail(context, function,
                    "wants " + std::string(function.arguments) + "; got " + std::to_string(argc) +
                        " arguments");
    const auto conversion = conversionOf(context, function, argc, argv);
    if (!conversion) return;

    ConversionRequest request{conversion->observer,
                              conversion->illuminant,
                              conversion->start->code,
                              conversion->end->code,
                              {}};
    for (int v = 0; v < 3; ++v) {
        switch (readValue(argv[2 + v], request.values[v])) {
            case Read::Number: break;
            case Read::Null: return sqlite3_result_null(context);
            case Read::NotANumber:
                return fail(context, function, "v" + std::to_string(v + 1) + " is not a number");
        }
    }
    const int count = resultLayout(request.end).count;
    sqlite3_int64 k = 0;
    if (function.returns == Returns::Value) {
        if (sqlite3_value_type(argv[5]) == SQLITE_NULL) return sqlite3_result_null(context);
        k = sqlite3_value_int64(argv[5]);
        if (sqlite3_value_numeric_type(argv[5]) != SQLITE_INTEGER || k < 1 || k > count)
            return fail(context, function,
                        "k must be a whole number from 1 to " + std::to_string(count) + " for \"" +
                            std::string(conversion->end->text) + "\"");
    }

    const Outcome outcome = convert(calculator(), request);
    if (function.returns == Returns::Status)
        return sqlite3_result_int(context, static_cast<int>(outcome.kind));
    if (outcome.kind != OutcomeKind::Converted) return sqlite3_result_null(context);
    if (function.returns == Returns::Value)
        return sqlite3_result_double(context, outcome.line.values[k - 1]);
    char line[kMaxResultLineLength];
    const char* end = writeResultLine(outcome.line, '.', line);
    sqlite3_result_text(context, line, static_cast<int>(end - line), SQLITE_TRANSIENT);
}

std::optional<DifferenceFormula> formulaNamed(std::string_view name) {
    const EndEquation* end = findEndEquation(name);
    return end ? differenceFormulaOf(end->code) : std::nullopt;
}

void difference(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const Function& function = kDifference;
    if (argc != 7 && argc != 10)
        return fail(context, function,
                    "wants " + std::string(function.arguments) + "; got " + std::to_string(argc) +
                        " arguments");
    const std::string_view name = text(argv[0]);
    const auto formula = formulaNamed(name);
    if (!formula)
        return fail(context, function,
                    "'" + std::string(name) +
                        "' is not a colour difference (deab, de94, de00, cmc, hunterde)");
    constexpr const char* kNames[] = {"L1", "a1", "b1", "L2", "a2", "b2", "kL", "kC", "kH"};
    float numbers[9] = {0, 0, 0, 0, 0, 0, 1, 1, 1};
    for (int n = 1; n < argc; ++n) {
        switch (readValue(argv[n], numbers[n - 1])) {
            case Read::Number: break;
            case Read::Null: return sqlite3_result_null(context);
            case Read::NotANumber:
                return fail(context, function, std::string(kNames[n - 1]) + " is not a number");
        }
        if (n - 1 < 6 && !std::isfinite(numbers[n - 1]))
            return fail(context, function, std::string(kNames[n - 1]) + " is not a finite number");
        if (n - 1 >= 6 && !(numbers[n - 1] > 0.0f && std::isfinite(numbers[n - 1])))
            return fail(context, function,
                        std::string(kNames[n - 1]) + " must be a positive number");
    }
    const bool weighted = formula == DifferenceFormula::CIE94 ||
                          formula == DifferenceFormula::CIEDE2000 ||
                          formula == DifferenceFormula::CMC;
    if (argc == 10 && !weighted)
        return fail(context, function, "kL, kC, kH are for de94, de00 and cmc");
    DifferenceSettings settings;
    settings.factors = {numbers[6], numbers[7], numbers[8]};
    if (argc == 10) settings.cmc = {numbers[6], numbers[7]};
    try {
        const DifferenceValues d =
            differenceOfColours(*formula, settings, {numbers[0], numbers[1], numbers[2]},
                                {numbers[3], numbers[4], numbers[5]});
        sqlite3_result_double(context, d.values[0]);
    } catch (const CalcError& error) {
        fail(context, function,
             std::string(kOutputFaultText) + " (" + std::to_string(error.number()) + ": " +
                 error.what() + ")");
    }
}

}  // namespace

}  // namespace tintovar::sql

extern "C" __attribute__((visibility("default"))) int sqlite3_tintovar_init(
    sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    using namespace tintovar::sql;
    for (const Function& function : kFunctions) {
        const int status = sqlite3_create_function_v2(
            db, function.name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
            const_cast<Function*>(&function), call, nullptr, nullptr, nullptr);
        if (status != SQLITE_OK) {
            *errorMessage = sqlite3_mprintf("tintovar: cannot add %s()", function.name);
            return status;
        }
    }
    const int status = sqlite3_create_function_v2(
        db, kDifference.name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
        difference, nullptr, nullptr, nullptr);
    if (status != SQLITE_OK)
        *errorMessage = sqlite3_mprintf("tintovar: cannot add %s()", kDifference.name);
    return status;
}
