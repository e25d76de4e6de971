// Tests of the prime table and the prime draw: pools, uniform mapping, seeds and the failing
// source.
#include "model/levels.hpp"
#include "model/prime_draw.hpp"
#include "model/prime_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace kintrel::model;

namespace {

// A source that gives the same value at each call. The draw becomes repeatable, and because the
// source never fails the tests can call value() on the result directly.
random_source fixed_seed(std::uint32_t seed) {
    return [seed]() -> std::optional<std::uint32_t> { return seed; };
}

struct level_pool {
    std::int32_t level;
    std::uint32_t largest_prime;
    int degree;
};

// Levels 7 and -1 lie outside the three real ones and must fall back to the pool and degree of
// level 0.
const level_pool pools[] = {{0, 509, 8}, {1, 2039, 10}, {2, 7919, 12}, {7, 509, 8}, {-1, 509, 8}};

} // namespace

// Builds the primes up to 7919 independently with a sieve, so a mistyped or misplaced table entry
// cannot agree with it by accident.
TEST(prime_table, holds_exactly_the_first_thousand_primes) {
    std::vector<bool> composite(7920, false);
    std::vector<std::uint32_t> sieve;
    for (std::uint32_t i = 2; i < composite.size(); ++i) {
        if (composite[i])
            continue;
        sieve.push_back(i);
        // Striking starts at i * i because smaller multiples have a smaller prime factor and are
        // struck already. The largest square, 7919 * 7919, is about 63 million and fits in 32
        // bits.
        for (std::uint32_t j = i * i; j < composite.size(); j += i)
            composite[j] = true;
    }
    // Has to stop the test on a mismatch, since std::equal below reads as many table entries as
    // the sieve holds.
    ASSERT_EQ(sieve.size(), 1000u);
    EXPECT_TRUE(std::equal(sieve.begin(), sieve.end(), prime_table.begin()));
    EXPECT_EQ(prime_table[0], 2u);
    // The indexes 96, 308 and 999 are the last ones of the three pools, which therefore hold 97,
    // 309 and 1000 primes.
    EXPECT_EQ(prime_table[96], 509u);
    EXPECT_EQ(prime_table[308], 2039u);
    EXPECT_EQ(prime_table[999], 7919u);
}

TEST(uniform_index, rejects_exactly_the_top_partial_block) {
    struct row {
        std::uint32_t largest;
        std::uint32_t rejected;
    };
    // The rejected count is 2^32 mod n. For n = 97, 97 * 44278013 = 4294967261, which leaves 35
    // values at the top that would favour the low indexes if they were mapped too.
    for (const row r : {row{96, 35}, row{308, 166}, row{999, 296}}) {
        const std::uint32_t n = r.largest + 1;
        const std::uint32_t first_rejected =
            static_cast<std::uint32_t>(0x100000000ull - r.rejected);
        // The first rejected output is skipped and the next one decides.
        std::vector<std::uint32_t> outputs{first_rejected, 0xFFFFFFFFu, first_rejected - 1};
        std::size_t next = 0;
        // at() throws if a fourth output is asked for, so rejecting one value too many fails here
        // instead of reading past the end.
        auto generator = [&] { return outputs.at(next++); };
        EXPECT_EQ(uniform_index(generator, r.largest), (first_rejected - 1) % n) << n;
        EXPECT_EQ(next, 3u) << n;
    }
}

TEST(draw_prime_pair, draws_only_from_the_pool_of_the_level) {
    for (const level_pool& pool : pools) {
        for (std::uint32_t seed = 0; seed < 3000; ++seed) {
            const prime_pair p = draw_prime_pair(pool.level, fixed_seed(seed)).value();
            for (std::uint32_t prime : {p.first, p.second}) {
                ASSERT_LE(prime, pool.largest_prime) << "level " << pool.level;
                // A prime must fit in degree + 1 bits to be enterable on the board: 509 < 512,
                // 2039 < 2048 and 7919 < 8192.
                ASSERT_LT(prime, 1u << (pool.degree + 1)) << "level " << pool.level;
                ASSERT_TRUE(std::binary_search(prime_table.begin(), prime_table.end(), prime));
            }
        }
    }
}

