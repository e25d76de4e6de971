// The game session's rules: start and its failure, the level setting from start to what each
// ending stores, commands and what they repaint, the key table, the clock, the notice, layout,
// the stored level as text and the help-picture guard.
#include "session/game_session.hpp"

#include "board_moves.hpp"
#include "model/levels.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using kintrel::model::random_source;
using kintrel::session::ending;
using kintrel::session::focus_place;
using kintrel::session::game_session;
using kintrel::session::help_visit;
using kintrel::session::key_event;
using kintrel::session::key_name;
using kintrel::session::no_level;
using kintrel::session::response;

// The answer to a command called directly. It leaves handled false, which is set when the same
// command comes through key(); the key table has its own constants for that.
const response repaint{.repaint = true};
const response nothing{};

// Gives its values in turn; a nullopt entry is a failure of the source.
random_source scripted(std::vector<std::optional<std::uint32_t>> values) {
    // The position lives in the closure, hence mutable. Once the values are used up the source
    // gives 7 without end, so scripted({}) never fails, and a failure has to be written into the
    // script at the draw where it is wanted.
    return [values = std::move(values), next = std::size_t{0}]() mutable {
        return next < values.size() ? values[next++] : std::optional<std::uint32_t>(7u);
    };
}

const std::optional<std::uint32_t> fails = std::nullopt;

// A new seed for every draw.
random_source counting() {
    // Gives 7, 8, 9 and so on. The key table needs draws that differ, because it recognises a new
    // game by a target row that is not the one before.
    return [next = std::uint32_t{7}]() mutable { return std::optional<std::uint32_t>(next++); };
}

// A clock that moves only when the test says so.
struct test_clock {
    // Starting away from zero makes a session that counts from the clock's own zero, and not from
    // its start, show 5 seconds too many.
    std::int64_t now = 5000;
    kintrel::session::clock_source source() {
        // The source holds a pointer to this object, so the clock must outlive each session that
        // uses it and must not be moved or copied in its place.
        return [this] { return now; };
    }
};

// --- the level setting, from the stored value to what each ending stores ---

struct level_case {
    const char* name;
    std::int32_t stored;
    int degree;
    // no_level when the stored value is none of 0, 1 and 2, since no button stands for it.
    std::int32_t button;
    // Dismissed and suspended store the level in force; confirmed the level read back.
    std::int32_t after_dismissed;
    // Differs from after_dismissed where no button is set: the caller then reads back no level,
    // and the stored value is lost.
    std::int32_t after_confirmed;
};

class stored_level : public ::testing::TestWithParam<level_case> {};

TEST_P(stored_level, gives_the_degree_the_button_and_what_each_ending_stores) {
    const level_case& c = GetParam();
    // Each ending gets a session of its own, so that what one ending leaves behind can't affect
    // the next.
    for (const ending how : {ending::dismissed, ending::confirmed, ending::suspended}) {
        game_session session(scripted({}));
        ASSERT_TRUE(session.start(c.stored));
        EXPECT_EQ(session.degree(), c.degree);
        // The stored value is kept as it came, even where the degree falls back to 8. Only so can
        // a dismissed game write back a value it doesn't know.
        EXPECT_EQ(session.level(), c.stored);
        EXPECT_EQ(session.level_button(), c.button);
        // The level read back is the button that is set. For a stored 7 that is none, so confirmed
        // gives -1 while dismissed and suspended give the 7 again; for a stored 2 all three give
        // 2.
        EXPECT_EQ(session.end_game(how, session.level_button()),
                  how == ending::confirmed ? c.after_confirmed : c.after_dismissed)
            << static_cast<int>(how);
    }
}

