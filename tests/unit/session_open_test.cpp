// Opening a named board and what finished games the session reports: a shared ID or a day's
// daily comes in with its level and a fresh board, hostile text changes nothing, and every game
// is reported once, solved or left.
#include "session/game_session.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace kintrel::session;
using kintrel::model::factor;

struct open_test : ::testing::Test {
    std::int64_t now = 1000;
    std::uint32_t seed = 7;
    day_number today = 20805; // 2026-12-18
    std::vector<game_result> results;
    game_session session{[this] { return std::optional<std::uint32_t>(seed++); },
                         [this] { return now; }, front_end::qt};

    void SetUp() override {
        session.set_day_source([this] { return today; });
        session.set_result_sink([this](const game_result& r) { results.push_back(r); });
        ASSERT_TRUE(session.start(0));
    }
    response open(std::string_view text) {
        const auto answer = session.open(text);
        EXPECT_TRUE(std::holds_alternative<response>(answer)) << text;
        return std::holds_alternative<response>(answer) ? std::get<response>(answer) : response{};
    }
    void toggle(factor which, int bit) {
        session.place_cursor({which, bit});
        session.toggle_cursor_line();
    }
    void solve_by_hints() {
        for (int i = 0; i < 64 && !session.solved(); ++i)
            session.hint();
        ASSERT_TRUE(session.solved());
    }
};

TEST_F(open_test, an_id_brings_its_board_at_its_level_afresh) {
    toggle(factor::yellow, 3);
    session.hint();
    const response r = open("RGRZ-JYJB"); // Medium, 2039 and 1021
    EXPECT_TRUE(r.repaint);
    EXPECT_TRUE(r.show_level);
    EXPECT_EQ(session.level(), 1);
    EXPECT_EQ(session.level_button(), 1);
    EXPECT_EQ(session.degree(), 10);
    EXPECT_EQ(session.puzzle(), (puzzle_name{1, {2039, 1021}}));
    EXPECT_EQ(session.fragment(), "RGRZ-JYJB");
    EXPECT_EQ(session.yellow_bits(), 0u);
    EXPECT_EQ(session.cyan_bits(), 0u);
    EXPECT_EQ(session.elapsed_seconds(), 0);
    EXPECT_EQ(session.hints_used(), 0);
    EXPECT_FALSE(session.can_undo());
    EXPECT_FALSE(session.daily_day());
    // The Target row is the carry-less product of the two primes.
    const auto target = session.target_row();
    const auto expected = kintrel::model::product_coeffs(2039, 1021, 10);
    for (int k = 0; k <= 20; ++k)
        EXPECT_EQ(target[k], expected[k]) << k;
    // The hints lead to the ID's primes: cyan is the first, yellow the second.
    solve_by_hints();
    EXPECT_EQ(session.cyan_bits(), 2039u);
    EXPECT_EQ(session.yellow_bits(), 1021u);
}

TEST_F(open_test, a_daily_is_the_days_puzzle_of_the_level_in_force_unless_it_names_one) {
    session.choose_level(2);
    open("daily");
    EXPECT_EQ(session.puzzle(), daily_puzzle(2, today));
    EXPECT_EQ(session.daily_day(), today);
    EXPECT_EQ(session.fragment(), "daily-2026-12-18-hard");
    open("daily-2026-12-01-easy");
    EXPECT_EQ(session.puzzle(), daily_puzzle(0, today - 17));
    EXPECT_EQ(session.level_button(), 0);
    // New leaves the daily: the next board is nobody's daily.
    session.new_game();
    EXPECT_FALSE(session.daily_day());
    EXPECT_EQ(session.fragment(), kintrel::session::puzzle_id(session.puzzle()));
}

TEST_F(open_test, text_that_names_no_puzzle_changes_nothing) {
    toggle(factor::cyan, 2);
    const puzzle_name before = session.puzzle();
    const std::uint32_t cyan = session.cyan_bits();
    for (const char* text : {"", "nonsense", "WABA-9NYT", "daily-2026-12-19", "daily-expert"}) {
        const auto answer = session.open(text);
        EXPECT_TRUE(std::holds_alternative<puzzle_id_problem>(answer)) << text;
    }
    EXPECT_EQ(session.puzzle(), before);
    EXPECT_EQ(session.cyan_bits(), cyan);
    EXPECT_TRUE(results.empty());
}

TEST_F(open_test, every_game_is_reported_once) {
    // Left unchanged: never played, never reported.
    session.new_game();
    session.choose_level(1);
    EXPECT_TRUE(results.empty());
    // Changed and left by New: played, unsolved.
    toggle(factor::yellow, 1);
    session.hint();
    session.new_game();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (game_result{1, false, 0, 1, std::nullopt}));
    // Solved after 5 seconds with hints, then changed and solved again: one report.
    now += 5000;
    session.tick();
    solve_by_hints();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].solved);
    EXPECT_EQ(results[1].seconds, 5);
    EXPECT_GT(results[1].hints, 0);
    session.undo();
    session.redo();
    session.new_game();
    EXPECT_EQ(results.size(), 2u);
    // A daily solved without hints carries its day; undone moves still count as played.
    open("daily-2026-12-17");
    const puzzle_name daily = session.puzzle();
    toggle(factor::cyan, 0);
    session.undo();
    session.choose_level(0);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2], (game_result{daily.level, false, 0, 0, today - 1}));
    open("daily");
    for (int bit = 0; bit <= session.degree(); ++bit) {
        if (((daily_puzzle(0, today).primes.first >> bit) & 1u) != 0)
            toggle(factor::cyan, bit);
        if (((daily_puzzle(0, today).primes.second >> bit) & 1u) != 0)
            toggle(factor::yellow, bit);
    }
    ASSERT_TRUE(session.solved());
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[3], (game_result{0, true, 0, 0, today}));
    // The end of the game reports the board left, once, and a resumed one is not reported again.
    session.new_game();
    toggle(factor::cyan, 4);
    session.end_game(ending::confirmed, 0);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_FALSE(results[4].solved);
    session.resume();
    solve_by_hints();
    EXPECT_EQ(results.size(), 5u);
}

// A page hidden is a suspension: the game goes on, and nothing is reported.
TEST_F(open_test, a_suspension_reports_nothing) {
    toggle(factor::cyan, 4);
    session.end_game(ending::suspended);
    EXPECT_TRUE(results.empty());
}

} // namespace
