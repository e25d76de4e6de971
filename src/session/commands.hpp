// The command table: what each command does, its caption, its keys, where it appears and which
// front ends offer it. The session's keys, the button rows, the page's controls and the
// behaviour table's words all read it, so a command is added here and in the session's handler.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kintrel::session {

// In the button row's order, left to right, then the commands without a button, then the puzzle
// menu's in its order.
enum class command {
    reset,
    new_game,
    exit,
    undo,
    redo,
    hint,
    help,
    puzzle_menu,
    copy_puzzle,
    paste_puzzle,
    daily,
    share,
    statistics,
};

// The front ends, each of which offers its own set of commands.
enum class front_end { win32, qt, web };

// Which front ends offer a command: one bit per front_end.
using front_end_set = unsigned;
constexpr front_end_set on(front_end which) {
    return 1u << static_cast<unsigned>(which);
}
inline constexpr front_end_set everywhere =
    on(front_end::win32) | on(front_end::qt) | on(front_end::web);
// Beyond the documented dialog, which the Win32 program keeps exactly.
inline constexpr front_end_set beyond_the_dialog = on(front_end::qt) | on(front_end::web);

// Where a command shows: a push button in the row under the board, the "?" face, no control, the
// button that opens the puzzle menu, or an entry of that menu.
enum class placement { button_row, help_face, keys_only, menu_button, in_menu };

// Whether Shift takes part in a key: either way, not held, or held.
enum class shift_rule { either, without, with };

// A letter key: the letter typed in either case with no modifier, or with the platform's command
// modifier (Ctrl; on the page also Cmd, as a Mac keyboard has it). F1, Enter and Escape have
// rules of their own in the session's key().
struct key_binding {
    char letter = 0; // lower case; 0: no binding
    bool primary = false;
    shift_rule shift = shift_rule::either;
};

struct command_info {
    command what;
    // The control's id on the page, and the behaviour table's word for its button.
    std::string_view name;
    // The caption, or a keys-only command's name, in English.
    const char* caption;
    placement where;
    front_end_set offered_by;
    key_binding keys[2];
    // A key with a rule of its own, as a shortcut hint shows it ("F1", "Escape"), or empty.
    std::string_view special_key;
};

inline constexpr command_info commands[] = {
    {command::reset, "reset", "Reset", placement::button_row, everywhere, {{'r'}}, {}},
    {command::new_game, "new", "New", placement::button_row, everywhere, {{'n'}}, {}},
    {command::exit, "exit", "Exit", placement::button_row, everywhere, {}, "Escape"},
    {command::undo,
     "undo",
     "Undo",
     placement::button_row,
     beyond_the_dialog,
     {{'z', true, shift_rule::without}},
     {}},
    {command::redo,
     "redo",
     "Redo",
     placement::button_row,
     beyond_the_dialog,
     {{'y', true, shift_rule::without}, {'z', true, shift_rule::with}},
     {}},
    {command::hint, "hint", "Hint", placement::keys_only, everywhere, {{'h'}}, {}},
    {command::help, "help", "Help", placement::help_face, everywhere, {}, "F1"},
    {command::puzzle_menu, "menu", "Puzzle", placement::menu_button, beyond_the_dialog, {}, {}},
    {command::copy_puzzle,
     "copy",
     "Copy puzzle",
     placement::in_menu,
     beyond_the_dialog,
     {{'c', true, shift_rule::without}},
     {}},
    // A page reads no clipboard without asking the player first: it opens a copied puzzle from
    // its address instead.
    {command::paste_puzzle,
     "paste",
     "Open a copied puzzle",
     placement::in_menu,
     on(front_end::qt),
     {{'v', true, shift_rule::without}},
     {}},
    {command::daily, "daily", "Daily puzzle", placement::in_menu, beyond_the_dialog, {{'d'}}, {}},
    {command::share, "share", "Share result", placement::in_menu, beyond_the_dialog, {}, {}},
    {command::statistics,
     "statistics",
     "Statistics",
     placement::in_menu,
     beyond_the_dialog,
     {},
     {}},
};

inline constexpr int command_count = static_cast<int>(std::size(commands));

constexpr const command_info& info(command what) {
    return commands[static_cast<int>(what)];
}

constexpr bool offers(front_end which, command what) {
    return (info(what).offered_by & on(which)) != 0;
}

// The command a behaviour-table word or a page id names.
std::optional<command> command_named(std::string_view name);

// The commands this front end shows in one place, in the table's order.
std::vector<command> placed(front_end which, placement where);
// The commands of the row under the board that this front end shows, left to right.
std::vector<command> button_row(front_end which);
// The puzzle menu's entries that this front end shows, top to bottom.
std::vector<command> menu_entries(front_end which);

// The command a letter key gives on this front end, or none. The character is as the platform
// composed it: Ctrl+Z may come as 26, Shift+Z as 'Z'.
std::optional<command> command_for_letter(front_end which, std::uint32_t character, bool shift,
                                          bool ctrl, bool alt, bool meta);

// A command's keys as a page's aria-keyshortcuts names them ("N", "Control+Z Control+Shift+Z").
std::string key_shortcuts(front_end which, command what);

} // namespace kintrel::session
