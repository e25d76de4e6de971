// Prime draw: one seed from the system, one MT19937 per puzzle, two uniform pool indices.
#if defined(_WIN32)
#define _CRT_RAND_S // must come before the first C run-time header to declare rand_s
#endif
#include "model/prime_draw.hpp"

#include "model/levels.hpp"
#include "model/prime_table.hpp"

#include <random>

#if defined(_WIN32)
#include <stdlib.h>
#else
#include <unistd.h> // getentropy: glibc and Emscripten's libc both have it
#endif

namespace kintrel::model {

std::optional<std::uint32_t> system_random() {
#if defined(_WIN32)
    unsigned int value = 0;
    if (rand_s(&value) != 0)
        return std::nullopt;
    return value;
#else
    std::uint32_t value = 0;
    if (getentropy(&value, sizeof value) != 0)
        return std::nullopt;
    return value;
#endif
}

std::optional<prime_pair> draw_prime_pair(std::int32_t level, const random_source& source) {
    const std::optional<std::uint32_t> seed = source ? source() : std::nullopt;
    if (!seed)
        return std::nullopt;
    std::mt19937 generator(*seed);
    const auto largest = static_cast<std::uint32_t>(largest_prime_index(level));
    const std::uint32_t first = prime_table[uniform_index(generator, largest)];
    const std::uint32_t second = prime_table[uniform_index(generator, largest)];
    return prime_pair{first, second};
}

} // namespace kintrel::model
