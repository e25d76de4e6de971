// The level table: each level's name, the degree of its factors and the size of its prime pool.
// Everything that knows of levels (the draw, the session, the controls, every front end) loops
// over this table, so a level is added here and nowhere else.
#pragma once

#include "model/prime_table.hpp"

#include <cstdint>
#include <iterator>

namespace kintrel::model {

struct level_info {
    // The level button's caption, in English (the texts' catalog translates it).
    const char* name;
    // Each factor's degree: its bits 0..degree are played.
    std::int32_t degree;
    // The puzzle's primes are drawn from this many of the first primes.
    int prime_pool;
};

inline constexpr level_info levels[] = {
    {"Easy", 8, 97},
    {"Medium", 10, 309},
    {"Hard", 12, 1000},
};

inline constexpr int level_count = static_cast<int>(std::size(levels));

// A value outside the table (a stored level a player or another version wrote) plays as the
// first level.
constexpr const level_info& level_of(std::int32_t level) {
    return level >= 0 && level < level_count ? levels[level] : levels[0];
}

constexpr std::int32_t degree_for_level(std::int32_t level) {
    return level_of(level).degree;
}

// Largest index into prime_table of the level's pool.
constexpr int largest_prime_index(std::int32_t level) {
    return level_of(level).prime_pool - 1;
}

// The board's rows hold powers 0..2*degree in 32 entries, and a factor is a 32-bit mask.
constexpr bool levels_fit() {
    for (const level_info& l : levels)
        if (l.degree < 1 || 2 * l.degree >= 32 || l.prime_pool < 2 || l.prime_pool > prime_count)
            return false;
    return true;
}
static_assert(levels_fit(), "every level's degree fits the rows and its pool the prime table");

} // namespace kintrel::model
