#pragma once

#include <cstdint>

namespace chart {

// splitmix64: small, fully specified, the same on every platform, so a seed
// always draws the same chart. Not the quiz's random source.
class Mix {
  public:
    explicit Mix(std::uint64_t seed) : s_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(unit() * n); } // 0..n-1

  private:
    std::uint64_t s_;
};

} // namespace chart
