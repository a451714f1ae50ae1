// tintovar-convert with chromatic adaptation and the correlated colour temperature: the lines,
// the whites they are computed under, and the options that do not go together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_run.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using AdaptationCase = testing_support::CommandCase;
using testing_support::operator+;

class AdaptationCommandTest : public testing::TestWithParam<AdaptationCase> {};

TEST_P(AdaptationCommandTest, WritesTheLineUnderItsWhite) {
    testing_support::expectRun(GetParam());
}

const std::vector<std::string> kSource = {"--observer", "2", "--illuminant", "self"};
const std::string kOutOfBounds =
    "Input Values out of Bounds.\nCheck Values and Decimal Point Definition.\n";

std::string usage(const std::string& message) {
    return "tintovar-convert: " + message + "; see tintovar-convert --help\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, AdaptationCommandTest, testing::Values(
    // D65's table white as a light source: the CIE gives 6504 K and Duv 0.0032.
    AdaptationCase{"cct_of_daylight", kSource + std::vector<std::string>{
        "--to", "cct", "95.04", "100", "108.89"}, {}, 0, "CCT: 6504 K\t Duv: 0.0032\n", {}},
    AdaptationCase{"cct_by_robertson", kSource + std::vector<std::string>{
        "--to", "cct", "--cct-method", "robertson1968", "95.04", "100", "108.89"}, {}, 0,
        "CCT: 6503 K\t Duv: 0.0033\n", {}},
    AdaptationCase{"from_a_data_sheet_to_daylight_s_chromaticity", kSource +
        std::vector<std::string>{"--from", "cct", "--to", "yxy", "50", "6504", "0.0032"}, {}, 0,
        "Y: 50.0\t x: 0.3127\t y: 0.3290\n", {}},
    AdaptationCase{"far_from_the_locus", kSource + std::vector<std::string>{
        "--to", "cct", "30", "50", "10"}, {}, 1, {}, kOutOfBounds},
    AdaptationCase{"beyond_the_range_of_use_as_a_start", kSource + std::vector<std::string>{
        "--from", "cct", "--to", "yxy", "50", "900", "0"}, {}, 1, {}, kOutOfBounds},
    AdaptationCase{"cct_needs_the_2_degree_observer", {"--observer", "10", "--illuminant", "self",
        "--to", "cct", "95", "100", "108"}, {}, 64, {},
        usage("\"CCT Duv\" needs a self-luminous source with the 2° observer")},
    AdaptationCase{"cct_needs_a_light_source", {"--observer", "2", "--to", "cct", "95", "100",
        "108"}, {}, 64, {}, usage("\"CCT Duv\" needs a self-luminous source with the 2° observer")},
    AdaptationCase{"cct_columns", kSource + std::vector<std::string>{"--to", "cct", "--format",
        "csv"}, "95.04,100,108.89\n", 0, "CCT,Duv,status\n6504,0.0032,\n", {}},
    // A's own white, adapted to D65, is D65's white: the perfect diffuser.
    AdaptationCase{"white_onto_white", {"--observer", "2", "--illuminant", "A", "--adapt-to",
        "D65", "--to", "lab", "109.85", "100", "35.58"}, {}, 0,
        "L*: 100.00\t a*: 0.00\t b*: 0.00\n", {}},
    AdaptationCase{"the_end_s_offer_follows_the_adapted_white", {"--observer", "2",
        "--illuminant", "D50", "--adapt-to", "D65", "--to", "rxryrz", "40", "40", "30"}, {}, 0,
        "Rx: 42.4\t Ry: 39.9\t Rz: 36.4\n", {}},
    AdaptationCase{"an_adapted_white_without_the_end_s_data", {"--observer", "2", "--adapt-to",
        "D50", "--to", "rxryrz", "40", "40", "30"}, {}, 64, {},
        usage("\"Rx Ry Rz\" needs illuminant A, C or D65")},
    // A standard measured under A against a sample under D65: the same white both, ΔE 0 once
    // the standard is adapted; without it, A's white is no colour under D65.
    AdaptationCase{"an_adapted_standard", {"--observer", "2", "--to", "deab", "--adapt-standard",
        "A", "--standard", "109.85", "100", "35.58", "95.04", "100", "108.89"}, {}, 0,
        "ΔE*ab: 0.00\t ΔL*: 0.00\t Δa*: 0.00\t Δb*: 0.00\t ΔC*: 0.00\t ΔH*: 0.00\n", {}},
    AdaptationCase{"the_same_standard_unadapted", {"--observer", "2", "--to", "deab",
        "--standard", "109.85", "100", "35.58", "95.04", "100", "108.89"}, {}, 1, {},
        "The standard: " + kOutOfBounds},
    AdaptationCase{"an_unknown_transform", {"--adapt-to", "A", "--cat", "sharp", "1", "1", "1"},
        {}, 64, {}, usage("unknown --cat 'sharp' (xyz, vonkries, bradford, cat02 or cat16)")},
    AdaptationCase{"a_transform_without_adaptation", {"--cat", "cat02", "1", "1", "1"}, {}, 64,
        {}, usage("--cat goes with --adapt-to or --adapt-standard")},
    AdaptationCase{"an_unknown_white", {"--adapt-to", "D93", "1", "1", "1"}, {}, 64, {},
        usage("unknown illuminant 'D93' for --adapt-to")},
    AdaptationCase{"a_method_without_cct", {"--cct-method", "ohno2013", "1", "1", "1"}, {}, 64,
        {}, usage("--cct-method is for the end equation cct")},
    AdaptationCase{"an_adapted_standard_without_a_standard", {"--adapt-standard", "A", "1", "1",
        "1"}, {}, 64, {}, usage("--adapt-standard goes with --standard V1 V2 V3")},
    AdaptationCase{"adaptation_of_a_qc_run_s_illuminants", {"--from", "spectrum", "--illuminant",
        "D65,A", "--adapt-to", "C"}, {}, 64, {},
        usage("--adapt-to and --adapt-standard take one --illuminant, not a list")}),
    testing_support::RowName{});
// clang-format on

}  // namespace
}  // namespace tintovar::cli
