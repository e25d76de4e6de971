// Draws the two secret primes of a new puzzle from a level's pool.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace kintrel::model {

// One unsigned 32-bit value from a non-deterministic source, or nothing when the source failed.
using random_source = std::function<std::optional<std::uint32_t>()>;

// The operating system's generator: rand_s on Windows, getentropy elsewhere
// (the kernel's generator on Linux, the browser's crypto.getRandomValues under Emscripten).
std::optional<std::uint32_t> system_random();

struct prime_pair {
    std::uint32_t first;
    std::uint32_t second;
};

// Seeds a fresh MT19937 from one value of source and draws two pool indices uniformly.
// Nothing when the source failed (or there is none): no pair is made up in its place.
std::optional<prime_pair> draw_prime_pair(std::int32_t level, const random_source& source);

// Maps generator outputs to an index of 0..largest with equal probability (rejection of the
// top partial block). next() is called until an output is accepted.
template <typename Generator> std::uint32_t uniform_index(Generator& next, std::uint32_t largest) {
    const std::uint32_t n = largest + 1;
    const std::uint32_t limit = 0xFFFFFFFFu / n;
    for (;;) {
        const std::uint32_t v = static_cast<std::uint32_t>(next());
        if (v / n < limit)
            return v % n;
    }
}

} // namespace kintrel::model
