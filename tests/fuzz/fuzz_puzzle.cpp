// Fuzz target: sequences of puzzle operations, with the model's invariants checked after each one.
#include "fuzz_check.hpp"
#include "model/levels.hpp"
#include "model/puzzle.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <optional>

namespace {

namespace model = kintrel::model;
using model::coeff_row;

// The level table as the game's documents give it, kept apart from the code under test.
int degree_of(std::int32_t level) {
    // Levels outside the table take degree 8, as level 0 does, so pick_level's wild values such as
    // -1 and INT_MAX still have an expected degree.
    switch (level) {
    case 1:
        return 10;
    case 2:
        return 12;
    default:
        return 8;
    }
}

// Each limit fits the mask of its level's degree: 509 is below 512, 2039 below 2048 and 7919 below
// 8192. Masking with low_bits therefore cuts nothing from an answer within its limit.
std::uint32_t largest_prime_of(std::int32_t level) {
    switch (level) {
    case 1:
        return 2039;
    case 2:
        return 7919;
    default:
        return 509;
    }
}

// Trial division up to the square root: for 7919 the last divisor tried is 88, as 89 * 89 is 7921.
// Without the test for values below 2, 0 and 1 would skip the loop and pass as prime.
bool is_prime(std::uint32_t v) {
    if (v < 2)
        return false;
    for (std::uint32_t d = 2; d * d <= v; ++d)
        if (v % d == 0)
            return false;
    return true;
}

// Degree n has n + 1 coefficients, so degree 8 gives nine bits, 0x1FF.
std::uint32_t low_bits(int degree) {
    return (std::uint32_t{1} << (degree + 1)) - 1;
}

// Carry-less product by walking the set bits of both masks.
coeff_row product(std::uint32_t a, std::uint32_t b, int degree) {
    // Bits i and j add one to entry i + j, and the sums stay plain counts: 0b11 by 0b11 gives 1,
    // 2, 1 at powers 0 to 2.
    coeff_row row{};
    for (std::uint32_t x = a & low_bits(degree); x != 0; x &= x - 1)
        for (std::uint32_t y = b & low_bits(degree); y != 0; y &= y - 1)
            ++row[static_cast<std::size_t>(std::countr_zero(x) + std::countr_zero(y))];
    return row;
}

bool rows_agree(const coeff_row& a, const coeff_row& b, int degree) {
    for (int k = 0; k <= 2 * degree; ++k)
        if (a[static_cast<std::size_t>(k)] != b[static_cast<std::size_t>(k)])
            return false;
    return true;
}

// The random source answers from a script that each drawing step of the input fills in.
struct scripted_source {
    bool fail = false;
    std::uint32_t seed = 0;
    int calls = 0;
};
// Global because scripted_random takes no arguments; the harness fills it in before each draw.
scripted_source script;

std::optional<std::uint32_t> scripted_random() {
    // Counted before the failure test, so that draw can demand exactly one call whether the source
    // fails or answers.
    ++script.calls;
    if (script.fail)
        return std::nullopt;
    return script.seed;
}

// The defaulted == compares every field, so matching an expected snapshot also proves that an
// operation left the other fields alone. take fills the fields by position, so their order must
// match its list.
struct snapshot {
    std::int32_t level;
    std::int32_t degree;
    std::uint32_t cyan_bits;
    std::uint32_t yellow_bits;
    std::int32_t answer_cyan;
    std::int32_t answer_yellow;
    coeff_row target_coeffs;
    coeff_row total_coeffs;
    std::int32_t elapsed_seconds;
    bool solved;
    friend bool operator==(const snapshot&, const snapshot&) = default;
};

snapshot take(const model::puzzle& p) {
    return {p.current_level, p.degree,        p.cyan_bits,    p.yellow_bits,     p.answer_cyan,
            p.answer_yellow, p.target_coeffs, p.total_coeffs, p.elapsed_seconds, p.solved};
}

void check_row(const coeff_row& row, int degree) {
    for (int k = 0; k < 32; ++k) {
        const std::int32_t v = row[static_cast<std::size_t>(k)];
        // At most degree + 1 pairs of bits share a power: at degree 8, power 8 reaches 9 with the
        // pairs 0 + 8 through 8 + 0.
        FUZZ_CHECK(v >= 0 && v <= degree + 1);
        if (k > 2 * degree)
            FUZZ_CHECK(v == 0);
    }
}

// The hints that change something, counted on a copy, must be the bits still wrong.
void check_hint_count(const model::puzzle& game) {
    model::puzzle copy = game;
    const std::uint32_t mask = low_bits(game.degree);
    const int wrong =
        std::popcount((game.cyan_bits ^ static_cast<std::uint32_t>(game.answer_cyan)) & mask) +
        std::popcount((game.yellow_bits ^ static_cast<std::uint32_t>(game.answer_yellow)) & mask);
    int changed = 0;
    // The bound allows one hint more than both masks have bits. At degree 8 a give_hint that kept
    // returning true would stop at 19, above the 18 that wrong can reach, and fail the check below
    // instead of hanging.
    while (changed <= 2 * (game.degree + 1) && copy.give_hint())
        ++changed;
    FUZZ_CHECK(changed == wrong);
    FUZZ_CHECK(copy.cyan_bits == static_cast<std::uint32_t>(game.answer_cyan));
    FUZZ_CHECK(copy.yellow_bits == static_cast<std::uint32_t>(game.answer_yellow));
    FUZZ_CHECK(copy.elapsed_seconds == game.elapsed_seconds && copy.solved == game.solved);
    FUZZ_CHECK(copy.target_coeffs == game.target_coeffs && copy.total_coeffs == game.total_coeffs);
}

// What the harness knows of the Total row: the masks and degree of the last update_total.
struct total_record {
    coeff_row row{};
    // Kept apart from game.degree because a level change leaves the old Total row in place: after
    // a move from degree 12 to 8 its entries may still reach power 24.
    int degree = 8;
};

void check_state(const model::puzzle& game, const total_record& total) {
    const int n = game.degree;
    FUZZ_CHECK(n == degree_of(game.current_level));
    FUZZ_CHECK((game.cyan_bits & ~low_bits(n)) == 0);
    FUZZ_CHECK((game.yellow_bits & ~low_bits(n)) == 0);

    const auto first = static_cast<std::uint32_t>(game.answer_cyan);
    const auto second = static_cast<std::uint32_t>(game.answer_yellow);
    // Both answers stay zero until a first draw succeeds. The prime checks are skipped then, and
    // the target must equal the product of two empty masks, an all-zero row.
    const bool drawn = first != 0 || second != 0;
    if (drawn) {
        const std::uint32_t largest = largest_prime_of(game.current_level);
        FUZZ_CHECK(is_prime(first) && first <= largest);
        FUZZ_CHECK(is_prime(second) && second <= largest);
    }
    check_row(game.target_coeffs, n);
    FUZZ_CHECK(game.target_coeffs == product(first, second, n));
    if (drawn)
        FUZZ_CHECK(!rows_agree(game.target_coeffs, coeff_row{}, n));

    check_row(game.total_coeffs, total.degree);
    FUZZ_CHECK(game.total_coeffs == total.row);
    FUZZ_CHECK(game.elapsed_seconds >= 0);

    check_hint_count(game);
}

std::int32_t pick_level(FuzzedDataProvider& in) {
    // Three of the eight picks give a real level, three give -1 or an extreme, and the last two
    // give any 32-bit value.
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
    case 1:
    case 2:
        return in.ConsumeIntegralInRange<std::int32_t>(0, 2);
    case 3:
        return -1;
    case 4:
        return INT_MIN;
    case 5:
        return INT_MAX;
    default:
        return in.ConsumeIntegral<std::int32_t>();
    }
}

