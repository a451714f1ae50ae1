// The quick ways through number text give what the long ways give, above all next to the ties
// where a single's stored value and its shortest decimal round differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "conversion/number_text.h"
#include "support/case_name.h"

namespace tintovar::number_text {
namespace {

// Rounding done on the decimal text itself: the shortest digits of the single in fixed notation,
// cut after `decimals` digits and carried up when the next digit is 5 or more.
std::string roundedOnTheText(float value, int decimals) {
    char buffer[64];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string scientific(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = scientific[0] == '-';
    const auto e = scientific.find('e');
    std::string shortest = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    shortest.erase(std::remove(shortest.begin(), shortest.end(), '.'), shortest.end());
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string whole = "0", fraction;
    if (exponent >= 0) {
        shortest.resize(std::max<std::size_t>(shortest.size(), exponent + 1), '0');
        whole = shortest.substr(0, exponent + 1);
        fraction = shortest.substr(exponent + 1);
    } else {
        fraction = std::string(-exponent - 1, '0') + shortest;
    }
    fraction.resize(std::max<std::size_t>(fraction.size(), decimals + 1), '0');
    const bool up = fraction[decimals] >= '5';
    std::string digits = whole + fraction.substr(0, decimals);
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string result = (negative && !zero) ? "-" : "";
    result += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) result += "." + digits.substr(digits.size() - decimals);
    return result;
}

float stepsAway(float value, int steps) {
    for (; steps > 0; --steps) value = std::nextafter(value, INFINITY);
    for (; steps < 0; ++steps) value = std::nextafter(value, -INFINITY);
    return value;
}

struct RoundingSweep {
    std::string name;
    int decimals;
    int count;
    std::function<float(int)> value;  // the i-th value of the sweep
};

void PrintTo(const RoundingSweep& c, std::ostream* os) { *os << c.name; }

class QuickRoundingTest : public testing::TestWithParam<RoundingSweep> {};

TEST_P(QuickRoundingTest, AgreesWithRoundingTheShortestText) {
    const auto& sweep = GetParam();
    char text[kMaxFormattedLength];
    for (int i = 0; i < sweep.count; ++i) {
        const float value = sweep.value(i);
        const std::string written(text, writeFixed(value, sweep.decimals, '.', text));
        ASSERT_EQ(written, roundedOnTheText(value, sweep.decimals)) << std::hexfloat << value;
    }
}

// The single nearest a tie k + 1/2 in units of 10^-d, and its neighbours a few steps away.
std::function<float(int)> nextToTies(int decimals, double unitsPerStep) {
    return [=](int i) {
        const double tie = (std::floor(i / 7 * unitsPerStep) + 0.5) / std::pow(10.0, decimals);
        return stepsAway(static_cast<float>(i % 2 ? -tie : tie), i % 7 - 3);
    };
}

// A cheap, well-mixed number for the i-th case (splitmix64).
std::uint64_t mixed(int i) {
    std::uint64_t z = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15u + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Any sign and significand, with a binary exponent from lowest to highest.
std::function<float(int)> randomSingles(int lowest, int highest) {
    return [=](int i) {
        const std::uint64_t bits = mixed(i);
        const float significand = 1.0f + static_cast<float>(bits & 0x7FFFFF) / 8388608.0f;
        const int exponent = lowest + static_cast<int>((bits >> 23) % (highest - lowest + 1));
        const float value = std::ldexp(significand, exponent);
        return (bits >> 40) & 1 ? -value : value;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, QuickRoundingTest,
    testing::Values(
        RoundingSweep{"next to ties of two decimals up to 1000", 2, 350000, nextToTies(2, 2.0)},
        RoundingSweep{"next to ties of one decimal up to 100000", 1, 140000, nextToTies(1, 50.0)},
        RoundingSweep{"next to ties of four decimals below 1", 4, 70000, nextToTies(4, 1.0)},
        RoundingSweep{"next to half integers up to a million", 0, 140000, nextToTies(0, 50.0)},
        RoundingSweep{"next to ties where singles are coarse", 1, 70000, nextToTies(1, 700.0)},
        RoundingSweep{"any single of lab size", 2, 200000, randomSingles(-20, 10)},
        RoundingSweep{"any single of any size", 1, 100000, randomSingles(-149, 127)}),
    testing_support::RowName{});

struct ReadingSweep {
    std::string name;
    int count;
    std::function<std::string(int)> text;
};

void PrintTo(const ReadingSweep& c, std::ostream* os) { *os << c.name; }

class QuickReadingTest : public testing::TestWithParam<ReadingSweep> {};

TEST_P(QuickReadingTest, AgreesWithFromChars) {
    const auto& sweep = GetParam();
    for (int i = 0; i < sweep.count; ++i) {
        const std::string text = sweep.text(i);
        float single = 0, expectedSingle = 0;
        double twice = 0, expectedDouble = 0;
        std::from_chars(text.data(), text.data() + text.size(), expectedSingle);
        std::from_chars(text.data(), text.data() + text.size(), expectedDouble);
        ASSERT_EQ(parseSingle(text, '.', single), ParseStatus::Number) << text;
        ASSERT_EQ(parseDouble(text, '.', twice), ParseStatus::Number) << text;
        ASSERT_EQ(single, expectedSingle) << text;
        ASSERT_EQ(twice, expectedDouble) << text;
    }
}

// Digits with a point somewhere and an optional exponent, as exported by instruments.
std::function<std::string(int)> decimalTexts(int maxDigits, bool withExponent) {
    return [=](int i) {
        std::uint64_t bits = mixed(i);
        const auto next = [&bits](std::uint64_t range) {
            const std::uint64_t drawn = bits % range;
            bits /= range;
            return static_cast<int>(drawn);
        };
        const int digits = 1 + next(maxDigits);
        std::string text = next(4) == 0 ? "-" : "";
        const int point = next(digits + 1);
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text +=
                static_cast<char>('0' + (d < 12 ? next(10) : static_cast<int>(mixed(i + d) % 10)));
        }
        if (withExponent) text += "e" + std::to_string(next(41) - 20);
        return text;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, QuickReadingTest,
    testing::Values(ReadingSweep{"up to seven digits", 200000, decimalTexts(7, false)},
                    ReadingSweep{"up to nine digits with exponents", 200000, decimalTexts(9, true)},
                    ReadingSweep{"up to twenty digits", 50000, decimalTexts(20, false)}),
    testing_support::RowName{});

}  // namespace
}  // namespace tintovar::number_text
