// A puzzle's name: its level and its two primes in eight letters and digits that survive a chat
// or an address ("K3QF-9TZD"), and the names of the daily puzzles ("daily", "daily-2026-12-18").
#pragma once

#include "model/prime_draw.hpp"
#include "session/game_result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kintrel::session {

// A board exactly: the level and the primes of the cyan and the yellow factor, in that order.
struct puzzle_name {
    std::int32_t level = 0;
    model::prime_pair primes{};
    friend bool operator==(const puzzle_name& a, const puzzle_name& b) {
        return a.level == b.level && a.primes.first == b.primes.first &&
               a.primes.second == b.primes.second;
    }
};

// Why a text names no puzzle. Each has its sentence in texts::puzzle_id_problem.
enum class puzzle_id_problem {
    too_long,      // longer than any name could be: not read further
    not_an_id,     // not the form of an ID, or its check does not match (a typo)
    newer_version, // written by a later version of the game, in a form this one cannot read
    unknown_level, // a level this game does not have
    not_prime,     // a factor that is not a prime
    wrong_pool,    // primes that the level never draws
    not_a_day,     // "daily-" and no date of the calendar
    future_day,    // a day whose daily puzzle is not out yet
};

// The ID's characters, one for each 5 bits: digits and letters without I, L, O and U, which a
// reader would take for 1, 1, 0 and V. Read in either case, with I and L read as 1 and O as 0.
inline constexpr std::string_view puzzle_id_alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Characters of an ID, shown in two groups of four.
inline constexpr int puzzle_id_length = 8;
// A text longer than this is refused before it is read: a pasted page is not an ID.
inline constexpr std::size_t puzzle_text_limit = 64;

// The ID of a board: the same board gives the same ID in every version that reads this form.
// The level and primes are those of the game; primes that the 13 bits of the form cannot hold
// never occur in the prime table.
std::string puzzle_id(const puzzle_name& name);

// The ID of the form's 32 bits as they stand (version, level, primes), for the tests of forms
// that no board of this version has.
std::string puzzle_id_of_form(std::uint32_t form);

// The board an ID names, or why there is none. Blanks and hyphens anywhere are skipped, so that
// "k3qf 9tzd" reads as "K3QF-9TZD"; the level must be the table's and the primes in its pool.
std::variant<puzzle_name, puzzle_id_problem> read_puzzle_id(std::string_view text);

// What a reference names: a board by its ID, or the daily puzzle of a day (today where the
// reference names no day) and a level (the level in force where it names none).
struct daily_reference {
    std::optional<day_number> day;
    std::optional<std::int32_t> level;
    friend bool operator==(const daily_reference&, const daily_reference&) = default;
};
using puzzle_reference = std::variant<puzzle_name, daily_reference>;

// A reference as a player passes it on, in either case: an ID, or "daily", then optionally
// "-YYYY-MM-DD", then optionally "-" and a level's name ("daily-2026-12-18-hard"). Where the text
// is a link, the part after its last '#' is read. A daily's day after `today` (UTC) is refused:
// tomorrow's puzzle is nobody's yet.
std::variant<puzzle_reference, puzzle_id_problem> read_puzzle_reference(std::string_view text,
                                                                        day_number today);

// The fragment of a page address that names the board: the ID, or "daily-YYYY-MM-DD-level" for a
// daily puzzle, so that the address names the same board on a later day and for a player of
// another level, and the game still knows it for a daily.
std::string puzzle_fragment(const puzzle_name& name, std::optional<day_number> daily);

} // namespace kintrel::session
