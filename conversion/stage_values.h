// What passes between the two stages: tristimulus values, and the values of a result line with
// the layout they are written in.
//
// A line is up to three labelled numbers, six for a colour difference. Every label carries its
// own spaces (the first none in front, the others one) and ends with a blank; the pieces are
// joined by tab characters, two of them before the " Z: " of the "X Y Z" line. A difference
// judged against a tolerance ends in a tab and " Pass" or " Fail".
#pragma once

#include <cstdint>
#include <string_view>

namespace tintovar {

struct Tristimulus {
    float X = 0, Y = 0, Z = 0;
};

inline constexpr int kMostResultFields = 6;

struct ResultField {
    std::string_view label;
    int decimals;
    int columnDecimals = -1;  // in csv and tsv columns, where they differ from the line's
};

// A field's separator and label as one piece, padded to a fixed width, so that a line copies
// the fixed text before each number in one move of kWidth characters.
struct ResultLead {
    static constexpr int kWidth = 16;
    char text[kWidth];
    int length;
};

struct ResultLayout {
    int count;  // 1 for the single-number indices, 4 or 6 for the differences, else 3
    ResultField fields[kMostResultFields];
    std::string_view separators[kMostResultFields - 1];  // before the second field and on
    ResultLead leads[kMostResultFields]{};  // separators[f - 1] and fields[f].label; joinLeads
};

// Fills the layout's leads from its separators and labels, once they are all set.
constexpr void joinLeads(ResultLayout& layout) {
    for (int f = 0; f < layout.count; ++f) {
        ResultLead& lead = layout.leads[f];
        lead = {};
        const std::string_view pieces[2] = {f > 0 ? layout.separators[f - 1] : std::string_view{},
                                            layout.fields[f].label};
        for (const std::string_view piece : pieces)
            for (const char ch : piece) {
                if (lead.length == ResultLead::kWidth) throw "a label longer than a lead holds";
                lead.text[lead.length++] = ch;
            }
    }
}

// A colour difference's judgement against a tolerance; none without one.
enum class Verdict : std::uint8_t { None, Pass, Fail };

// Thrown by an end equation defined for some colours alone (the correlated colour temperature,
// near the Planckian locus): the conversion reports the colour as out of bounds.
struct ResultOutOfBounds {};

struct ResultLine {
    const ResultLayout* layout;
    float values[kMostResultFields];
    Verdict verdict = Verdict::None;
};

}  // namespace tintovar
