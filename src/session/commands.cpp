// Looking commands up by name and by key, and the table's invariants.
#include "session/commands.hpp"

namespace kintrel::session {

namespace {

// Scans the command table from the top, so lists come out in table order and the first match wins.
// Because info() indexes the table by enum value instead of searching, a row out of place stops
// the build. A typed character goes through letter_of, which reduces it to a lower-case letter,
// and command_for_letter then weighs it with the modifiers against each offered command's
// bindings.
constexpr bool in_enum_order() {
    for (int i = 0; i < command_count; ++i)
        if (static_cast<int>(commands[i].what) != i)
            return false;
    return true;
}
static_assert(in_enum_order(), "info() finds a command at its own place");

// The documented dialog's commands stay on every front end.
static_assert(offers(front_end::win32, command::new_game) &&
              offers(front_end::win32, command::reset) && offers(front_end::win32, command::hint) &&
              offers(front_end::win32, command::exit) && offers(front_end::win32, command::help));

bool shift_fits(shift_rule rule, bool shift) {
    return rule == shift_rule::either || (rule == shift_rule::with) == shift;
}

// Where the platform composes control characters, Ctrl+A..Ctrl+Z arrive as 1..26.
char letter_of(std::uint32_t character, bool ctrl, bool& upper) {
    upper = character >= 'A' && character <= 'Z';
    if (upper)
        return static_cast<char>(character - 'A' + 'a');
    if (character >= 'a' && character <= 'z')
        return static_cast<char>(character);
    // Without the ctrl test, Enter (13) would read as 'm' and Tab (9) as 'i'. upper stays false
    // for these codes, so only the shift flag can tell Ctrl+Shift+Z from Ctrl+Z.
    if (ctrl && character >= 1 && character <= 26)
        return static_cast<char>(character - 1 + 'a');
    return 0;
}

} // namespace

std::optional<command> command_named(std::string_view name) {
    for (const command_info& c : commands)
        if (c.name == name)
            return c.what;
    return std::nullopt;
}

std::vector<command> button_row(front_end which) {
    std::vector<command> row;
    for (const command_info& c : commands)
        if (c.where == placement::button_row && offers(which, c.what))
            row.push_back(c.what);
    return row;
}

std::vector<command> menu_entries(front_end which) {
    std::vector<command> entries;
    for (const command_info& c : commands)
        if (c.where == placement::in_menu && offers(which, c.what))
            entries.push_back(c.what);
    return entries;
}

std::optional<command> command_for_letter(front_end which, std::uint32_t character, bool shift,
                                          bool ctrl, bool alt, bool meta) {
    bool upper = false;
    const char letter = letter_of(character, ctrl, upper);
    if (letter == 0 || alt)
        return std::nullopt;
    // Cmd stands for Ctrl where a Mac keyboard may type on the page; never both at once.
    const bool primary = which == front_end::web ? ctrl != meta : ctrl && !meta;
    // With Ctrl and Meta both held, neither plain nor primary is true, so no binding matches.
    const bool plain = !ctrl && !meta;
    for (const command_info& c : commands) {
        if (!offers(which, c.what))
            continue;
        for (const key_binding& k : c.keys) {
            if (k.letter != letter)
                continue;
            // A plain letter is the character typed: 'N' is Shift+n or Caps Lock.
            if (!k.primary && plain)
                return c.what;
            // An upper-case letter counts as Shift held: Ctrl with 'Z' fails undo's rule and goes
            // on to redo's second binding.
            if (k.primary && primary && shift_fits(k.shift, shift || upper))
                return c.what;
        }
    }
    return std::nullopt;
}

std::string key_shortcuts(front_end which, command what) {
    std::string out(info(what).special_key);
    if (!offers(which, what))
        return out;
    for (const key_binding& k : info(what).keys) {
        // An unused slot of the two has letter 0, which the arithmetic below would turn into a
        // stray character.
        if (k.letter == 0)
            continue;
        if (!out.empty())
            out += ' ';
        // Redo's bindings give "Control+Y Control+Shift+Z".
        if (k.primary)
            out += k.shift == shift_rule::with ? "Control+Shift+" : "Control+";
        out += static_cast<char>(k.letter - 'a' + 'A');
    }
    return out;
}

} // namespace kintrel::session
