// Names parameterised test cases after the row's own description.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tintovar::testing_support {

// GoogleTest accepts only letters, digits and underscores in a case name.
inline std::string identifier(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

// Use as the last argument of INSTANTIATE_TEST_SUITE_P for rows with a `name` member.
struct RowName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return identifier(row.param.name);
    }
};

}  // namespace tintovar::testing_support