// Values beyond the three levels play at degree 8 like easy, yet set no button. The two extremes
// of the 32-bit range check that the value passes through without arithmetic that could overflow.
INSTANTIATE_TEST_SUITE_P(
    values, stored_level,
    ::testing::Values(level_case{"easy", 0, 8, 0, 0, 0}, level_case{"medium", 1, 10, 1, 1, 1},
                      level_case{"hard", 2, 12, 2, 2, 2},
                      level_case{"seven", 7, 8, no_level, 7, -1},
                      level_case{"minus_one", -1, 8, no_level, -1, -1},
                      level_case{"largest", 0x7FFFFFFF, 8, no_level, 0x7FFFFFFF, -1},
                      level_case{"smallest", INT32_MIN, 8, no_level, INT32_MIN, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(level_setting, a_chosen_level_is_stored_whichever_way_the_game_ends) {
    for (const ending how : {ending::dismissed, ending::confirmed, ending::suspended}) {
        game_session session(scripted({}));
        // Starting from 7, which has no button, shows that the choice replaces the stored value as
        // well as setting a button.
        ASSERT_TRUE(session.start(7));
        EXPECT_EQ(session.choose_level(1), repaint);
        EXPECT_EQ(session.level_button(), 1);
        EXPECT_EQ(session.degree(), 10);
        EXPECT_EQ(session.end_game(how, session.level_button()), 1);
    }
}

TEST(level_setting, a_confirmed_ending_stores_the_level_read_back_even_none) {
    game_session session(scripted({}));
    ASSERT_TRUE(session.start(2));
    // The level read back wins over the level in force: the game was started at 2 and nothing
    // changed it, yet 0 is stored.
    EXPECT_EQ(session.end_game(ending::confirmed, 0), 0);
    game_session unchecked(scripted({}));
    ASSERT_TRUE(unchecked.start(2));
    // Leaving out the second argument means that no level was read back. The level in force, 2, is
    // not used in its place.
    EXPECT_EQ(unchecked.end_game(ending::confirmed), no_level);
}

TEST(level_setting, a_suspended_game_goes_on) {
    game_session session(scripted({}));
    ASSERT_TRUE(session.start(1));
    // Suspending stores the level but leaves the session playable: the level change and the reset
    // after it still answer with a repaint, and a second suspension stores the newer level.
    EXPECT_EQ(session.end_game(ending::suspended), 1);
    EXPECT_EQ(session.choose_level(2), repaint);
    EXPECT_EQ(session.end_game(ending::suspended), 2);
    EXPECT_EQ(session.reset(), repaint);
}

// --- start ---

TEST(start, tries_three_draws_before_it_gives_up) {
    // Two failures and then a value: the third draw is the last that start makes, and it must be
    // enough.
    game_session late(scripted({fails, fails, 7u}));
    EXPECT_TRUE(late.start(0));
    // The row has 2 * 8 + 1 = 17 entries at degree 8. All zeros would mean that no puzzle was
    // drawn.
    EXPECT_NE(late.target_row(), std::vector<std::int32_t>(17, 0));

    // The fourth entry would succeed, so a false answer proves that start stops after three draws.
    game_session never(scripted({fails, fails, fails, 7u}));
    EXPECT_FALSE(never.start(2));
    EXPECT_FALSE(never.started());
    // The row already has the length of the requested level, 2 * 12 + 1 = 25, although the start
    // failed; its entries stay zero.
    EXPECT_EQ(never.target_row(), std::vector<std::int32_t>(25, 0))
        << "no puzzle is shown after a failed start";
    EXPECT_FALSE(never.solved()) << "an empty board is never judged solved";
    for (const ending how : {ending::dismissed, ending::confirmed, ending::suspended})
        EXPECT_EQ(never.end_game(how, 1), std::nullopt) << "a failed start stores nothing";
}

TEST(start, after_a_failed_start_no_command_key_or_press_does_anything) {
    test_clock clock;
    // One good value is left after the three failures. A command that wrongly drew a puzzle would
    // get it, and the target row checked below would no longer be zero.
    game_session never(scripted({fails, fails, fails, 7u}), clock.source());
    ASSERT_FALSE(never.start(0));
    EXPECT_EQ(never.new_game(), nothing);
    EXPECT_EQ(never.reset(), nothing);
    EXPECT_EQ(never.hint(), nothing);
    EXPECT_EQ(never.choose_level(1), nothing);
    EXPECT_EQ(never.press(30, 130), nothing);
    // Enter and Escape are included: without a started game they neither ask for an ending nor
    // count as handled.
    for (const key_name name : {key_name::f1, key_name::enter, key_name::escape}) {
        key_event k;
        k.name = name;
        EXPECT_EQ(never.key(k, focus_place::levels), nothing) << static_cast<int>(name);
    }
    EXPECT_EQ(never.key({.name = key_name::character, .character = 'n'}, focus_place::levels),
              nothing);
    // The clock doesn't run without a started game, so ten seconds and a tick leave the count at
    // 0.
    clock.now += 10000;
    never.tick();
    EXPECT_EQ(never.elapsed_seconds(), 0);
    EXPECT_EQ(never.target_row(), std::vector<std::int32_t>(17, 0)) << "N drew nothing";
    kintrel::testing::recording_dc dc;
    EXPECT_EQ(never.hover(dc, 30, 130), kintrel::view::hover_result::nothing);
    EXPECT_TRUE(dc.log.empty());
}

// --- commands ---

class commands : public ::testing::Test {
  protected:
    // The clock is declared before the session, so it is built first and destroyed last, as the
    // pointer inside its source requires.
    commands() : session(scripted({}), clock.source()) {
        // A fixture's constructor can't use ASSERT_TRUE, which returns from the function. After a
        // failure here the test body still runs.
        EXPECT_TRUE(session.start(0));
        // The layout gives the board its cell size, so it comes before the presses the tests make.
        // 75, 75 and 0 are the button widths.
        session.layout(800, 900, {75, 75, 0});
    }
    test_clock clock;
    game_session session;
};

TEST_F(commands, new_reset_and_level_repaint) {
    // Cyan bits and nine seconds are put in place first, so that the reset has something to clear;
    // on a fresh board the checks after it would pass even if it did nothing.
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 3, 0));
    clock.now += 9000;
    session.tick();
    ASSERT_EQ(session.elapsed_seconds(), 9);
    const std::vector<std::int32_t> target = session.target_row();
    EXPECT_EQ(session.reset(), repaint);
    EXPECT_EQ(session.cyan_bits(), 0u);
    EXPECT_EQ(session.elapsed_seconds(), 0);
    EXPECT_EQ(session.target_row(), target) << "reset keeps the puzzle";

    // This time the bits are yellow, so between them the reset and the new game show the clearing
    // of both colours.
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 0, 5));
    EXPECT_EQ(session.new_game(), repaint);
    EXPECT_EQ(session.yellow_bits(), 0u);

    EXPECT_EQ(session.choose_level(2), repaint);
    EXPECT_EQ(session.degree(), 12);
    // Degree 12 gives 2 * 12 + 1 = 25 entries. The total row must take the new length together
    // with the target row.
    EXPECT_EQ(session.target_row().size(), 25u);
    EXPECT_EQ(session.total_row(), std::vector<std::int32_t>(25, 0));
}

