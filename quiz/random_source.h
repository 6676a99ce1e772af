#pragma once

#include <cstdint>

namespace quiz {

// The program's one source of random choices: a 32-bit linear congruential
// generator that starts from state 0 in every run, so every run makes the
// same sequence of draws. The multiplier 134775813 and taking the upper half
// of state x n are what make the draws match the designed sequence exactly;
// none of <random>'s engines or distributions gives the same numbers.
class RandomSource {
  public:
    explicit RandomSource(std::uint32_t state = 0) : state_(state) {}

    // Steps the state once and returns a value in 0..n-1 (n >= 1).
    std::uint32_t below(std::uint32_t n);

    // A value in [a, b), a < b: a plus a draw below b - a.
    std::int32_t range(std::int32_t a, std::int32_t b);

    std::uint32_t state() const { return state_; }

  private:
    std::uint32_t state_;
};

} // namespace quiz
