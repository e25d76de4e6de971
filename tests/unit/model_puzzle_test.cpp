// Tests of the puzzle rules: Target and Total rows, solving, hints, reset, level and clock.
#include "model/prime_table.hpp"
#include "model/puzzle.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <random>

using namespace kintrel::model;

namespace {

// A puzzle whose drawn primes are set by the test, as new_puzzle would have stored them.
class puzzle_with_answers : public ::testing::Test {
  protected:
    // Sets the answers and the target only. The product is cut to the current degree, so a test
    // that changes the degree must do so before calling this. The total and solved stay stale
    // until update_total runs.
    void answers(std::uint32_t cyan, std::uint32_t yellow) {
        game.answer_cyan = static_cast<std::int32_t>(cyan);
        game.answer_yellow = static_cast<std::int32_t>(yellow);
        game.target_coeffs = product_coeffs(cyan, yellow, game.degree);
    }

    // A counting source: each call gives the next seed, so repeated new puzzles draw different
    // pairs and still repeat from run to run. The lambda is mutable because it keeps its count in
    // its own capture.
    static random_source seeds_from(std::uint32_t first) {
        return [next = first]() mutable -> std::optional<std::uint32_t> { return next++; };
    }

    // gtest builds a new fixture for each test, so each starts from a fresh puzzle. Several tests
    // rely on its starting degree of 8.
    puzzle game{seeds_from(1)};
};

// Leaves out current_level, so a test that cares about the level has to check it separately.
bool same_state(const puzzle& a, const puzzle& b) {
    return a.degree == b.degree && a.cyan_bits == b.cyan_bits && a.yellow_bits == b.yellow_bits &&
           a.answer_cyan == b.answer_cyan && a.answer_yellow == b.answer_yellow &&
           a.target_coeffs == b.target_coeffs && a.total_coeffs == b.total_coeffs &&
           a.elapsed_seconds == b.elapsed_seconds && a.solved == b.solved;
}

} // namespace