void script_next_draw(FuzzedDataProvider& in) {
    // About one draw in eight fails. Once the input has run out the provider returns the low end
    // of the range, 0, so such a draw fails too.
    script.fail = in.ConsumeIntegralInRange<int>(0, 7) == 0;
    script.seed = in.ConsumeIntegral<std::uint32_t>();
}

// Checks a draw that went through: masks and clock cleared, the rest as the caller expects.
void check_drawn(const model::puzzle& game, const snapshot& before) {
    FUZZ_CHECK(game.cyan_bits == 0 && game.yellow_bits == 0);
    FUZZ_CHECK(game.elapsed_seconds == 0);
    // A draw leaves the solved flag and the Total row as they were; they move with the next
    // update_total.
    FUZZ_CHECK(game.solved == before.solved);
    FUZZ_CHECK(game.total_coeffs == before.total_coeffs);
}

// Runs a drawing operation; a failed draw must report the failed source and change nothing.
template <typename Operation>
bool draw(model::puzzle& game, FuzzedDataProvider& in, Operation&& operation) {
    // The script must be filled in and the snapshot taken before the operation runs, since the
    // checks below compare against both.
    script_next_draw(in);
    const snapshot before = take(game);
    const int calls = script.calls;
    const model::draw_status status = operation();
    FUZZ_CHECK(script.calls == calls + 1);
    if (status == model::draw_status::source_failed) {
        FUZZ_CHECK(script.fail);
        FUZZ_CHECK(take(game) == before);
        return false;
    }
    FUZZ_CHECK(status == model::draw_status::drawn);
    FUZZ_CHECK(!script.fail);
    return true;
}

