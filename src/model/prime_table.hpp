// The first 1000 primes, the pool every puzzle's secret factors come from.
#pragma once

#include <array>
#include <cstdint>

namespace kintrel::model {

inline constexpr int prime_count = 1000;

// Computed once at compile time by trial division; entry 999 is 7919.
extern const std::array<std::uint32_t, prime_count> prime_table;

} // namespace kintrel::model
