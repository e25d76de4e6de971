// Every text the game shows, in UTF-8 and in the player's language, so that no front end spells
// one again.
#pragma once

#include "session/catalog.hpp"
#include "view/board_painter.hpp"

#include "model/puzzle.hpp"
#include "session/puzzle_id.hpp"
#include "session/saved_game.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kintrel::session::texts {

// The constants below are English and the catalog's keys: a front end shows
// translate(lang, text). The functions give their text in the language.

// How a count of seconds is worded: by the language's plural rule ("Solved in 1 second"), or as
// the Win32 dialog words it, in English with "seconds" after every count.
enum class seconds_wording { plural_rule, dialog };

// A catalog sentence with its arguments in place: "%d" and "%s" take the next argument, "%2$s" the
// second (a translation may need another order), "%%" is a percent sign.
std::string fill_in(const char* pattern, std::initializer_list<std::string> args);

// The game window's caption.
inline constexpr const char* title = "kintrel";
// The game window's caption on the Linux desktop, where the task bar and the window switcher show
// it as the program's name: spelt as the menu entry spells it.
inline constexpr const char* desktop_title = "Kintrel";
// The help picture's caption.
inline constexpr const char* help_title = "Kintrel";
// Under the level buttons until the window's first size change.
inline constexpr const char* notice = "\u00a9 Tallow Brightmesh";

// The level buttons' captions are the level table's names (model::levels), the push buttons' and
// the "?" button's accessible name the command table's captions (session::commands).
inline constexpr const char* help_ok_button = "OK";
// The level buttons' group, as a screen reader names it.
inline constexpr const char* level_group = "Level";

// Shown when no puzzle could be drawn at the start; the game then closes and stores nothing.
inline constexpr const char* start_failure =
    "kintrel could not draw a puzzle: the system's random number source failed.";

// The web page's texts once a game has ended there: the page stays, a window would close.
inline constexpr const char* ended_level_kept = "Your level is kept for the next game.";
inline constexpr const char* ended_cannot_start = "Kintrel could not start in this browser.";
// The page's heading once its game has ended, and the button that plays the same board on.
inline constexpr const char* ended_title = "Kintrel has ended";
inline constexpr const char* play_again = "Play again";
// The page in a browser that runs no script, which cannot tell the player's language: shown in
// every language.
inline constexpr const char* needs_script = "Kintrel needs JavaScript and WebAssembly.";
// What the game is, in one sentence: the page's description (as a search engine or a shared link
// shows it), the web app's (its manifest's) and the usage's.
inline constexpr const char* summary =
    "Find two factors whose carry-less product matches the Target row.";

// The board's title is the view's (view::title_text): a name and a version, the same in every
// language. Its words come from board_words below.

// A status line (the web's live region) for a solved board: "Congratulations! Solved in 9
// seconds."
std::string solved_status(language lang, std::int32_t seconds,
                          seconds_wording form = seconds_wording::plural_rule);

// The board's accessible name, where a front end makes the board an object of its own.
inline constexpr const char* board_name = "Kintrel board";
// What kind of object the board is, as a screen reader says it after the name.
inline constexpr const char* board_role = "board";

// The words the board shows in the language ("Total", "Error", "Target", the solved banner's).
view::board_words board_words(language lang, std::int32_t elapsed_seconds, seconds_wording form);

// The texts below read the board's state aloud (a screen reader's description of the board, a
// live region's announcement). Powers are listed highest first, as the board's columns run.

// "yellow" or "cyan".
const char* factor_name(language lang, model::factor which);
// "No column is wrong", "1 column is wrong", "3 columns are wrong".
std::string wrong_columns_text(language lang, int wrong);
// "yellow line, bit 5, on".
std::string line_text(language lang, model::factor which, std::int32_t bit, bool on);
// "a toggle changes powers 12, 9 and 4", "a toggle changes power 5", "a toggle changes no
// column".
std::string changes_text(language lang, const std::vector<std::int32_t>& powers);
// Where the keyboard cursor stands: "Cursor on yellow line, bit 5, on; a toggle changes
// power 5."
std::string cursor_text(language lang, model::factor which, std::int32_t bit, bool on,
                        const std::vector<std::int32_t>& powers);
// After a line was toggled: "Yellow line, bit 5, now on. 3 columns are wrong." When that solved
// the puzzle, the solved status instead of the count.
std::string toggled_text(language lang, model::factor which, std::int32_t bit, bool on, int wrong,
                         bool solved, std::int32_t seconds,
                         seconds_wording form = seconds_wording::plural_rule);
// The Target and Total rows: "Target, powers 16 to 0: 1 0 2 ... Total: 0 0 1 ...". The rows
// are indexed by power, from 0.
std::string rows_text(language lang, const std::vector<std::int32_t>& target,
                      const std::vector<std::int32_t>& total);

// The columns of the board's state as a screen reader reads them, and the table's caption.
inline constexpr const char* columns_caption = "Columns";
inline constexpr const char* column_headers[] = {"Power", "Target", "Total", "Difference"};

// --- a puzzle's name and the result a player shares ---

// Why a text named no puzzle, one sentence.
const char* puzzle_problem(puzzle_id_problem why);
// Follows the problem where the game then deals a puzzle of its own (at the start).
inline constexpr const char* new_puzzle_instead = "A new puzzle is dealt instead.";
// The board's name as the puzzle menu heads it: "Puzzle K3QF-9TZD", "Daily puzzle 2026-12-18".
std::string puzzle_heading(language lang, const puzzle_name& board,
                           std::optional<day_number> daily);
// Why the game kept from the last visit is not played, and what happens to it: one line.
const char* saved_game_problem_text(record_problem why);
// A clock's seconds as a player reads a time: "0:09", "12:34", "1:02:03".
std::string clock_text(std::int32_t seconds);
// What a player shares after a solve, in lines: the game, the daily's date or the ID, and the
// level; the time and the hints; the link, where there is one. It names the board, never its
// answer: the ID shows neither prime.
std::string share_text(language lang, const puzzle_name& board, std::optional<day_number> daily,
                       std::int32_t seconds, int hints, const std::string& link);

} // namespace kintrel::session::texts
