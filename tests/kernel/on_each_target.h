// Runs a kernel test once on each instruction set compiled in that this processor offers, each
// chosen in turn by the run-time dispatch.
#pragma once

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace tintovar::kernel {

inline std::vector<std::int64_t> usableTargets() {
    std::vector<std::int64_t> targets;
    const std::int64_t usable = hwy::SupportedTargets() & HWY_TARGETS;
    for (std::int64_t bit = 1; bit != 0 && bit <= usable; bit <<= 1)
        if (usable & bit) targets.push_back(bit);
    return targets;
}

// Makes `target` the only one the dispatch may choose, until the fixture ends.
inline void chooseTarget(std::int64_t target) {
    hwy::SetSupportedTargetsForTest(target);
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

template <class Param>
class OnEachTargetOf : public testing::TestWithParam<Param> {
protected:
    void SetUp() override { chooseTarget(target(this->GetParam())); }
    void TearDown() override { chooseTarget(0); }

private:
    static std::int64_t target(std::int64_t t) { return t; }
    template <class Row>
    static std::int64_t target(const std::tuple<std::int64_t, Row>& p) {
        return std::get<0>(p);
    }
};

using OnEachTarget = OnEachTargetOf<std::int64_t>;

inline std::string targetName(const testing::TestParamInfo<std::int64_t>& info) {
    return testing_support::identifier(hwy::TargetName(info.param));
}

// For a table crossed with the targets: the target's name, then the row's.
struct TargetAndRowName {
    template <class Row>
    std::string operator()(
        const testing::TestParamInfo<std::tuple<std::int64_t, Row>>& info) const {
        return testing_support::identifier(std::string(hwy::TargetName(std::get<0>(info.param))) +
                                           "_" + std::get<1>(info.param).name);
    }
};

}  // namespace tintovar::kernel
