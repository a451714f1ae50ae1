// Runs a kernel test once on each instruction set compiled in that this processor offers, each
// chosen in turn through the kernels' run-time dispatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/dispatch.h"
#include "support/case_name.h"

namespace tintovar::kernel {

template <class Param>
class OnEachTargetOf : public testing::TestWithParam<Param> {
protected:
    void SetUp() override { chooseTargetForTest(target(this->GetParam())); }
    void TearDown() override { chooseTargetForTest(0); }

private:
    static std::int64_t target(std::int64_t t) { return t; }
    template <class Row>
    static std::int64_t target(const std::tuple<std::int64_t, Row>& p) {
        return std::get<0>(p);
    }
};

using OnEachTarget = OnEachTargetOf<std::int64_t>;

inline std::string targetName(const testing::TestParamInfo<std::int64_t>& info) {
    return testing_support::identifier(instructionSetName(info.param));
}

// For a table crossed with the targets: the target's name, then the row's.
struct TargetAndRowName {
    template <class Row>
    std::string operator()(
        const testing::TestParamInfo<std::tuple<std::int64_t, Row>>& info) const {
        return testing_support::identifier(
            std::string(instructionSetName(std::get<0>(info.param))) + "_" +
            std::get<1>(info.param).name);
    }
};

}  // namespace tintovar::kernel
