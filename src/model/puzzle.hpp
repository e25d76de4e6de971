// The state of one game and the rules that act on it; knows nothing of windows or pixels.
#pragma once

#include "model/levels.hpp"
#include "model/prime_draw.hpp"

#include <array>
#include <cstdint>

namespace kintrel::model {

// A coefficient row indexed by power; powers 0..2*degree are used, the rest stay 0.
using coeff_row = std::array<std::int32_t, 32>;

enum class factor { cyan, yellow };

// Whether a new target could be drawn. A failed draw changes no field at all.
enum class [[nodiscard]] draw_status{drawn, source_failed};

// Whether bit `bit` of a mask is set; bits outside the 32 of the mask read as clear.
constexpr bool bit_set(std::uint32_t mask, std::int32_t bit) {
    return bit >= 0 && bit < 32 && ((mask >> bit) & 1u) != 0;
}

// Coefficients of the carry-less product of two masks read as polynomials, for bits 0..degree.
coeff_row product_coeffs(std::uint32_t a, std::uint32_t b, std::int32_t degree);

class puzzle {
  public:
    explicit puzzle(random_source source = system_random) : source_(std::move(source)) {}

    // Draws two primes for current_level and starts afresh; source_failed leaves every field as
    // it was.
    draw_status new_puzzle();
    void reset_puzzle();
    // Fixes the lowest wrong bit, cyan before yellow, against the drawn primes.
    // False when both masks already equal them.
    bool give_hint();
    void toggle_bit(factor which, std::int32_t bit);
    void update_total();
    void tick_second();
    // As many ticks at once, none while solved; the count stops at the largest 32-bit value.
    void count_seconds(std::int64_t seconds);
    // The level and degree change only together with a new target; source_failed leaves the
    // level, the degree and the board as they were.
    draw_status set_level(std::int32_t level);
    // A puzzle named by its level and primes (a shared or a daily one), afresh: the level, the
    // degree and the target change together, the lines and the clock start from nothing. The
    // caller has checked that the level is one of the table's and the primes lie in its pool.
    void set_puzzle(std::int32_t level, prime_pair primes);

    // The selected level: 0 Easy, 1 Medium, 2 Hard; any other value plays as Easy.
    std::int32_t current_level = 0;
    std::int32_t degree = 8;
    std::uint32_t cyan_bits = 0;
    std::uint32_t yellow_bits = 0;
    std::int32_t answer_cyan = 0;
    std::int32_t answer_yellow = 0;
    coeff_row target_coeffs{};
    coeff_row total_coeffs{};
    std::int32_t elapsed_seconds = 0;
    bool solved = false;

  private:
    random_source source_;
};

} // namespace kintrel::model
