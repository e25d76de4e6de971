// The level table: which degree and which prime pool each value of current_level plays with.
#pragma once

#include <cstdint>

namespace kintrel::model {

constexpr std::int32_t degree_for_level(std::int32_t level) {
    return level == 1 ? 10 : level == 2 ? 12 : 8;
}

// Largest index into prime_table of the level's pool.
constexpr int largest_prime_index(std::int32_t level) {
    return level == 1 ? 308 : level == 2 ? 999 : 96;
}

} // namespace kintrel::model
