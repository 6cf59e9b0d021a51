#pragma once

#include <cstdint>

namespace tz {

// A set of instruction-set extensions, one bit each, that the wide forms of the kernels use.
using CpuFeatures = uint32_t;

namespace cpu {
// Every x86-64 processor has SSE2; it is a feature all the same, so that the plain-code switch
// takes the 128-bit forms away too.
constexpr CpuFeatures Sse2 = 1u << 0;
constexpr CpuFeatures Avx2 = 1u << 1;
constexpr CpuFeatures Fma = 1u << 2;
constexpr CpuFeatures Avx512F = 1u << 3;
constexpr CpuFeatures Avx512BW = 1u << 4;
constexpr CpuFeatures Avx512Vbmi = 1u << 5;
}  // namespace cpu

// The name of the environment variable that makes every kernel run its plain form.
inline constexpr char kPlainCodeSwitch[] = "TZ_PLAIN_CODE";

// The features this processor has and the system lets programs use; none on processors of
// other families. Read once.
CpuFeatures ProcessorFeatures();

// The features the kernels may use: the processor's, or none when the plain-code switch is set
// to anything but "" or "0" at the first call. Read once, so a kernel's choice never changes.
CpuFeatures UsableCpuFeatures();

// What UsableCpuFeatures gives for the processor's `features` and the switch's value (nullptr
// when the variable is not set).
CpuFeatures FeaturesAllowedBy(const char* plainCodeSwitch, CpuFeatures features);

}  // namespace tz
