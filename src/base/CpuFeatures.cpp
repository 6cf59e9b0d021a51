/*
 * Detects instruction-set extensions once and keeps them in function-local statics, so later calls
 * are cheap and never change their answer. UsableCpuFeatures applies the plain-code switch on top
 * through FeaturesAllowedBy.
 */
#include "base/CpuFeatures.h"

#include <cstdlib>
#include <string_view>

namespace tz {
namespace {

CpuFeatures ReadProcessorFeatures() {
    CpuFeatures features = 0;
#if defined(__x86_64__)
    // Fills in the processor data that the __builtin_cpu_supports checks below read.
    __builtin_cpu_init();
    const struct {
        bool has;
        CpuFeatures feature;
    } checks[] = {
        {true, cpu::Sse2},
        {__builtin_cpu_supports("avx2") != 0, cpu::Avx2},
        {__builtin_cpu_supports("fma") != 0, cpu::Fma},
        {__builtin_cpu_supports("avx512f") != 0, cpu::Avx512F},
        {__builtin_cpu_supports("avx512bw") != 0, cpu::Avx512BW},
        {__builtin_cpu_supports("avx512vbmi") != 0, cpu::Avx512Vbmi},
    };
    for (const auto& check : checks) {
        if (check.has) features |= check.feature;
    }
#endif
    return features;
}

}  // namespace

CpuFeatures ProcessorFeatures() {
    static const CpuFeatures features = ReadProcessorFeatures();
    return features;
}

CpuFeatures UsableCpuFeatures() {
    static const CpuFeatures features =
        FeaturesAllowedBy(std::getenv(kPlainCodeSwitch), ProcessorFeatures());
    return features;
}

CpuFeatures FeaturesAllowedBy(const char* plainCodeSwitch, CpuFeatures features) {
    const std::string_view value = plainCodeSwitch ? plainCodeSwitch : "";
    // Only an unset, empty or "0" switch keeps the features; "1", "no" or "false" all clear them
    // to 0.
    return value.empty() || value == "0" ? features : 0;
}

}  // namespace tz
