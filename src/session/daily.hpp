// The daily puzzles: one per level per UTC day, the same for every player, derived from the date
// by a fixed rule that no later version changes, and the calendar days they are named by.
#pragma once

#include "session/game_result.hpp"
#include "session/puzzle_id.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kintrel::session {

// The first and last days a daily's date may name: 1970-01-01 and 9999-12-31.
inline constexpr day_number first_day = 0;
inline constexpr day_number last_day = 2932896;

// The day of a proleptic Gregorian date; none for a date the calendar does not have (February 30)
// or outside first_day..last_day.
std::optional<day_number> day_of(int year, int month, int day);

// "YYYY-MM-DD" exactly, or none.
std::optional<day_number> read_day(std::string_view text);
// The day as "YYYY-MM-DD".
std::string day_text(day_number day);

// Today in UTC, from the system's clock.
day_number today_utc();

// The daily puzzle of a level (0 .. level_count - 1) on a day. The rule, version 1: a 64-bit
// state from the day and the level, run through the SplitMix64 step, picks each factor's index
// into the level's pool, rejecting the top partial block so that every prime of the pool is as
// likely. Changing it would change every past day's puzzle: a new rule needs a new name.
puzzle_name daily_puzzle(std::int32_t level, day_number day);

} // namespace kintrel::session
