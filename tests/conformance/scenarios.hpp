// The shared behaviour table (scenarios.txt) as data: its reader and the text built into the tests.
#pragma once

#include "session/commands.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kintrel::conformance {

// A line the reader cannot take; what() names the line.
class parse_error : public std::runtime_error {
  public:
    parse_error(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

enum class store_kind { none, integer, text };

struct stored_setting {
    store_kind kind = store_kind::none;
    std::int32_t value = 0; // store_kind::integer
    std::string text;       // store_kind::text
    // For a text row: what the Win32 driver writes to the registry instead, if anything.
    bool has_registry = false;
    std::optional<std::int32_t> registry;
};

// One answer of the random source: a seed, or a failure.
struct random_answer {
    bool fails = false;
    std::uint32_t seed = 0;
};

enum class key_name { f1, enter, escape, character, left, right, up, down, home, end, space };
// board: the game window with no control focused; board_stop: the board's own focus stop.
enum class focus_place { levels, push_button, help_button, board, picture, board_stop };

// The named keys' words in the table, indexed by key_name (character has none: char:<c>).
inline constexpr const char* key_words[] = {"F1", "Enter", "Escape", "",    "Left", "Right",
                                            "Up", "Down",  "Home",   "End", "Space"};
inline constexpr const char* place_words[] = {"levels", "push_button", "help_button",
                                              "board",  "picture",     "board_stop"};
// What a click names: a level button, by its control's name in the layout table, or a command's
// control, by the command table's name ("help" is the "?" button).
struct click_target {
    std::int32_t level = -1;
    std::optional<session::command> command;
    std::string word;
};

enum class step_kind { key, press, move, resize, click, close_help, close, tick, expect };

enum class expectation {
    lit_yellow,
    lit_cyan,
    total,
    target,
    solved,
    level,
    degree,
    notice,
    help_open,
    seconds,
    ended,
    stored,
};

struct step {
    step_kind kind = step_kind::expect;
    int line = 0;
    // key
    key_name key = key_name::character;
    char character = 0;
    bool shift = false, ctrl = false, alt = false;
    focus_place place = focus_place::board;
    // press, move (client point); resize (width, height as x, y)
    double x = 0, y = 0;
    // click
    click_target target;
    // tick
    int seconds = 0;
    // expect: what, and its values. Bits and rows are lists; yes/no, visible/hidden are 1/0;
    // 'stored none' has no value (has_value false).
    expectation what = expectation::solved;
    std::vector<std::int32_t> values;
    bool has_value = true;
};

struct scenario {
    std::string name;
    int line = 0;
    stored_setting stored;
    int width = 0, height = 0;
    std::vector<random_answer> random;
    // 'needs board_stop': the board is a focus stop of its own. A front end without one (the
    // Win32 dialog) leaves the scenario out.
    bool needs_board_stop = false;
    // 'needs window_layout': the board keeps the client size at every size the scenario takes.
    // The page, whose board takes a size of its own where a finger needs a larger cell, leaves
    // the scenario out.
    bool needs_window_layout = false;
    // 'needs <command>' (undo, redo): the command of the command table; a front end that does
    // not offer it leaves the scenario out.
    std::vector<session::command> needs_commands;
    std::vector<step> steps;
};

// Test names print the scenario's name, not its bytes.
inline void PrintTo(const scenario& s, std::ostream* out) {
    *out << s.name;
}

// Reads the whole table; throws parse_error at the first line it cannot take.
std::vector<scenario> parse_scenarios(std::string_view text);

// The table as it was when the tests were built.
std::string_view built_in_scenarios();

// The malformed tables that the reader must reject (reader_errors.txt), each with the line its
// error must name.
struct malformed_table {
    int line = 0;
    std::string text;
};
std::string_view built_in_reader_errors();
std::vector<malformed_table> split_reader_errors(std::string_view text);

// Whether a front end offers every command the scenario needs.
bool plays_on(const scenario& s, session::front_end which);

// Whether a step ends the game on every front end.
bool is_ending(const step& s);

// Names for messages: "key ctrl+char:h in board" and the like.
std::string describe(const step& s);

} // namespace kintrel::conformance
