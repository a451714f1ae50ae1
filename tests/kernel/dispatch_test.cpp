// The kernels' own dispatch: the feature check finds the instruction sets Highway's library
// finds on this processor (the test binary links that library for the comparison alone), and a
// target chosen for a test is the version the calls reach.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <vector>

#include "kernel/dispatch.h"
#include "kernel/row_kernel.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

TEST(DispatchTest, SupportsWhatHighwayDetects) {
    // Highway's target bits rise as the instruction sets narrow, so the lowest comes first.
    std::vector<std::int64_t> highways;
    const std::int64_t usable = hwy::SupportedTargets() & HWY_TARGETS;
    for (std::int64_t bit = 1; bit != 0 && bit <= usable; bit <<= 1)
        if ((usable & bit) != 0) highways.push_back(bit);
    EXPECT_EQ(supportedTargets(), highways);
}

TEST(DispatchTest, ChoosesTheBestSupportedTarget) {
    EXPECT_STREQ(kernelTarget(), instructionSetName(supportedTargets().front()));
}

using ChosenTargetTest = OnEachTarget;

TEST_P(ChosenTargetTest, IsTheVersionTheCallsReach) {
    EXPECT_STREQ(kernelTarget(), instructionSetName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Targets, ChosenTargetTest, testing::ValuesIn(supportedTargets()),
                         targetName);

}  // namespace
}  // namespace tintovar::kernel
