// A game in progress as text, for a page to keep between visits: the board by its ID, its daily,
// its lines, clock, hints and undo history, in a versioned form that is read strictly.
#pragma once

#include "session/game_result.hpp"
#include "session/line_history.hpp"
#include "session/puzzle_id.hpp"
#include "session/record_problem.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kintrel::session {

struct saved_game {
    puzzle_name board;
    std::optional<day_number> daily;
    board_lines lines;
    std::int32_t seconds = 0;
    int hints = 0;
    // Whether the player changed the board, and whether its game was reported.
    bool played = false;
    bool reported = false;
    std::vector<board_lines> past;
    std::vector<board_lines> future;
    friend bool operator==(const saved_game&, const saved_game&) = default;
};

// The first line of every saved game, then the form's version.
inline constexpr std::string_view saved_game_mark = "kintrel game ";
inline constexpr int saved_game_version = 1;
// Longer texts are refused unread: a whole history is far shorter.
inline constexpr std::size_t saved_game_limit = 64 * 1024;

std::string write_saved_game(const saved_game& game);

// Every line as written, nothing more; each mask within the board's lines, the history no deeper
// than line_history::depth.
std::variant<saved_game, record_problem> read_saved_game(std::string_view text);

} // namespace kintrel::session
