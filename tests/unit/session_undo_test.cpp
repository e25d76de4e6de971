// Undo and redo: what each takes back and brings again, what starts a fresh history, the clock
// and the hint count around them, the history's depth, and the front ends without them.
#include "session/game_session.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

using kintrel::model::factor;
using kintrel::session::command;
using kintrel::session::focus_place;
using kintrel::session::front_end;
using kintrel::session::game_session;
using kintrel::session::key_event;
using kintrel::session::key_name;
using kintrel::session::response;

// The whole answer expected from an undo or redo that changed a line. An empty response{} is the
// answer when there was nothing to do.
const response repaint{.repaint = true};

// A new seed for every draw, and a clock that moves only when the test says so.
struct undo_test : ::testing::Test {
    std::int64_t now = 1000;
    // Like now, this is declared before session, whose two callbacks read both members through
    // this.
    std::uint32_t seed = 7;
    game_session session{[this] { return std::optional<std::uint32_t>(seed++); },
                         [this] { return now; }, front_end::qt};

    // Each test gets its own fixture, so it begins with a started game and no history. If the
    // start fails, gtest skips the test body.
    void SetUp() override { ASSERT_TRUE(session.start(0)); }

    // Goes through the cursor as a player does: the line is chosen first, then toggled. The bit is
    // an index, so bit 3 shows up in the mask as 1 << 3. A second press of the same line turns it
    // off again.
    void press_line(factor which, int bit) {
        session.place_cursor({which, bit});
        session.toggle_cursor_line();
    }
    // Yellow comes first and cyan second, and the expected pairs below depend on that order.
    std::pair<std::uint32_t, std::uint32_t> lines() const {
        return {session.yellow_bits(), session.cyan_bits()};
    }
    // Each hint that changes a line is a step of its own, so one undo afterwards takes back only
    // the last one. A failed ASSERT here leaves just this helper, not the test that called it.
    void solve_by_hints() {
        for (int i = 0; i < 64 && !session.solved(); ++i)
            session.hint();
        ASSERT_TRUE(session.solved());
    }
};

TEST_F(undo_test, takes_back_and_brings_again_each_toggle_in_turn) {
    EXPECT_FALSE(session.available(command::undo));
    press_line(factor::yellow, 3);
    press_line(factor::cyan, 5);
    EXPECT_EQ(lines(), std::make_pair(1u << 3, 1u << 5));
    EXPECT_EQ(session.undo(), repaint);
    EXPECT_EQ(lines(), std::make_pair(1u << 3, 0u));
    EXPECT_TRUE(session.available(command::redo));
    EXPECT_EQ(session.undo(), repaint);
    EXPECT_EQ(lines(), std::make_pair(0u, 0u));
    // Nothing left: nothing happens, nothing is repainted.
    EXPECT_EQ(session.undo(), response{});
    EXPECT_FALSE(session.available(command::undo));
    EXPECT_EQ(session.redo(), repaint);
    EXPECT_EQ(session.redo(), repaint);
    EXPECT_EQ(lines(), std::make_pair(1u << 3, 1u << 5));
    EXPECT_EQ(session.redo(), response{});
    // The total and the announcement follow the lines.
    session.undo();
    // Yellow 3 and cyan 5 meet at power 8. With cyan 5 taken back, nothing is left to count there.
    EXPECT_EQ(session.total_row()[3 + 5], 0);
    EXPECT_EQ(session.announcement().find("Cursor"), std::string::npos);
}

TEST_F(undo_test, a_new_change_forgets_what_was_undone) {
    press_line(factor::yellow, 1);
    press_line(factor::yellow, 2);
    session.undo();
    press_line(factor::cyan, 0);
    // The undone step was yellow 2. Pressing cyan 0 drops it, so the next undo removes cyan 0 and
    // leaves yellow 1 alone.
    EXPECT_FALSE(session.can_redo());
    session.undo();
    EXPECT_EQ(lines(), std::make_pair(1u << 1, 0u));
}

TEST_F(undo_test, hints_and_resets_are_steps_and_a_hint_stays_counted) {
    press_line(factor::yellow, 0);
    const auto before_hint = lines();
    ASSERT_TRUE(session.hint().repaint);
    EXPECT_EQ(session.hints_used(), 1);
    session.undo();
    EXPECT_EQ(lines(), before_hint);
    EXPECT_EQ(session.hints_used(), 1) << "a hint once given is counted";
    session.redo();
    // Redoing the hint restores its line but does not count it a second time.
    EXPECT_EQ(session.hints_used(), 1);
    const auto before_reset = lines();
    session.reset();
    EXPECT_EQ(lines(), std::make_pair(0u, 0u));
    session.undo();
    EXPECT_EQ(lines(), before_reset);
    // A reset of an empty board changes no line: no step.
    session.reset();
    // The first reset clears the lines and is a step, the second finds an empty board and is none.
    // The single undo after them must therefore bring the lines back; had the second one been
    // recorded, the board would still be empty.
    session.reset();
    session.undo();
    EXPECT_EQ(lines(), before_reset);
}