TEST_F(commands, a_hint_repaints_only_when_it_changed_a_bit) {
    EXPECT_EQ(session.hint(), repaint);
    // The first hint had a wrong bit to change. Once the board is solved there is none left, and
    // the answer must be empty so that the window isn't redrawn for nothing.
    kintrel::test::hint_to_solution(session);
    ASSERT_TRUE(session.solved());
    EXPECT_EQ(session.hint(), nothing);
    EXPECT_EQ(session.total_row(), session.target_row());
}

TEST_F(commands, the_total_row_and_the_solved_flag_follow_every_change) {
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 0b11, 0b101));
    // (1 + x)(1 + x^2) = 1 + x + x^2 + x^3, carry-less.
    std::vector<std::int32_t> expected(17, 0);
    // Bit i of a mask stands for x^i, and sums are taken modulo 2. The four products 1, x, x^2 and
    // x^3 fall on different powers, so none cancels and entries 0 to 3 are 1.
    expected[0] = expected[1] = expected[2] = expected[3] = 1;
    EXPECT_EQ(session.total_row(), expected);
    EXPECT_FALSE(session.solved());
    kintrel::test::hint_to_solution(session);
    EXPECT_TRUE(session.solved());
    EXPECT_EQ(session.status_text(), "Congratulations! Solved in 0 seconds.");
    const std::uint32_t cyan = session.cyan_bits();
    // The xor flips the lowest cyan bit alone and the yellow mask is passed unchanged, so the
    // board is one flip away from the solution.
    ASSERT_TRUE(kintrel::test::press_to_masks(session, cyan ^ 1u, session.yellow_bits()));
    EXPECT_FALSE(session.solved()) << "any flip of a solved board unsolves it";
    EXPECT_EQ(session.status_text(), "");
}

