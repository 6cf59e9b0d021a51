#pragma once

#include <cstdint>
#include <random>

namespace tz {

// The program's one pseudo-random generator of uniform whole numbers 0 .. n - 1. Seeded from the
// clock at start-up; tests and the tool's --seed fix the seed. The draw is our own (Lemire's
// multiply-and-reject on a 64-bit Mersenne Twister), so a seed gives the same mosaic with every
// standard library.
class Random {
  public:
    Random();  // seeded from the clock
    explicit Random(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A uniform whole number in 0 .. n - 1; n must be at least 1.
    uint32_t Below(uint32_t n);

  private:
    std::mt19937_64 engine_;
};

}  // namespace tz
