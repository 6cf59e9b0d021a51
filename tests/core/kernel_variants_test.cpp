/*
 * Tests how each kernel picks among its processor-specific forms. FeaturesAllowedBy turns the
 * plain-code switch's environment value into a feature mask, and AllowedVariants and BestVariant
 * filter a form table by the features each form needs. Every engine, resample and viewer kernel is
 * checked to list its plain form first. One test runs this same executable again as a child
 * process with the switch set; there another test, skipped otherwise, checks that
 * UsableCpuFeatures is zero and that each kernel offers only its plain form.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/CpuFeatures.h"
#include "base/KernelVariants.h"
#include "engine/CandidateSelection.h"
#include "engine/ColourDifference.h"
#include "engine/MeasureBlocks.h"
#include "engine/TileBlend.h"
#include "resample/MixRows.h"
#include "resample/TwoTapAcross.h"
#include "viewer/OpaqueBlend.h"

namespace tz {
namespace {

TEST(CpuFeatures, ThePlainCodeSwitchTakesEveryFeatureAway) {
    constexpr CpuFeatures kSome = cpu::Sse2 | cpu::Avx2 | cpu::Fma | cpu::Avx512BW;
    // Only an unset variable, the empty string and "0" leave the features as they are. Any other
    // value, even "00" or "yes", clears them all, so the comparison is on the exact text "0", not
    // on its number.
    const struct {
        const char* value;
        CpuFeatures allowed;
    } cases[] = {{nullptr, kSome}, {"", kSome}, {"0", kSome}, {"1", 0}, {"yes", 0}, {"00", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FeaturesAllowedBy(c.value, kSome), c.allowed)
            << (c.value ? c.value : "(not set)");
    }
}

// Forms numbered by width, each with what it needs; the best is the last one allowed.
TEST(KernelVariants, TheWidestAllowedFormIsChosen) {
    // Run holds the number that BestVariant returns for the chosen form, so the expected lists
    // compare directly with it.
    const KernelVariant<int> forms[] = {
        {"plain", 0, 0},
        {"sse2", cpu::Sse2, 1},
        {"avx2", cpu::Avx2, 2},
        {"avx512", cpu::Avx512F | cpu::Avx512BW, 3},
        {"avx512vbmi", cpu::Avx512F | cpu::Avx512BW | cpu::Avx512Vbmi, 4},
    };
    // The case without SSE2 still allows both AVX-512 forms: a form needs only the bits listed for
    // it, not those of the narrower forms before it.
    const struct {
        CpuFeatures features;
        std::vector<int> allowed;
    } cases[] = {
        {0, {0}},
        {cpu::Sse2, {0, 1}},
        {cpu::Sse2 | cpu::Avx2 | cpu::Fma, {0, 1, 2}},
        {cpu::Sse2 | cpu::Avx2 | cpu::Avx512F, {0, 1, 2}},  // no AVX-512 BW
        {cpu::Sse2 | cpu::Avx2 | cpu::Avx512F | cpu::Avx512BW, {0, 1, 2, 3}},
        {cpu::Avx512F | cpu::Avx512BW | cpu::Avx512Vbmi, {0, 3, 4}},
        {cpu::Sse2 | cpu::Avx2 | cpu::Avx512F | cpu::Avx512BW | cpu::Avx512Vbmi, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        std::vector<int> allowed;
        for (const auto& form : AllowedVariants(forms, c.features))
            allowed.push_back(form.Run);
        EXPECT_EQ(allowed, c.allowed) << "features " << c.features;
        // The best form is the last allowed one in table order, so a table must run from narrowest
        // to widest for the widest usable form to win.
        EXPECT_EQ(BestVariant(forms, c.features), c.allowed.back()) << "features " << c.features;
    }
}

// The names of the forms of every kernel this processor may run.
std::vector<std::vector<std::string>> FormsOfEveryKernel() {
    std::vector<std::vector<std::string>> kernels;
    // Each kernel's names go into an inner vector of their own, so an empty or wrongly ordered
    // list is reported for that kernel alone.
    auto add = [&](const auto& variants) {
        kernels.emplace_back();
        for (const auto& variant : variants)
            kernels.back().push_back(variant.Name);
    };
    add(ColourDifferenceVariants());
    add(CandidateSelectionVariants());
    add(MeasureRegionsVariants());
    add(TileBlendVariants());
    add(BlendOpaqueBytesVariants());
    add(resample::TwoTapAcross::Variants());
    // MixRows has a form list for each tap count, so the lists for 2 to 5 taps are checked
    // separately.
    for (const int taps : {2, 3, 4, 5})
        add(resample::MixRowsVariants(taps));
    return kernels;
}

// Run by the next test in a process of its own with the switch set; skipped without it.
TEST(PlainCodeSwitch, EveryKernelHasOnlyItsPlainForm) {
    // With the switch unset or "0", the mask passed in stays non-zero and the test skips. Only the
    // child process started by the next test gets past this line.
    if (FeaturesAllowedBy(std::getenv(kPlainCodeSwitch), ~CpuFeatures{0}) != 0)
        GTEST_SKIP() << "runs with " << kPlainCodeSwitch << "=1";
    EXPECT_EQ(UsableCpuFeatures(), 0u);
    for (const auto& forms : FormsOfEveryKernel())
        EXPECT_EQ(forms, std::vector<std::string>{"plain"});
}

TEST(PlainCodeSwitch, SetForAProcessLeavesItsKernelsThePlainForms) {
    // /proc/self/exe gives the path of this running binary on Linux. The filter limits the child
    // to the test above, and 2>&1 puts its error output into the same pipe, so the whole log
    // appears in any failure message.
    const std::string command =
        std::string(kPlainCodeSwitch) + "=1 '" +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=PlainCodeSwitch.EveryKernelHasOnlyItsPlainForm 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // A zero exit status alone would also pass when the child skipped the test. The child must
    // therefore report one passed test and no SKIPPED line.
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

// Without the switch every kernel has its plain form first.
TEST(KernelVariants, EveryKernelListsItsPlainFormFirst) {
    // Runs without the switch, so each list holds every form this processor may use, and the plain
    // one must lead.
    for (const auto& forms : FormsOfEveryKernel()) {
        ASSERT_FALSE(forms.empty());
        EXPECT_EQ(forms.front(), "plain");
    }
}

}  // namespace
}  // namespace tz