TEST(failing_source, new_keeps_the_board_and_a_level_change_shows_the_old_level_again) {
    // One value for start, then one failure each for new_game and choose_level. Neither tries
    // again as start does: a second try by either would use up the script, and the level change
    // would succeed with the 7 that follows it.
    game_session session(scripted({7u, fails, fails}));
    ASSERT_TRUE(session.start(0));
    const std::vector<std::int32_t> target = session.target_row();
    // The answer is a repaint even though the draw failed and the board stayed the same.
    EXPECT_EQ(session.new_game(), repaint);
    EXPECT_EQ(session.target_row(), target);
    // By now the user has moved the level button to 2. show_level asks the caller to set it back
    // to the level in force, which is still 0.
    EXPECT_EQ(session.choose_level(2), (response{.repaint = true, .show_level = true}));
    EXPECT_EQ(session.level_button(), 0);
    EXPECT_EQ(session.degree(), 8);
    EXPECT_EQ(session.target_row(), target);
    EXPECT_EQ(session.end_game(ending::dismissed), 0);
}

// --- the key table ---

struct key_case {
    const char* name;
    key_event key;
    focus_place focus;
    // The repaint field is judged in the test's switch by the command letter; the other fields are
    // compared with these.
    response answer;
    // What the command did: 'h' hint, 'r' reset, 'n' new, 't' the cursor's line toggled, or
    // nothing.
    char command;
};

const response opens_help{.open_help = true, .handled = true};
const response confirms{.end = ending::confirmed, .handled = true};
const response dismisses{.end = ending::dismissed, .handled = true};
const response hinted{.repaint = true, .handled = true};

key_event f1(bool shift, bool ctrl, bool alt, bool meta) {
    return {.name = key_name::f1, .shift = shift, .ctrl = ctrl, .alt = alt, .meta = meta};
}
// Shift has no parameter here because the case is already in the character; the row that needs the
// flag fills in its event by hand.
key_event typed(std::uint32_t c, bool ctrl = false, bool alt = false, bool meta = false) {
    return {.name = key_name::character, .character = c, .ctrl = ctrl, .alt = alt, .meta = meta};
}
key_event named(key_name name, bool shift = false, bool ctrl = false, bool alt = false) {
    return {.name = name, .shift = shift, .ctrl = ctrl, .alt = alt};
}

class key_table : public ::testing::TestWithParam<key_case> {};

