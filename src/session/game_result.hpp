// What one finished game leaves for the statistics: its level, whether and how it was solved, and
// the day of a daily puzzle.
#pragma once

#include <cstdint>
#include <optional>

namespace kintrel::session {

// A UTC calendar day, counted from 1970-01-01 (day 0).
using day_number = std::int32_t;

// One game, reported once: when its board is solved, or, unsolved, when the player leaves a
// board they changed (New, another level or puzzle, the end of the game). A board left unchanged
// was never played and is not reported.
struct game_result {
    std::int32_t level = 0;
    bool solved = false;
    // The clock's seconds at the solve; read only for a solve.
    std::int32_t seconds = 0;
    // Hints that changed the board, undone ones included.
    int hints = 0;
    // The day whose daily puzzle this was; none for any other puzzle.
    std::optional<day_number> daily;
    friend bool operator==(const game_result&, const game_result&) = default;
};

} // namespace kintrel::session
