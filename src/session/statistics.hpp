// The player's statistics per level, counted from finished games, and their versioned text record:
// the figures every front end shows and the one format every front end keeps them in.
#pragma once

#include "model/levels.hpp"
#include "session/game_result.hpp"
#include "session/record_problem.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kintrel::session {

// How many of a level's latest solve times are kept: the median and the chart read them.
inline constexpr int kept_solve_times = 20;

// What is kept of one level: counts and the latest solves, never every game.
struct level_tally {
    std::int32_t played = 0;
    std::int32_t solved = 0;
    std::int32_t solved_without_hints = 0;
    // The fastest solve ever, once there is one.
    std::optional<std::int32_t> best_seconds;
    // The latest solves' times in seconds, oldest first, at most kept_solve_times.
    std::vector<std::int32_t> recent_seconds;
    // The latest day whose daily puzzle was solved, the run of consecutive solved days that ends
    // there, and the longest run ever.
    std::optional<day_number> last_daily;
    std::int32_t run = 0;
    std::int32_t longest_run = 0;
    friend bool operator==(const level_tally&, const level_tally&) = default;
};

// A level's figures as the player reads them on a given day.
struct level_figures {
    std::int32_t played = 0;
    std::int32_t solved = 0;
    std::int32_t solved_without_hints = 0;
    std::optional<std::int32_t> best_seconds;
    // The median of the latest solves in tenths of a second: the middle time of an odd count, the
    // mean of the two middle ones of an even count (so always whole or half seconds).
    std::optional<std::int64_t> median_tenths;
    // The run of solved dailies that ends today or yesterday, 0 otherwise; the longest ever.
    std::int32_t current_streak = 0;
    std::int32_t longest_streak = 0;
    friend bool operator==(const level_figures&, const level_figures&) = default;
};

class statistics {
  public:
    // Counts one finished game. A result of a level outside the level table has nowhere to go and
    // is left out; a count that would pass the largest 32-bit value stays there.
    void record(const game_result& result);

    // The level's figures on the day 'today' (the streak's end is counted from it). Zeros for a
    // level outside the table.
    level_figures figures(std::int32_t level, day_number today) const;

    // The level's latest solve times, oldest first (the chart's bars); empty outside the table.
    std::span<const std::int32_t> recent_seconds(std::int32_t level) const;

    const level_tally& tally(std::int32_t level) const;
    // Replaces a level's tally; the record's reader builds statistics this way.
    void set_tally(std::int32_t level, const level_tally& t);

    friend bool operator==(const statistics&, const statistics&) = default;

  private:
    std::array<level_tally, model::level_count> levels_{};
};

// The median of the times in tenths of a second; none for no times.
std::optional<std::int64_t> median_tenths(std::span<const std::int32_t> seconds);

// ---- The record -----------------------------------------------------------------------------
//
// Lines of ASCII, each ended by "\n":
//   kintrel statistics 1
//   level 0 played 12 solved 10 clean 7 best 31 daily 20440 run 3 longest 5 times 40 52 31
//   ...                                (a line per level of the table, in its order)
//   end
// "best" and "daily" are "-" when there is none; "times" lists the latest solves, oldest first.
// Numbers are decimal without a sign or leading zeros, except a daily day, which may be negative.
// A record with fewer levels than the table (a game with fewer levels wrote it) leaves the others
// unplayed; one with more is a later game's, and reads as from a newer version.
// A later format raises the number in the first line; this reader then refuses the whole record
// and names why, so that a front end keeps it rather than writing over it.

inline constexpr int record_version = 1;
// The first line's words before the version.
inline constexpr std::string_view record_magic = "kintrel statistics ";
// Larger than any record this version writes: a reader need not look at more.
inline constexpr std::size_t record_size_limit = 16 * 1024;

struct record_reading {
    // Why the record was not read; none when it was.
    std::optional<record_problem> problem = record_problem::not_ours;
    // What was read; empty statistics unless there is no problem.
    statistics figures;
};

std::string write_record(const statistics& s);

// Never throws and never allocates more than a fixed amount, whatever the text.
record_reading read_record(std::string_view text);

} // namespace kintrel::session