TEST_P(key_table, answers_the_key_for_its_focus) {
    const key_case& c = GetParam();
    test_clock clock;
    // With a constant source, the new puzzle of an 'n' row could equal the old one and go
    // unnoticed.
    game_session session(counting(), clock.source());
    ASSERT_TRUE(session.start(1));
    session.layout(800, 900, {75, 75, 0});
    // Bits in both colours and, below, four seconds on the clock make each outcome visible: a
    // reset clears them, a key without a command keeps them, and a hint changes a bit.
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 0b110, 0b1));
    clock.now += 4000;
    session.tick();
    const std::vector<std::int32_t> target = session.target_row();

    const response answer = session.key(c.key, c.focus);
    EXPECT_EQ(answer.handled, c.answer.handled);
    EXPECT_EQ(answer.open_help, c.answer.open_help);
    EXPECT_EQ(answer.end, c.answer.end);
    EXPECT_EQ(answer.show_level, false);
    const bool drawn = session.target_row() != target;
    switch (c.command) {
    case 'h':
        EXPECT_EQ(answer.repaint, true);
        // A hint may correct either colour, so a change in one of the two masks is enough.
        EXPECT_TRUE(session.cyan_bits() != 0b110u || session.yellow_bits() != 0b1u);
        EXPECT_FALSE(drawn);
        break;
    case 'r':
        EXPECT_EQ(answer.repaint, true);
        // The or of the two masks is zero only when both are, so one check covers both colours.
        EXPECT_EQ(session.cyan_bits() | session.yellow_bits(), 0u);
        EXPECT_EQ(session.elapsed_seconds(), 0);
        // The unchanged target is what tells a reset from a new game; both clear the board and the
        // clock.
        EXPECT_FALSE(drawn);
        break;
    case 'n':
        EXPECT_EQ(answer.repaint, true);
        EXPECT_EQ(session.cyan_bits() | session.yellow_bits(), 0u);
        EXPECT_EQ(session.elapsed_seconds(), 0);
        EXPECT_TRUE(drawn) << "a new target";
        break;
    case 't':
        EXPECT_EQ(answer.repaint, true);
        EXPECT_EQ(session.cyan_bits(), 0b110u);
        // The shift binds tighter than the or, so this is bit 0 from the set-up plus bit 10 from
        // the cursor's line: 1 + 1024 = 1025.
        EXPECT_EQ(session.yellow_bits(), 0b1u | 1u << 10);
        EXPECT_FALSE(drawn);
        break;
    default:
        EXPECT_EQ(answer.repaint, false);
        EXPECT_EQ(session.cyan_bits(), 0b110u);
        EXPECT_EQ(session.yellow_bits(), 0b1u);
        EXPECT_EQ(session.elapsed_seconds(), 4);
        EXPECT_FALSE(drawn);
    }
    EXPECT_EQ(session.level(), 1) << "no key changes the level";
}

// Enter and Escape follow the rule given for F1: Alt alone makes them system keys that are not
// handled, while Ctrl+Alt is answered like the plain key. In the help picture they are left
// unhandled, though the letters and F1 still work there. 0x1006E has 'n' (0x6E) in its low 16
// bits, so a character cut to 16 bits would start a new game.
const key_case key_cases[] = {
    // F1 opens the help picture with any modifiers, wherever the focus is, except as a system
    // key (Alt without Ctrl).
    {"f1", f1(false, false, false, false), focus_place::levels, opens_help, 0},
    {"shift_f1", f1(true, false, false, false), focus_place::push_button, opens_help, 0},
    {"ctrl_f1", f1(false, true, false, false), focus_place::board, opens_help, 0},
    {"meta_f1", f1(false, false, false, true), focus_place::help_button, opens_help, 0},
    {"ctrl_alt_f1", f1(false, true, true, false), focus_place::other, opens_help, 0},
    {"all_f1", f1(true, true, true, true), focus_place::levels, opens_help, 0},
    {"alt_f1", f1(false, false, true, false), focus_place::other, nothing, 0},
    {"shift_alt_f1", f1(true, false, true, false), focus_place::levels, nothing, 0},
    {"f1_in_the_help_picture", f1(false, false, false, false), focus_place::help_picture,
     opens_help, 0},
    // The letters, typed in either case, from anywhere, the help picture included.
    {"h", typed('h'), focus_place::levels, hinted, 'h'},
    {"shift_h",
     {.name = key_name::character, .character = 'H', .shift = true},
     focus_place::push_button,
     hinted,
     'h'},
    {"r", typed('r'), focus_place::board, {.repaint = true, .handled = true}, 'r'},
    {"capital_r", typed('R'), focus_place::help_picture, {.repaint = true, .handled = true}, 'r'},
    {"n", typed('n'), focus_place::other, {.repaint = true, .handled = true}, 'n'},
    {"capital_n", typed('N'), focus_place::help_button, {.repaint = true, .handled = true}, 'n'},
    // Ctrl, Alt or the system key with a letter types no letter: no command.
    {"ctrl_h_as_composed", typed(8), focus_place::levels, nothing, 0},
    {"ctrl_h", typed('h', true), focus_place::levels, nothing, 0},
    {"alt_r", typed('r', false, true), focus_place::levels, nothing, 0},
    {"meta_n", typed('N', false, false, true), focus_place::levels, nothing, 0},
    {"other_letter", typed('x'), focus_place::levels, nothing, 0},
    {"question_mark", typed('?'), focus_place::levels, nothing, 0},
    {"n_with_high_bits", typed(0x1006E), focus_place::levels, nothing, 0},
    {"enter_as_character", typed('\r'), focus_place::levels, nothing, 0},
    // Enter confirms unless a push button or the board has the focus, whose own activation it then
    // is.
    {"enter_on_levels", named(key_name::enter), focus_place::levels, confirms, 0},
    {"shift_enter_on_levels", named(key_name::enter, true), focus_place::levels, confirms, 0},
    {"ctrl_enter_on_levels", named(key_name::enter, false, true), focus_place::levels, confirms, 0},
    {"enter_on_help_button", named(key_name::enter), focus_place::help_button, confirms, 0},
    // On the board Enter toggles the cursor's line (yellow bit 10 at this level).
    {"enter_on_board", named(key_name::enter), focus_place::board, hinted, 't'},
    {"enter_elsewhere", named(key_name::enter), focus_place::other, confirms, 0},
    {"enter_on_push_button", named(key_name::enter), focus_place::push_button, nothing, 0},
    {"alt_enter", named(key_name::enter, false, false, true), focus_place::levels, nothing, 0},
    {"ctrl_alt_enter", named(key_name::enter, false, true, true), focus_place::levels, confirms, 0},
    {"enter_in_the_help_picture", named(key_name::enter), focus_place::help_picture, nothing, 0},
    // Escape dismisses from anywhere in the game window.
    {"escape_on_levels", named(key_name::escape), focus_place::levels, dismisses, 0},
    {"escape_on_push_button", named(key_name::escape), focus_place::push_button, dismisses, 0},
    {"shift_escape", named(key_name::escape, true), focus_place::board, dismisses, 0},
    {"alt_escape", named(key_name::escape, false, false, true), focus_place::levels, nothing, 0},
    {"ctrl_alt_escape", named(key_name::escape, false, true, true), focus_place::push_button,
     dismisses, 0},
    {"escape_in_the_help_picture", named(key_name::escape), focus_place::help_picture, nothing, 0},
    {"other_key", named(key_name::other), focus_place::levels, nothing, 0},
};