TEST_F(undo_test, new_and_a_level_change_start_afresh_and_a_failed_draw_keeps_the_history) {
    press_line(factor::yellow, 4);
    session.hint();
    session.new_game();
    EXPECT_FALSE(session.can_undo());
    EXPECT_EQ(session.hints_used(), 0);
    // Gives the history a step again, since otherwise can_undo would be false before the level
    // change and the check would prove nothing.
    press_line(factor::yellow, 4);
    session.choose_level(2);
    EXPECT_FALSE(session.can_undo());

    // The seed source answers once, for start, and has nothing for the draws of new_game and
    // choose_level.
    game_session failing{
        [n = 0]() mutable { return n++ == 0 ? std::optional<std::uint32_t>(7) : std::nullopt; },
        [this] { return now; }, front_end::qt};
    ASSERT_TRUE(failing.start(0));
    failing.place_cursor({factor::cyan, 2});
    failing.toggle_cursor_line();
    failing.new_game();
    failing.choose_level(1);
    EXPECT_TRUE(failing.can_undo()) << "the board stayed, and so does its history";
}

// The five seconds that pass while the board is solved are not counted. The clock reads 3 at the
// solve, still 3 after the undo, and 5 once two more seconds have gone by, although ten have
// passed since the start.
TEST_F(undo_test, undoing_the_solving_move_unsolves_and_the_clock_runs_on_from_the_solve) {
    now += 3000;
    session.tick();
    solve_by_hints();
    EXPECT_EQ(session.elapsed_seconds(), 3);
    now += 5000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 3) << "a solved board's clock stands";
    session.undo();
    EXPECT_FALSE(session.solved());
    EXPECT_EQ(session.elapsed_seconds(), 3) << "undo never turns the clock back or on";
    now += 2000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 5);
    session.redo();
    EXPECT_TRUE(session.solved());
    EXPECT_EQ(session.status_text(), "Congratulations! Solved in 5 seconds.");
}

// One line is pressed 1001 times, so it ends up on. A thousand undos, an even number, leave it on
// as well: that is the state after the first press, whose step has been dropped.
TEST_F(undo_test, keeps_the_last_thousand_steps) {
    for (int i = 0; i < 1001; ++i)
        press_line(factor::yellow, 0);
    int undone = 0;
    // An undo with no step left asks for no repaint, and that ends the loop.
    while (session.undo().repaint)
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(session.yellow_bits(), 1u) << "the oldest step is the one forgotten";
}

TEST_F(undo_test, keys_follow_the_platform) {
    press_line(factor::yellow, 6);
    // Ctrl with a letter arrives as a control character numbered by the letter's place in the
    // alphabet: Z is 26, and Y below is 25.
    const key_event ctrl_z{.name = key_name::character, .character = 26, .ctrl = true};
    response r = session.key(ctrl_z, focus_place::board);
    EXPECT_TRUE(r.handled);
    EXPECT_EQ(session.yellow_bits(), 0u);
    const key_event ctrl_y{.name = key_name::character, .character = 25, .ctrl = true};
    EXPECT_TRUE(session.key(ctrl_y, focus_place::push_button).handled);
    EXPECT_EQ(session.yellow_bits(), 1u << 6);
    // In the help picture the letters still reach the game.
    EXPECT_TRUE(session.key(ctrl_z, focus_place::help_picture).handled);
    // This takes back the toggle that Ctrl+Y had just brought again.
    EXPECT_EQ(session.yellow_bits(), 0u);
}

TEST(undo_on_win32, is_not_offered_by_any_way_in) {
    // Only the seed source is passed, so clock and front end take their defaults.
    game_session session{[] { return std::optional<std::uint32_t>(7); }};
    ASSERT_TRUE(session.start(0));
    session.place_cursor({factor::yellow, 2});
    session.toggle_cursor_line();
    const key_event ctrl_z{.name = key_name::character, .character = 26, .ctrl = true};
    EXPECT_FALSE(session.key(ctrl_z, focus_place::board).handled);
    EXPECT_EQ(session.undo(), response{});
    EXPECT_EQ(session.run(command::undo), response{});
    EXPECT_FALSE(session.available(command::undo));
    // The toggled line, 1 << 2, is still on after the key, the direct call and the command have
    // all been refused.
    EXPECT_EQ(session.yellow_bits(), 1u << 2);
    // The documented commands run through the table as their keys do.
    EXPECT_EQ(session.run(command::exit).end, kintrel::session::ending::confirmed);
    EXPECT_TRUE(session.run(command::help).open_help);
}

} // namespace
