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

TEST_F(open_test, the_menu_commands_copy_paste_open_the_daily_and_share) {
    open("RGRZ-JYJB");
    EXPECT_EQ(session.run(command::copy_puzzle).copy, "RGRZ-JYJB");
    EXPECT_TRUE(session.run(command::paste_puzzle).paste);
    EXPECT_TRUE(session.run(command::statistics).open_statistics);
    // Daily puzzle: today's, at the level in force.
    const response daily = session.run(command::daily);
    EXPECT_TRUE(daily.repaint && daily.show_level);
    EXPECT_EQ(session.puzzle(), daily_puzzle(1, today));
    EXPECT_EQ(session.run(command::copy_puzzle).copy, "daily-2026-12-18-medium");
    // A front end with an address copies the link to the board.
    session.set_link_base("https://example.org/kintrel/");
    EXPECT_EQ(session.run(command::copy_puzzle).copy,
              "https://example.org/kintrel/#daily-2026-12-18-medium");
    session.set_link_base("");
    // Share result only once solved.
    EXPECT_FALSE(session.available(command::share));
    EXPECT_EQ(session.run(command::share), response{});
    now += 83000;
    session.tick();
    solve_by_hints();
    EXPECT_TRUE(session.available(command::share));
    const response shared = session.run(command::share);
    EXPECT_TRUE(shared.share);
    ASSERT_TRUE(shared.copy);
    EXPECT_EQ(*shared.copy, "Kintrel daily puzzle 2026-12-18, Medium\nSolved in 1:23 with " +
                                std::to_string(session.hints_used()) + " hints.");
    // Where the front end has an address, the result links to the board.
    session.set_link_base("https://example.org/kintrel/");
    EXPECT_EQ(*session.run(command::share).copy,
              "Kintrel daily puzzle 2026-12-18, Medium\nSolved in 1:23 with " +
                  std::to_string(session.hints_used()) +
                  " hints.\nhttps://example.org/kintrel/#daily-2026-12-18-medium");
}

// The share text names the board, never its answer: neither prime shows, in decimal or in bits.
TEST_F(open_test, the_share_text_gives_no_answer_away) {
    open("RGRZ-JYJB"); // 2039 and 1021
    for (int bit = 0; bit <= 10; ++bit) {
        if (((2039u >> bit) & 1u) != 0)
            toggle(factor::cyan, bit);
        if (((1021u >> bit) & 1u) != 0)
            toggle(factor::yellow, bit);
    }
    ASSERT_TRUE(session.solved());
    session.set_link_base("https://example.org/");
    const std::string text = session.share_text();
    EXPECT_EQ(text, "Kintrel puzzle RGRZ-JYJB, Medium\nSolved in 0:00 without hints.\n"
                    "https://example.org/#RGRZ-JYJB");
    for (const char* answer : {"2039", "1021", "11111110111", "1111111101"})
        EXPECT_EQ(text.find(answer), std::string::npos) << answer;
}

TEST(share_texts, times_and_languages) {
    using namespace kintrel::session::texts;
    const std::pair<std::int32_t, const char*> times[] = {
        {0, "0:00"},     {9, "0:09"},       {83, "1:23"},
        {3599, "59:59"}, {3723, "1:02:03"}, {INT32_MAX, "596523:14:07"},
        {-5, "0:00"}};
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(clock_text(seconds), text) << seconds;
    const puzzle_name board{2, {7919, 2}};
    EXPECT_EQ(share_text(language::de, board, std::nullopt, 61, 1, ""),
              "Kintrel-Rätsel QF49-T1PW, Schwer\nIn 1:01 mit 1 Tipp gelöst.");
    EXPECT_EQ(share_text(language::fr, board, 20805, 61, 2, "x#y"),
              "Puzzle du jour Kintrel 2026-12-18, Difficile\nRésolu en 1:01 avec 2 indices.\nx#y");
    EXPECT_EQ(share_text(language::es, board, std::nullopt, 5, 0, ""),
              "Rompecabezas de Kintrel QF49-T1PW, Difícil\nResuelto en 0:05 sin pistas.");
    // Every problem has its sentence in every language.
    for (const language lang : languages)
        for (int why = 0; why <= static_cast<int>(puzzle_id_problem::future_day); ++why) {
            const char* english = puzzle_problem(static_cast<puzzle_id_problem>(why));
            EXPECT_TRUE(lang == language::en || in_catalog(lang, english)) << english;
        }
}

// A page hidden is a suspension: the game goes on, and nothing is reported.
TEST_F(open_test, a_suspension_reports_nothing) {
    toggle(factor::cyan, 4);
    session.end_game(ending::suspended);
    EXPECT_TRUE(results.empty());
}

} // namespace