INSTANTIATE_TEST_SUITE_P(keys, key_table, ::testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the clock ---

TEST_F(commands, the_clock_counts_whole_seconds_from_the_start_and_catches_up) {
    // Each row moves the clock on from the row before, so the rows depend on their order. After
    // 999, 1, 1000 and 1500 ms the clock stands at 3500, which is 3 whole seconds; 499 more make
    // 3999, still 3, and the next millisecond gives 4.
    struct step {
        std::int64_t advance_ms;
        std::int32_t elapsed;
    };
    // From the start at 5000: ticks early or late, none at all for a while, then many at once.
    for (const step s : {step{999, 0}, step{1, 1}, step{1000, 2}, step{1500, 3}, step{499, 3},
                         step{1, 4}, step{0, 4}, step{10000, 14}, step{60999, 74}, step{1, 75}}) {
        // A single tick after 10000 ms must add ten seconds. The count comes from the clock's time
        // and not from the number of ticks.
        clock.now += s.advance_ms;
        session.tick();
        EXPECT_EQ(session.elapsed_seconds(), s.elapsed) << "at " << clock.now;
    }
}

TEST_F(commands, a_tick_twice_in_the_same_second_counts_once) {
    clock.now += 1000;
    session.tick();
    session.tick();
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 1);
}

TEST_F(commands, the_clock_keeps_its_phase_through_reset_and_stops_while_solved) {
    // Half a second past a whole one, so that a reset which also restarted the phase would be
    // found out below.
    clock.now += 2500;
    session.tick();
    ASSERT_EQ(session.elapsed_seconds(), 2);
    session.reset();
    EXPECT_EQ(session.elapsed_seconds(), 0);
    // The next whole second is due at 3000 from the start, half a second after the reset.
    clock.now += 500;
    // At 3000 ms a whole second falls due, and the count goes from 0 to 1. Counted from the reset
    // itself, only 500 ms would have passed and it would still be 0.
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 1);

    kintrel::test::hint_to_solution(session);
    ASSERT_TRUE(session.solved());
    clock.now += 5000;
    // This tick has to come while the board is still solved: it uses up the five seconds that fell
    // due. The count then goes on from 1 to 2, and not to 1 + 5 + 1 = 7.
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 1) << "seconds due while solved are not counted later";
    EXPECT_EQ(session.status_text(), "Congratulations! Solved in 1 seconds.");
    ASSERT_TRUE(
        kintrel::test::press_to_masks(session, session.cyan_bits() ^ 1u, session.yellow_bits()));
    clock.now += 1000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 2) << "the clock goes on from where it stopped";
}