void step(model::puzzle& game, FuzzedDataProvider& in, total_record& total) {
    const snapshot before = take(game);
    const int n = game.degree;
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        if (draw(game, in, [&] { return game.new_puzzle(); })) {
            check_drawn(game, before);
            FUZZ_CHECK(game.current_level == before.level && game.degree == before.degree);
        }
        break;
    case 1: {
        const std::int32_t level = pick_level(in);
        // The level is stored as given even when it is outside the table: INT_MIN stays in
        // current_level, with degree 8.
        if (draw(game, in, [&] { return game.set_level(level); })) {
            check_drawn(game, before);
            FUZZ_CHECK(game.current_level == level && game.degree == degree_of(level));
        }
        break;
    }
    case 2: {
        game.reset_puzzle();
        snapshot expected = before;
        expected.cyan_bits = expected.yellow_bits = 0;
        expected.elapsed_seconds = 0;
        FUZZ_CHECK(take(game) == expected);
        break;
    }
    case 3: {
        const std::uint32_t mask = low_bits(n);
        const std::uint32_t cyan_wrong =
            (before.cyan_bits ^ static_cast<std::uint32_t>(before.answer_cyan)) & mask;
        const std::uint32_t yellow_wrong =
            (before.yellow_bits ^ static_cast<std::uint32_t>(before.answer_yellow)) & mask;
        snapshot expected = before;
        // A hint mends one bit, the lowest wrong one, with cyan before yellow. A value and its
        // two's complement negation share just their lowest set bit, so wrong bits 0b0110 give
        // 0b0010.
        if (cyan_wrong != 0)
            expected.cyan_bits ^= cyan_wrong & (~cyan_wrong + 1);
        else if (yellow_wrong != 0)
            expected.yellow_bits ^= yellow_wrong & (~yellow_wrong + 1);
        FUZZ_CHECK(game.give_hint() == (cyan_wrong != 0 || yellow_wrong != 0));
        FUZZ_CHECK(take(game) == expected);
        break;
    }
    case 4:
    case 5: {
        const bool cyan = in.ConsumeBool();
        const int bit = in.ConsumeIntegralInRange<int>(0, n);
        game.toggle_bit(cyan ? model::factor::cyan : model::factor::yellow, bit);
        snapshot expected = before;
        (cyan ? expected.cyan_bits : expected.yellow_bits) ^= std::uint32_t{1} << bit;
        FUZZ_CHECK(take(game) == expected);
        break;
    }
    case 6: {
        game.update_total();
        // The masks are read after the call, but the snapshot comparison below also requires them
        // to be unchanged by it.
        total.row = product(game.cyan_bits, game.yellow_bits, n);
        total.degree = n;
        snapshot expected = before;
        expected.total_coeffs = total.row;
        // The flag follows the rows in both directions, so a solved game can become unsolved.
        // Before a first draw, empty masks match the all-zero target and count as solved.
        expected.solved = rows_agree(total.row, before.target_coeffs, n);
        FUZZ_CHECK(take(game) == expected);
        break;
    }
    case 7: {
        game.tick_second();
        snapshot expected = before;
        // The clock stands still once the puzzle is solved.
        if (!before.solved)
            ++expected.elapsed_seconds;
        FUZZ_CHECK(take(game) == expected);
        break;
    }
    default: {
        // Whole masks set through toggles: the drawn primes in swapped colours, which is another
        // solution, or any two factors at all.
        const bool swapped = in.ConsumeBool();
        const std::uint32_t cyan_goal = swapped ? static_cast<std::uint32_t>(game.answer_yellow)
                                                : in.ConsumeIntegral<std::uint32_t>() & low_bits(n);
        const std::uint32_t yellow_goal = swapped
                                              ? static_cast<std::uint32_t>(game.answer_cyan)
                                              : in.ConsumeIntegral<std::uint32_t>() & low_bits(n);
        // Toggling just the bits that differ from the goal reaches it from whatever masks earlier
        // steps left. The Total row and solved flag stay behind until a later step calls
        // update_total.
        for (int bit = 0; bit <= n; ++bit) {
            if (((game.cyan_bits ^ cyan_goal) >> bit) & 1u)
                game.toggle_bit(model::factor::cyan, bit);
            if (((game.yellow_bits ^ yellow_goal) >> bit) & 1u)
                game.toggle_bit(model::factor::yellow, bit);
        }
        FUZZ_CHECK(game.cyan_bits == cyan_goal && game.yellow_bits == yellow_goal);
        FUZZ_CHECK(game.elapsed_seconds == before.elapsed_seconds && game.solved == before.solved);
        break;
    }
    }
    check_state(game, total);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The script outlives a single call, so it is cleared to make each input give the same run
    // whatever came before it.
    script = {};
    // Window start: the level comes from the settings store, any value, and fixes the degree.
    model::puzzle game(scripted_random);
    game.current_level = pick_level(in);
    // Setting current_level directly does not touch the degree, and check_state requires the two
    // to agree before the first step.
    game.degree = degree_of(game.current_level);
    total_record total;
    check_state(game, total);
    for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps)
        step(game, in, total);
    return 0;
}
