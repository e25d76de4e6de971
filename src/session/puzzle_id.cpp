// Puzzle IDs and references: the 40 bits of an ID, its check, and the names of daily puzzles.
#include "session/puzzle_id.hpp"

#include "model/levels.hpp"
#include "model/prime_table.hpp"
#include "session/daily.hpp"

#include <algorithm>

namespace kintrel::session {

namespace {

// The form's 32 bits, high to low: 2 of version (0 here), 4 of level, 13 of each prime. The
// bits are stirred by an invertible mix before they are written, so that an ID shows neither
// the primes nor how close two boards are: a player who shares one gives no answer away.
constexpr int prime_bits = 13;
constexpr std::uint32_t prime_mask = (1u << prime_bits) - 1;
constexpr int level_shift = 2 * prime_bits;
constexpr std::uint32_t level_mask = 0xF;
constexpr int version_shift = 30;

// The inverse of an odd number modulo 2^32, by Newton's iteration (each step doubles the bits
// that are right; five steps reach 32).
constexpr std::uint32_t inverse_of(std::uint32_t odd) {
    // An odd number is its own inverse modulo 8, so the start already has three right bits and the
    // steps give 6, 12, 24 and then more than 32. An even number has no inverse, so the argument
    // must be odd.
    std::uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - odd * inverse;
    return inverse;
}

constexpr std::uint32_t mix_a = 0x7FEB352Du;
constexpr std::uint32_t mix_b = 0x846CA68Bu;
static_assert(mix_a * inverse_of(mix_a) == 1 && mix_b * inverse_of(mix_b) == 1);

constexpr std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= mix_a;
    x ^= x >> 15;
    x *= mix_b;
    x ^= x >> 16;
    return x;
}

// Undoes the steps of mix in reverse order. A shift by 16 is its own inverse because a second such
// shift leaves nothing of 32 bits; a shift by 15 still leaves two bits when done twice, so that
// step needs the extra term with 30.
constexpr std::uint32_t unmix(std::uint32_t x) {
    x ^= x >> 16;
    x *= inverse_of(mix_b);
    x ^= (x >> 15) ^ (x >> 30);
    x *= inverse_of(mix_a);
    x ^= x >> 16;
    return x;
}
static_assert(unmix(mix(0x12345678u)) == 0x12345678u && unmix(mix(0xFFFFFFFFu)) == 0xFFFFFFFFu);

// Eight bits that a typo almost surely changes: one wrong character in 256 passes.
constexpr std::uint32_t check_of(std::uint32_t form) {
    return mix(form ^ 0x5BD1E995u) >> 24;
}

// The value of an ID character, or -1.
int digit_value(char c) {
    // Capitals come first, so that the lookalike tests below need only one case: 'l' becomes 'L'
    // and then 1. 'U' is not in the alphabet and gives -1.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    const std::size_t at = puzzle_id_alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool is_prime(std::uint32_t n) {
    if (n < 2)
        return false;
    for (std::uint32_t d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

bool in_pool(std::uint32_t prime, std::int32_t level) {
    // The level draws from the first prime_pool entries of the table, which must be in ascending
    // order for the binary search. The level is used as an index unchecked, so read_puzzle_id
    // tests it first.
    const auto pool_end = model::prime_table.begin() + model::levels[level].prime_pool;
    return std::binary_search(model::prime_table.begin(), pool_end, prime);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The level whose name (in English, any case) the text is.
std::optional<std::int32_t> level_named(std::string_view text) {
    const std::string name = lower(text);
    for (std::int32_t level = 0; level < model::level_count; ++level)
        if (lower(model::levels[level].name) == name)
            return level;
    return std::nullopt;
}

std::variant<puzzle_reference, puzzle_id_problem> read_daily(std::string_view rest,
                                                             day_number today) {
    // Both fields start empty, so a bare "daily" names neither day nor level. For
    // "-2026-12-18-hard" the day is read and cut off, and "-hard" goes on to the level; "-hard"
    // alone skips the day because no digit follows its hyphen.
    daily_reference daily;
    // "-YYYY-MM-DD" is 11 characters; a level's name never starts with a digit.
    if (rest.size() >= 11 && rest[0] == '-' && rest[1] >= '0' && rest[1] <= '9') {
        daily.day = read_day(rest.substr(1, 10));
        if (!daily.day)
            return puzzle_id_problem::not_a_day;
        if (*daily.day > today)
            return puzzle_id_problem::future_day;
        rest.remove_prefix(11);
    }
    if (!rest.empty()) {
        if (rest[0] != '-')
            return daily.day ? puzzle_id_problem::not_a_day : puzzle_id_problem::not_an_id;
        daily.level = level_named(rest.substr(1));
        if (!daily.level)
            return puzzle_id_problem::unknown_level;
    }
    return puzzle_reference{daily};
}

} // namespace

std::string puzzle_id(const puzzle_name& name) {
    // The masks keep an oversized field from spilling into its neighbour. Level 2 with the primes
    // 5 and 7 gives 134217728 + 40960 + 7 = 134258695; the version bits stay 0.
    return puzzle_id_of_form((static_cast<std::uint32_t>(name.level) & level_mask) << level_shift |
                             (name.primes.first & prime_mask) << prime_bits |
                             (name.primes.second & prime_mask));
}

std::string puzzle_id_of_form(std::uint32_t form) {
    // The stirred 32 bits stand above the 8 of the check: 40 bits, which is exactly eight
    // characters of 5.
    const std::uint64_t bits = std::uint64_t{mix(form)} << 8 | check_of(form);
    std::string id;
    for (int i = puzzle_id_length - 1; i >= 0; --i) {
        id += puzzle_id_alphabet[(bits >> (5 * i)) & 0x1F];
        if (i == puzzle_id_length / 2)
            id += '-';
    }
    return id;
}

std::variant<puzzle_name, puzzle_id_problem> read_puzzle_id(std::string_view text) {
    if (text.size() > puzzle_text_limit)
        return puzzle_id_problem::too_long;
    std::uint64_t bits = 0;
    int digits = 0;
    for (const char c : text) {
        if (is_blank(c) || c == '-')
            continue;
        const int value = digit_value(c);
        // The count rises only for a character of the alphabet, and a ninth is refused before it
        // is shifted in, so bits never holds more than 40.
        if (value < 0 || ++digits > puzzle_id_length)
            return puzzle_id_problem::not_an_id;
        bits = bits << 5 | static_cast<std::uint64_t>(value);
    }
    if (digits != puzzle_id_length)
        return puzzle_id_problem::not_an_id;
    const std::uint32_t form = unmix(static_cast<std::uint32_t>(bits >> 8));
    // The check is taken over the unmixed form, so unmixing comes first. Testing it before the
    // version and the level makes a typo read as no ID rather than as a newer version.
    if ((bits & 0xFF) != check_of(form))
        return puzzle_id_problem::not_an_id;
    if (form >> version_shift != 0)
        return puzzle_id_problem::newer_version;
    const auto level = static_cast<std::int32_t>(form >> level_shift & level_mask);
    if (level >= model::level_count)
        return puzzle_id_problem::unknown_level;
    const model::prime_pair primes{form >> prime_bits & prime_mask, form & prime_mask};
    if (!is_prime(primes.first) || !is_prime(primes.second))
        return puzzle_id_problem::not_prime;
    if (!in_pool(primes.first, level) || !in_pool(primes.second, level))
        return puzzle_id_problem::wrong_pool;
    return puzzle_name{level, primes};
}

std::variant<puzzle_reference, puzzle_id_problem> read_puzzle_reference(std::string_view text,
                                                                        day_number today) {
    // Everything up to the '#' goes before the length test, so a long address in front of a short
    // ID does not count against the limit.
    if (const std::size_t hash = text.rfind('#'); hash != std::string_view::npos)
        text.remove_prefix(hash + 1);
    text = trimmed(text);
    if (text.size() > puzzle_text_limit)
        return puzzle_id_problem::too_long;
    constexpr std::string_view daily = "daily";
    if (text.size() >= daily.size() && lower(text.substr(0, daily.size())) == daily)
        return read_daily(text.substr(daily.size()), today);
    const auto id = read_puzzle_id(text);
    if (const auto* problem = std::get_if<puzzle_id_problem>(&id))
        return *problem;
    return puzzle_reference{std::get<puzzle_name>(id)};
}

std::string puzzle_fragment(const puzzle_name& name, std::optional<day_number> daily) {
    if (!daily)
        return puzzle_id(name);
    // The level's name is lowered here and compared in lower case by level_named, so it reads back
    // as the same level. The primes are not written: the day and the level stand for them.
    return std::string("daily-")
        .append(day_text(*daily))
        .append("-")
        .append(lower(model::level_of(name.level).name));
}

} // namespace kintrel::session