TEST(clock, counts_on_while_the_help_picture_is_open) {
    test_clock clock;
    game_session session(scripted({}), clock.source());
    ASSERT_TRUE(session.start(0));
    // The visit needs a name. The picture counts as open for as long as the object lives, and an
    // unnamed temporary would be gone before the clock moves.
    const help_visit visit(session);
    clock.now += 3000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 3);
}

// --- the notice ---

TEST(notice, the_first_size_is_no_change_and_the_first_change_hides_it_for_good) {
    struct step {
        int width;
        int height;
        bool hide_now;
        bool visible;
    };
    // The steps share one session, because the rule is about their order. The first size is only
    // remembered, an equal one changes nothing, and 641 hides the notice. hide_now is true at that
    // step alone, and going back to 640 doesn't bring the notice back.
    game_session session(scripted({}));
    EXPECT_TRUE(session.notice_visible());
    for (const step s :
         {step{640, 480, false, true}, step{640, 480, false, true}, step{641, 480, true, false},
          step{640, 480, false, false}, step{0, 0, false, false}}) {
        EXPECT_EQ(session.resized(s.width, s.height), s.hide_now) << s.width << "x" << s.height;
        EXPECT_EQ(session.notice_visible(), s.visible) << s.width << "x" << s.height;
    }
}

TEST(notice, a_height_change_or_minimising_counts_too) {
    // A new session for each pair makes each of them the first change. Sizes of zero or below
    // count as different sizes like the rest.
    for (const auto& [w, h] : {std::pair{640, 481}, std::pair{0, 0}, std::pair{-1, 480}}) {
        game_session session(scripted({}));
        EXPECT_FALSE(session.resized(640, 480));
        EXPECT_TRUE(session.resized(w, h)) << w << "x" << h;
        EXPECT_FALSE(session.notice_visible());
    }
}

// --- layout ---

struct layout_case {
    const char* name;
    std::int32_t level;
    int width;
    int height;
    // The smaller of the quotients for width and height, truncated towards zero. It is negative
    // when the window is smaller than the margins, and that value is kept rather than raised to a
    // minimum.
    int cell_size;
    kintrel::view::button_row_layout row;
};

class layout : public ::testing::TestWithParam<layout_case> {};

TEST_P(layout, sets_the_cell_size_and_places_the_buttons) {
    const layout_case& c = GetParam();
    game_session session(scripted({}));
    ASSERT_TRUE(session.start(c.level));
    // The third width can be 0 because the spacing comes from the first two. The expected places
    // start at an eighth of the window's width and step by that eighth plus 37: 800 / 8 = 100,
    // then 237 and 374.
    const kintrel::view::button_row_layout row = session.layout(c.width, c.height, {75, 75, 0});
    EXPECT_EQ(session.geometry().cell_size, c.cell_size);
    EXPECT_EQ(row, c.row);
    // The paint that follows keeps the cell size the layout chose.
    kintrel::testing::recording_dc dc;
    const std::uint64_t paints = session.paints();
    session.paint(dc, c.width, c.height);
    EXPECT_EQ(session.paints(), paints + 1);
    EXPECT_EQ(session.geometry().cell_size, c.cell_size);
    // The board's corner is the same for each size and level in the table, the minimised window
    // included.
    EXPECT_EQ(session.geometry().origin_x, 50);
    EXPECT_EQ(session.geometry().origin_y, 30);
}