// Coefficient k is the number of pairs of set bits, one from each factor, whose positions add up
// to k. For 5 (bits 0 and 2) and 7 (bits 0, 1 and 2), position 2 is reached as 0 + 2 and 2 + 0,
// which gives the 2 in the middle. The row starts at the lowest power, and entries not listed are
// 0.
TEST(product_coeffs, counts_pairs_of_set_bits_without_carrying) {
    struct row {
        std::uint32_t a, b;
        coeff_row expected;
    };
    const row rows[] = {
        {5, 7, {1, 1, 2, 1, 1}},
        {3, 3, {1, 2, 1}},
        {2, 3, {0, 1, 1}},
        {0, 7, {}},
        {0x1FF, 0x1FF, {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const row& r : rows)
        EXPECT_EQ(product_coeffs(r.a, r.b, 8), r.expected) << r.a << " x " << r.b;
}

// At degree 8 the bits 0 to 8 count, so bit 9 contributes nothing and the row stays zero.
TEST(product_coeffs, ignores_bits_above_the_degree) {
    EXPECT_EQ(product_coeffs(1u << 9, 1, 8), coeff_row{});
}

// Solving compares coefficient rows, not masks. The target of 2 and 3 is {0, 1, 1}; 1 and 6 give
// the same row, since 6 has bits 1 and 2. The pair 2 and 2 gives {0, 0, 1}, and 3 and 3 gives {1,
// 2, 1}.
TEST_F(puzzle_with_answers, any_factor_pair_with_the_right_product_solves) {
    answers(2, 3);
    struct row {
        std::uint32_t cyan, yellow;
        bool solved;
    };
    for (const row r : {row{2, 3, true}, row{3, 2, true}, row{1, 6, true}, row{6, 1, true},
                        row{0, 0, false}, row{2, 2, false}, row{3, 3, false}}) {
        game.cyan_bits = r.cyan;
        game.yellow_bits = r.yellow;
        game.update_total();
        EXPECT_EQ(game.solved, r.solved) << r.cyan << " x " << r.yellow;
    }
}

TEST_F(puzzle_with_answers, new_puzzle_stores_the_product_and_clears_the_board) {
    // The board is made dirty first, so the zeros checked below must come from new_puzzle.
    game.cyan_bits = 3;
    game.yellow_bits = 5;
    game.elapsed_seconds = 17;
    ASSERT_EQ(game.new_puzzle(), draw_status::drawn);
    EXPECT_NE(game.answer_cyan, 0);
    EXPECT_NE(game.answer_yellow, 0);
    EXPECT_EQ(game.target_coeffs,
              product_coeffs(static_cast<std::uint32_t>(game.answer_cyan),
                             static_cast<std::uint32_t>(game.answer_yellow), 8));
    EXPECT_EQ(game.cyan_bits, 0u);
    EXPECT_EQ(game.yellow_bits, 0u);
    EXPECT_EQ(game.elapsed_seconds, 0);
    // Both answers are nonzero, so the target has at least one nonzero coefficient, which the
    // all-zero total of empty masks cannot match.
    game.update_total();
    EXPECT_FALSE(game.solved) << "two empty masks never solve";
}

// The answers 5 (bits 0 and 2) and 7 (bits 0 to 2) take five hints from an empty board: cyan
// becomes 1, then 5, and only then yellow becomes 1, 3 and 7.
TEST_F(puzzle_with_answers, hints_fix_cyan_then_yellow_lowest_bit_first) {
    answers(5, 7);
    const struct {
        std::uint32_t cyan, yellow;
    } expected[] = {{1, 0}, {5, 0}, {5, 1}, {5, 3}, {5, 7}};
    for (const auto& step : expected) {
        ASSERT_TRUE(game.give_hint());
        EXPECT_EQ(game.cyan_bits, step.cyan);
        EXPECT_EQ(game.yellow_bits, step.yellow);
    }
    // With both masks equal to the answers there is nothing left to fix, so the hint must return
    // false and leave the state alone.
    const puzzle before = game;
    EXPECT_FALSE(game.give_hint());
    EXPECT_TRUE(same_state(before, game));
}

// A hint may clear a bit as well as set one: cyan 7 differs from its answer 5 in bit 1, which is
// cleared. The board then holds 5 and 5, whose row {1, 0, 2, 0, 1} is not the target {1, 1, 2, 1,
// 1}.
TEST_F(puzzle_with_answers, a_hint_unsolves_a_board_solved_with_swapped_factors) {
    answers(5, 7);
    game.cyan_bits = 7;
    game.yellow_bits = 5;
    game.elapsed_seconds = 9;
    game.update_total();
    ASSERT_TRUE(game.solved);
    ASSERT_TRUE(game.give_hint());
    EXPECT_EQ(game.cyan_bits, 5u);
    EXPECT_EQ(game.elapsed_seconds, 9);
    EXPECT_TRUE(game.solved) << "the hint leaves solved to the next update";
    game.update_total();
    EXPECT_FALSE(game.solved);
}

// Each hint corrects one wrong bit, so the number of hints equals the number of differing bits.
// Random masks serve as answers here, as the rule does not depend on primes, and the fixed
// generator seed makes a failure repeatable.
TEST_F(puzzle_with_answers, the_number_of_effective_hints_is_the_hamming_distance) {
    std::mt19937 rng(2024);
    for (std::int32_t level : {0, 1, 2}) {
        // Set before answers(), which builds the target with this degree. The limit below has
        // degree + 1 ones, 511 at degree 8.
        game.degree = degree_for_level(level);
        const std::uint32_t limit = (1u << (game.degree + 1)) - 1;
        for (int round = 0; round < 200; ++round) {
            answers(rng() & limit, rng() & limit);
            game.cyan_bits = rng() & limit;
            game.yellow_bits = rng() & limit;
            // Has to be counted before the loop, because the hints change both masks.
            const int distance =
                std::popcount(game.cyan_bits ^ static_cast<std::uint32_t>(game.answer_cyan)) +
                std::popcount(game.yellow_bits ^ static_cast<std::uint32_t>(game.answer_yellow));
            int hints = 0;
            // The bound of 26 is two masks of 13 bits at degree 12. It also ends the loop if a
            // hint keeps returning true without progress.
            while (game.give_hint())
                ASSERT_LE(++hints, 26);
            EXPECT_EQ(hints, distance);
            EXPECT_EQ(game.cyan_bits, static_cast<std::uint32_t>(game.answer_cyan));
            EXPECT_EQ(game.yellow_bits, static_cast<std::uint32_t>(game.answer_yellow));
        }
    }
}

// Unlike new_puzzle, a reset gives the same puzzle again: only the two masks and the clock go back
// to zero.
TEST_F(puzzle_with_answers, reset_keeps_the_target_and_the_primes) {
    answers(5, 7);
    game.cyan_bits = 6;
    game.yellow_bits = 1;
    game.elapsed_seconds = 33;
    const coeff_row target = game.target_coeffs;
    game.reset_puzzle();
    EXPECT_EQ(game.target_coeffs, target);
    EXPECT_EQ(game.answer_cyan, 5);
    EXPECT_EQ(game.answer_yellow, 7);
    EXPECT_EQ(game.cyan_bits, 0u);
    EXPECT_EQ(game.yellow_bits, 0u);
    EXPECT_EQ(game.elapsed_seconds, 0);
}

// At degree 8 the valid positions are 0 to 8. Bit 9 and bit -1 must be ignored, and the range has
// to be checked before shifting, because a shift by a negative count is undefined.
TEST_F(puzzle_with_answers, toggling_flips_one_bit_and_stays_within_the_degree) {
    game.toggle_bit(factor::cyan, 3);
    game.toggle_bit(factor::yellow, 8);
    EXPECT_EQ(game.cyan_bits, 8u);
    EXPECT_EQ(game.yellow_bits, 256u);
    game.toggle_bit(factor::cyan, 3);
    game.toggle_bit(factor::cyan, 9);
    game.toggle_bit(factor::yellow, -1);
    EXPECT_EQ(game.cyan_bits, 0u);
    EXPECT_EQ(game.yellow_bits, 256u);
}

// Four ticks count, the two while solved do not, and after yellow goes from 7 to 5 one more tick
// gives 5. The update_total after each change matters, since it refreshes the solved flag that the
// clock obeys.
TEST_F(puzzle_with_answers, the_clock_stops_while_solved_and_resumes_from_its_count) {
    answers(5, 7);
    for (int i = 0; i < 4; ++i)
        game.tick_second();
    game.cyan_bits = 5;
    game.yellow_bits = 7;
    game.update_total();
    game.tick_second();
    game.tick_second();
    EXPECT_EQ(game.elapsed_seconds, 4);
    game.toggle_bit(factor::yellow, 1);
    game.update_total();
    game.tick_second();
    EXPECT_EQ(game.elapsed_seconds, 5);
}

// The steps share one running count: 10 + 3 = 13, then 0, -4 and the 50 seconds while solved add
// nothing, and 2 more give 15. Adding 2^40 must stop at INT32_MAX instead of wrapping, and a
// further second stays there.
TEST_F(puzzle_with_answers, seconds_counted_at_once_stop_while_solved_and_at_the_top) {
    answers(5, 7);
    struct step {
        std::int64_t seconds;
        bool solved;
        std::int32_t after;
    };
    game.elapsed_seconds = 10;
    for (const step s :
         {step{3, false, 13}, step{0, false, 13}, step{-4, false, 13}, step{50, true, 13},
          step{2, false, 15}, step{std::int64_t{1} << 40, false, INT32_MAX},
          step{1, false, INT32_MAX}}) {
        // With yellow at 7, cyan 5 matches the target and cyan 4 does not, so this alone switches
        // solved on and off between steps.
        game.cyan_bits = s.solved ? 5u : 4u;
        game.yellow_bits = 7;
        game.update_total();
        ASSERT_EQ(game.solved, s.solved);
        game.count_seconds(s.seconds);
        EXPECT_EQ(game.elapsed_seconds, s.after) << s.seconds;
    }
}

// Degree 12 reaches power 24 while degree 8 ends at 16, so entries 17 and up must be zero after
// the change. The mask 0x1FFF sets all 13 bits of the hard level, some of which the easy board
// could not even toggle.
TEST_F(puzzle_with_answers, changing_level_from_hard_to_easy_clears_the_high_powers) {
    ASSERT_EQ(game.set_level(2), draw_status::drawn);
    EXPECT_EQ(game.current_level, 2);
    EXPECT_EQ(game.degree, 12);
    game.cyan_bits = 0x1FFF;
    ASSERT_EQ(game.set_level(0), draw_status::drawn);
    EXPECT_EQ(game.degree, 8);
    EXPECT_EQ(game.cyan_bits, 0u);
    EXPECT_EQ(game.yellow_bits, 0u);
    for (int k = 17; k < 32; ++k)
        EXPECT_EQ(game.target_coeffs[k], 0) << k;
    game.update_total();
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(game.total_coeffs[k], 0) << k;
}

// Writes the level and degree directly instead of calling set_level. If a larger pool were used,
// 300 draws from changing seeds would almost surely bring a prime above 509.
TEST_F(puzzle_with_answers, levels_outside_the_table_play_as_easy) {
    for (std::int32_t level : {7, -1, 0x7fffffff}) {
        game.current_level = level;
        game.degree = degree_for_level(level);
        EXPECT_EQ(game.degree, 8);
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(game.new_puzzle(), draw_status::drawn);
            ASSERT_LE(game.answer_cyan, 509);
            ASSERT_LE(game.answer_yellow, 509);
        }
    }
}

TEST_F(puzzle_with_answers, a_failing_source_changes_nothing) {
    answers(5, 7);
    game.cyan_bits = 1;
    game.elapsed_seconds = 3;
    game.update_total();
    // A second puzzle is needed because the fixture's source works. The state is copied field by
    // field so that broken keeps its own failing source.
    puzzle broken([]() -> std::optional<std::uint32_t> { return std::nullopt; });
    broken.answer_cyan = game.answer_cyan;
    broken.answer_yellow = game.answer_yellow;
    broken.target_coeffs = game.target_coeffs;
    broken.cyan_bits = game.cyan_bits;
    broken.elapsed_seconds = game.elapsed_seconds;
    broken.update_total();
    // Taken after update_total, so the total and the solved flag are up to date and any later
    // difference comes from the failed calls.
    const puzzle before = broken;

    EXPECT_EQ(broken.new_puzzle(), draw_status::source_failed);
    EXPECT_TRUE(same_state(before, broken));

    // A failed level change keeps the level and the degree that the target belongs to.
    EXPECT_EQ(broken.set_level(2), draw_status::source_failed);
    EXPECT_TRUE(same_state(before, broken));
    // Level and degree may change only after a successful draw. Otherwise the old degree 8 target
    // would be played with degree 12 masks.
    EXPECT_EQ(broken.current_level, 0);
}
