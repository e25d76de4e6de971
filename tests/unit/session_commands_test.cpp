// The command table: which letter keys give which command on each front end, the button row, and
// the keys a page announces.
#include "session/commands.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using kintrel::session::command;
using kintrel::session::command_for_letter;
using kintrel::session::front_end;

// One key as a front end reports it, with the command each front end must give for it. An empty
// optional, written {} in the table, means the key gives no command there.
struct letter_case {
    const char* name;
    std::uint32_t character;
    bool shift, ctrl, alt, meta;
    // What Win32, Qt and the page give.
    std::optional<command> win32, qt, web;
};

// Ctrl+letters come as control characters where the platform composes them (Win32, Qt on X11)
// and as the letter on the page.
const letter_case letter_cases[] = {
    {"h", 'h', false, false, false, false, command::hint, command::hint, command::hint},
    {"shift_h", 'H', true, false, false, false, command::hint, command::hint, command::hint},
    {"caps_r", 'R', false, false, false, false, command::reset, command::reset, command::reset},
    {"n", 'n', false, false, false, false, command::new_game, command::new_game, command::new_game},
    {"ctrl_h_composed", 8, false, true, false, false, {}, {}, {}},
    {"ctrl_n_letter", 'n', false, true, false, false, {}, {}, {}},
    {"alt_h", 'h', false, false, true, false, {}, {}, {}},
    {"meta_h", 'h', false, false, false, true, {}, {}, {}},
    {"z", 'z', false, false, false, false, {}, {}, {}},
    {"ctrl_z_composed", 26, false, true, false, false, {}, command::undo, command::undo},
    {"ctrl_z_letter", 'z', false, true, false, false, {}, command::undo, command::undo},
    {"ctrl_shift_z_composed", 26, true, true, false, false, {}, command::redo, command::redo},
    {"ctrl_shift_z_letter", 'Z', true, true, false, false, {}, command::redo, command::redo},
    {"ctrl_y", 'y', false, true, false, false, {}, command::redo, command::redo},
    {"ctrl_shift_y", 'Y', true, true, false, false, {}, {}, {}},
    // Cmd is the command modifier only on the page, where a Mac keyboard may type.
    {"cmd_z", 'z', false, false, false, true, {}, {}, command::undo},
    {"cmd_shift_z", 'Z', true, false, false, true, {}, {}, command::redo},
    {"ctrl_cmd_z", 'z', false, true, false, true, {}, {}, {}},
    // AltGr (Ctrl+Alt) and Alt give no command.
    {"ctrl_alt_z", 'z', false, true, true, false, {}, {}, {}},
    // Letters beyond ASCII and codes beyond the control range are no letter.
    {"high_h", 0x148, false, false, false, false, {}, {}, {}},
    {"fullwidth_z", 0xFF5A, false, true, false, false, {}, {}, {}},
    {"ctrl_code_27", 27, false, true, false, false, {}, {}, {}},
};

// Some rows lie close to a letter without being one. Ctrl composes a letter to its capital's code
// less 64, so H (72) arrives as 8 and Z (90) as 26, while 27 is the first code past the letters.
// 0x148 ends in the byte 0x48, which is 'H', and 0xFF5A in 0x5A, which is 'Z', so cutting the
// character to eight bits would turn both into letters.
class letters : public ::testing::TestWithParam<letter_case> {};

TEST_P(letters, give_each_front_ends_command) {
    const letter_case& c = GetParam();
    const auto on = [&c](front_end which) {
        // Four bools in a row accept any order without a compiler error, so a swap here or in the
        // struct shows up as failing rows alone.
        return command_for_letter(which, c.character, c.shift, c.ctrl, c.alt, c.meta);
    };
    EXPECT_EQ(on(front_end::win32), c.win32);
    EXPECT_EQ(on(front_end::qt), c.qt);
    EXPECT_EQ(on(front_end::web), c.web);
}

// GoogleTest builds the test names from the rows' names, so a new row needs a unique one made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(table, letters, ::testing::ValuesIn(letter_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(letters, only_h_r_and_n_in_either_case_give_a_command_on_win32) {
    int commands = 0;
    // has_value() adds 1 for each character that gives a command. The capitals count although
    // shift is passed as false, so the character decides and not the modifier: three letters in
    // two cases make six.
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c)
        commands += command_for_letter(front_end::win32, c, false, false, false, false).has_value();
    EXPECT_EQ(commands, 6);
}

TEST(button_row, is_the_dialogs_on_win32_and_adds_undo_and_redo_elsewhere) {
    // Whole vectors are compared, so the order of the buttons is fixed as well as their number;
    // undo and redo must follow the three shared buttons.
    const std::vector<command> dialog{command::reset, command::new_game, command::exit};
    EXPECT_EQ(kintrel::session::button_row(front_end::win32), dialog);
    const std::vector<command> more{command::reset, command::new_game, command::exit, command::undo,
                                    command::redo};
    EXPECT_EQ(kintrel::session::button_row(front_end::qt), more);
    EXPECT_EQ(kintrel::session::button_row(front_end::web), more);
}

TEST(key_shortcuts, name_every_key_of_a_command_as_a_page_announces_it) {
    using kintrel::session::key_shortcuts;
    EXPECT_EQ(key_shortcuts(front_end::web, command::new_game), "N");
    EXPECT_EQ(key_shortcuts(front_end::web, command::exit), "Escape");
    EXPECT_EQ(key_shortcuts(front_end::web, command::help), "F1");
    EXPECT_EQ(key_shortcuts(front_end::web, command::undo), "Control+Z");
    // A blank separates alternatives and a plus sign joins the keys of one chord. Both ways to
    // redo in the letter table must be named, Ctrl+Y first.
    EXPECT_EQ(key_shortcuts(front_end::web, command::redo), "Control+Y Control+Shift+Z");
    // A command without a key gives an empty string; the letter table has no undo on Win32 either.
    EXPECT_EQ(key_shortcuts(front_end::win32, command::undo), "");
}

TEST(command_named, finds_the_tables_words_and_nothing_else) {
    using kintrel::session::command_named;
    EXPECT_EQ(command_named("undo"), command::undo);
    EXPECT_EQ(command_named("new"), command::new_game);
    // The match is case-sensitive, unlike that of the typed letters.
    EXPECT_EQ(command_named("New"), std::nullopt);
    EXPECT_EQ(command_named(""), std::nullopt);
}

} // namespace
