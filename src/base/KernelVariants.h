#pragma once

#include <iterator>
#include <type_traits>
#include <vector>

#include "base/CpuFeatures.h"

namespace tz {

// One form of a kernel: a name for test messages, the processor features it needs and the
// function. Each kernel lists its forms once, the plain one first (it needs nothing), the others
// by width, every form giving the same results; the kernel runs the best its processor allows,
// chosen once, and its tests run every form the processor allows against the plain one.
template <class Function>
struct KernelVariant {
    const char* Name;
    CpuFeatures Needs;
    Function Run;
};

// Whether `features` hold everything `variant` needs.
template <class Variant>
bool Allowed(const Variant& variant, CpuFeatures features) {
    return (variant.Needs & ~features) == 0;
}

// The variants of `list` that `features` allow, in list order: the plain one first.
template <class List>
auto AllowedVariants(const List& list, CpuFeatures features = UsableCpuFeatures()) {
    std::vector<std::decay_t<decltype(*std::begin(list))>> allowed;
    for (const auto& variant : list) {
        if (Allowed(variant, features)) allowed.push_back(variant);
    }
    return allowed;
}

// The function of the last variant of `list` that `features` allow: the widest.
template <class List>
auto BestVariant(const List& list, CpuFeatures features = UsableCpuFeatures()) {
    auto best = std::begin(list)->Run;
    for (const auto& variant : list) {
        if (Allowed(variant, features)) best = variant.Run;
    }
    return best;
}

}  // namespace tz