TEST(draw_prime_pair, both_ends_of_every_pool_can_be_drawn) {
    for (const level_pool& pool : pools) {
        bool smallest = false;
        bool largest = false;
        // The seed limit only bounds a failing run; the loop ends as soon as both ends of the pool
        // have turned up.
        for (std::uint32_t seed = 0; seed < 200000 && !(smallest && largest); ++seed) {
            const prime_pair p = draw_prime_pair(pool.level, fixed_seed(seed)).value();
            smallest = smallest || p.first == 2 || p.second == 2;
            largest = largest || p.first == pool.largest_prime || p.second == pool.largest_prime;
        }
        EXPECT_TRUE(smallest) << "level " << pool.level;
        EXPECT_TRUE(largest) << "level " << pool.level;
    }
}

TEST(draw_prime_pair, the_same_seed_gives_the_same_pair_and_the_draws_are_independent) {
    const prime_pair a = draw_prime_pair(2, fixed_seed(12345)).value();
    const prime_pair b = draw_prime_pair(2, fixed_seed(12345)).value();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Independent draws: over many seeds the same prime comes twice now and then.
    int doubles = 0;
    // Level 0 has the smallest pool, 97 primes, so about one pair in 97 is a double, some 20 in
    // 2000 seeds. A draw that excluded repeats would give none.
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        const prime_pair p = draw_prime_pair(0, fixed_seed(seed)).value();
        doubles += p.first == p.second;
    }
    EXPECT_GT(doubles, 0);
}

// The pair is the first two accepted outputs of one generator seeded with the value: a draw that
// reused the first index, or seeded a second generator, gives another pair.
class draw_from_seed : public ::testing::TestWithParam<std::tuple<std::uint32_t, std::int32_t>> {};

TEST_P(draw_from_seed, takes_the_first_two_accepted_outputs_of_one_generator) {
    const auto [seed, level] = GetParam();
    const std::uint32_t n = static_cast<std::uint32_t>(largest_prime_index(level)) + 1;
    // The C++ standard fixes the output sequence of mt19937 for a seed, so the expected pair is
    // the same on every platform.
    std::mt19937 reference(seed);
    const auto next_index = [&] {
        for (;;) {
            // For n = 97 the bound below is 97 * 44278013 = 4294967261, the first rejected value
            // of the uniform_index test. Dividing 0xFFFFFFFF instead of 2^32 gives the same bound
            // because none of the pool sizes divides 2^32.
            const std::uint32_t v = static_cast<std::uint32_t>(reference());
            if (v < n * (0xFFFFFFFFu / n)) // outside the top partial block
                return v % n;
        }
    };
    // Two separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated either way round.
    const std::uint32_t first = prime_table[next_index()];
    const std::uint32_t second = prime_table[next_index()];
    const prime_pair drawn = draw_prime_pair(level, fixed_seed(seed)).value();
    EXPECT_EQ(drawn.first, first);
    EXPECT_EQ(drawn.second, second);
}

INSTANTIATE_TEST_SUITE_P(seeds_and_levels, draw_from_seed,
                         ::testing::Combine(::testing::Values(0u, 1u, 12345u, 0xFFFFFFFFu),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             // Gives names such as seed_12345_level_2, using only characters that
                             // gtest accepts.
                             return "seed_" + std::to_string(std::get<0>(info.param)) + "_level_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(draw_prime_pair, a_failing_or_missing_source_draws_no_pair) {
    const random_source failing = []() -> std::optional<std::uint32_t> { return std::nullopt; };
    EXPECT_EQ(draw_prime_pair(0, failing), std::nullopt);
    EXPECT_EQ(draw_prime_pair(2, random_source{}), std::nullopt);
    // A source that works again draws again: the failure is reported, never remembered.
    bool fail = true;
    // Captures fail by reference, so clearing it later also changes what the already built source
    // returns.
    const random_source flaky = [&]() -> std::optional<std::uint32_t> {
        if (fail)
            return std::nullopt;
        return 7u;
    };
    EXPECT_FALSE(draw_prime_pair(1, flaky).has_value());
    fail = false;
    EXPECT_TRUE(draw_prime_pair(1, flaky).has_value());
}

TEST(system_random, yields_values) {
    // Two successive values agreeing would happen once in 2^32 runs.
    const auto a = system_random();
    const auto b = system_random();
    // Both values must be present before they are dereferenced in the comparison.
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}