INSTANTIATE_TEST_SUITE_P(
    sizes, layout,
    ::testing::Values(
        // (800 - 150) / 16 = 40, (900 - 290) / 16 = 38; row at 30 + 16 * 38 + 200.
        layout_case{"easy_800x900", 0, 800, 900, 38, {838, {100, 237, 374}}},
        // (1920 - 150) / 24 = 73, (1080 - 290) / 24 = 32.
        layout_case{"hard_1920x1080", 2, 1920, 1080, 32, {998, {240, 517, 794}}},
        // Minimised: (0 - 150) / 16 = -9, (0 - 290) / 16 = -18; row at 30 - 288 + 200.
        layout_case{"minimised", 0, 0, 0, -18, {-58, {0, 37, 74}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the stored level as text ---

struct text_case {
    const char* name;
    const char* text;
    // 0 stands both for a stored "0" and for text that can't be read, so the result alone doesn't
    // tell the two apart.
    std::int32_t level;
};

class stored_text : public ::testing::TestWithParam<text_case> {};

TEST_P(stored_text, reads_as_the_level) {
    EXPECT_EQ(kintrel::session::parse_stored_level(GetParam().text), GetParam().level)
        << '"' << GetParam().text << '"';
}

// Blanks, tabs and line ends around the number are skipped, one sign may stand directly before the
// digits, and nothing else may follow. A number beyond the int range reads as 0 and is not clamped
// to the nearest limit. The smallest int must still be read, although its magnitude, 2147483648,
// is one more than an int can hold.
INSTANTIATE_TEST_SUITE_P(
    texts, stored_text,
    ::testing::Values(text_case{"zero", "0", 0}, text_case{"one", "1", 1}, text_case{"two", "2", 2},
                      text_case{"seven", "7", 7}, text_case{"minus_one", "-1", -1},
                      text_case{"leading_zeros", "002", 2}, text_case{"leading_blank", " 2", 2},
                      text_case{"trailing_blank", "2 ", 2},
                      text_case{"tabs_and_line_ends", "\t2\r\n", 2}, text_case{"plus", "+2", 2},
                      text_case{"plus_blank", " +2 ", 2}, text_case{"minus_zero", "-0", 0},
                      text_case{"largest", "2147483647", INT_MAX},
                      text_case{"smallest", "-2147483648", INT_MIN},
                      text_case{"one_beyond_largest", "2147483648", 0},
                      text_case{"one_beyond_smallest", "-2147483649", 0},
                      text_case{"far_beyond", "99999999999999999999999", 0},
                      text_case{"trailing_letter", "2x", 0}, text_case{"hex", "0x2", 0},
                      text_case{"fraction", "2.0", 0}, text_case{"exponent", "2e0", 0},
                      text_case{"blank_inside", "2 2", 0}, text_case{"sign_then_blank", "- 2", 0},
                      text_case{"two_signs", "+-2", 0}, text_case{"sign_alone", "-", 0},
                      text_case{"empty", "", 0}, text_case{"blanks_alone", "  ", 0},
                      text_case{"words", "Hard", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(stored_text, a_nul_inside_the_text_is_no_digit) {
    using namespace std::string_view_literals;
    // The sv literal keeps the NUL as a second character. Passed as a plain C string, like the
    // texts in the table, it would end before the NUL and read as 2.
    EXPECT_EQ(kintrel::session::parse_stored_level("2\0"sv), 0);
}

// --- the help picture ---

TEST(help_picture, never_opens_over_itself) {
    game_session session(scripted({}));
    EXPECT_FALSE(session.help_open());
    {
        const help_visit first(session);
        ASSERT_TRUE(first);
        EXPECT_TRUE(session.help_open());
        // The second visit is refused, which its conversion to bool reports, and the first one
        // stays in force.
        const help_visit second(session);
        EXPECT_FALSE(second) << "a second way in while the picture is open";
        EXPECT_TRUE(session.help_open());
    }
    // Leaving the block destroys the second visit before the first. After both are gone the
    // session must be free again, or the picture could be opened just once per game.
    EXPECT_FALSE(session.help_open()) << "closing the picture lets it open again";
    const help_visit again(session);
    EXPECT_TRUE(again);
}

} // namespace
