#include "quiz/random_source.h"

namespace quiz {

std::uint32_t RandomSource::below(std::uint32_t n) {
    state_ = state_ * 134775813u + 1u; // wraps mod 2^32
    // The upper 32 bits of the exact 64-bit product: floor(state * n / 2^32).
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
}

std::int32_t RandomSource::range(std::int32_t a, std::int32_t b) {
    return a + static_cast<std::int32_t>(below(static_cast<std::uint32_t>(b - a)));
}

} // namespace quiz
