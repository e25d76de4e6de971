// Puzzle rules: drawing, hints, toggles, the Total row, the clock and the level.
#include "model/puzzle.hpp"

#include <cstdint>

namespace kintrel::model {

namespace {

// Flips the lowest bit of 0..degree in which mask differs from answer; false when none does.
bool fix_lowest_difference(std::uint32_t& mask, std::uint32_t answer, std::int32_t degree) {
    for (std::int32_t i = 0; i <= degree; ++i) {
        if (bit_set(mask, i) != bit_set(answer, i)) {
            mask ^= 1u << i;
            return true;
        }
    }
    return false;
}

} // namespace

coeff_row product_coeffs(std::uint32_t a, std::uint32_t b, std::int32_t degree) {
    coeff_row row{};
    for (std::int32_t i = 0; i <= degree; ++i)
        for (std::int32_t j = 0; j <= degree; ++j)
            if (bit_set(a, i) && bit_set(b, j))
                ++row[i + j];
    return row;
}

draw_status puzzle::new_puzzle() {
    const std::optional<prime_pair> drawn = draw_prime_pair(current_level, source_);
    if (!drawn)
        return draw_status::source_failed;
    set_puzzle(current_level, *drawn);
    return draw_status::drawn;
}

void puzzle::set_puzzle(std::int32_t level, prime_pair primes) {
    current_level = level;
    degree = degree_for_level(level);
    answer_cyan = static_cast<std::int32_t>(primes.first);
    answer_yellow = static_cast<std::int32_t>(primes.second);
    target_coeffs = product_coeffs(primes.first, primes.second, degree);
    cyan_bits = 0;
    yellow_bits = 0;
    elapsed_seconds = 0;
}

void puzzle::reset_puzzle() {
    cyan_bits = 0;
    yellow_bits = 0;
    elapsed_seconds = 0;
}

bool puzzle::give_hint() {
    return fix_lowest_difference(cyan_bits, static_cast<std::uint32_t>(answer_cyan), degree) ||
           fix_lowest_difference(yellow_bits, static_cast<std::uint32_t>(answer_yellow), degree);
}

void puzzle::toggle_bit(factor which, std::int32_t bit) {
    if (bit < 0 || bit > degree)
        return; // a caller's fault; keeping the mask inside 0..degree matters more
    (which == factor::cyan ? cyan_bits : yellow_bits) ^= 1u << bit;
}

void puzzle::update_total() {
    total_coeffs = product_coeffs(cyan_bits, yellow_bits, degree);
    solved = true;
    for (std::int32_t k = 0; k <= 2 * degree; ++k)
        solved = solved && total_coeffs[k] == target_coeffs[k];
}

void puzzle::tick_second() {
    if (!solved)
        ++elapsed_seconds;
}

void puzzle::count_seconds(std::int64_t seconds) {
    if (solved || seconds <= 0)
        return;
    const std::int64_t room = std::int64_t{INT32_MAX} - elapsed_seconds;
    elapsed_seconds += static_cast<std::int32_t>(seconds < room ? seconds : room);
}

draw_status puzzle::set_level(std::int32_t level) {
    // The draw can fail; the level and degree only change together with a new target so that
    // the Target row always belongs to the degree in force.
    const std::int32_t old_level = current_level;
    const std::int32_t old_degree = degree;
    current_level = level;
    degree = degree_for_level(level);
    const draw_status status = new_puzzle();
    if (status != draw_status::drawn) {
        current_level = old_level;
        degree = old_degree;
    }
    return status;
}

} // namespace kintrel::model
