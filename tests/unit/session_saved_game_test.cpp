// A game in progress kept between visits: the session's board comes back whole, and the reader
// names what is wrong with a damaged, newer or foreign text instead of playing it.
#include "session/game_session.hpp"
#include "session/saved_game.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kintrel::session;
using kintrel::model::factor;

// Plays part of a game in one session, writes it as text, reads it back and restores it into a
// second session, then checks that board, clock, undo history and report state carried over. The
// fixture owns the clock, the seed counter and the list of reported results; sessions from make()
// share all three, so a test moves time for both and counts reports across both. The reader test
// works without a session: it damages a good text in different places and expects the matching
// problem for each.
struct saved_test : ::testing::Test {
    // In milliseconds: adding 42'000 shows up as 42 elapsed seconds.
    std::int64_t now = 1000;
    // Goes up with each draw, so a second session in the same test does not repeat the first one's
    // seeds.
    std::uint32_t seed = 7;
    std::vector<game_result> results;
    game_session make() {
        // The callbacks capture the fixture's this, so a session must not outlive the fixture.
        game_session s([this] { return std::optional<std::uint32_t>(seed++); },
                       [this] { return now; }, front_end::web);
        s.set_result_sink([this](const game_result& r) { results.push_back(r); });
        // Day numbers count from 1970-01-01: 20805 is 2026-12-18, one day after the daily opened
        // in the first test (20804). The restored game must therefore keep its own day and not
        // take today's.
        s.set_day_source([] { return day_number{20805}; });
        return s;
    }
};

TEST_F(saved_test, a_saved_game_comes_back_whole_and_its_clock_goes_on) {
    game_session first = make();
    ASSERT_TRUE(first.start(0));
    ASSERT_TRUE(std::holds_alternative<response>(first.open("daily-2026-12-17-hard")));
    first.hint();
    first.place_cursor({factor::yellow, 3});
    first.toggle_cursor_line();
    first.place_cursor({factor::cyan, 11});
    first.toggle_cursor_line();
    // Takes back the toggle of cyan 11, so the saved game carries something to redo as well as
    // something to undo.
    first.undo();
    now += 42'000;
    first.tick();
    const std::optional<saved_game> saved = first.saved();
    ASSERT_TRUE(saved);
    const std::string text = write_saved_game(*saved);
    const auto read = read_saved_game(text);
    ASSERT_TRUE(std::holds_alternative<saved_game>(read)) << text;
    EXPECT_EQ(std::get<saved_game>(read), *saved);

    // The next visit: another session, started afresh, then the saved board.
    game_session next = make();
    ASSERT_TRUE(next.start(0));
    const response r = next.restore(std::get<saved_game>(read));
    EXPECT_TRUE(r.repaint && r.show_level);
    EXPECT_EQ(next.puzzle(), first.puzzle());
    EXPECT_EQ(next.level_button(), 2);
    EXPECT_EQ(next.daily_day(), 20804);
    EXPECT_EQ(next.yellow_bits(), first.yellow_bits());
    EXPECT_EQ(next.cyan_bits(), first.cyan_bits());
    EXPECT_EQ(next.hints_used(), 1);
    EXPECT_EQ(next.elapsed_seconds(), 42);
    // The restored 42 seconds are a base the new session goes on from: 42 + 3 = 45.
    now += 3'000;
    next.tick();
    EXPECT_EQ(next.elapsed_seconds(), 45);
    // The history too: redo brings back the undone toggle, undo walks back to the empty board.
    next.redo();
    EXPECT_TRUE((next.cyan_bits() >> 11) & 1u);
    while (next.can_undo())
        next.undo();
    EXPECT_EQ(next.yellow_bits() | next.cyan_bits(), 0u);
    // It was played: leaving it reports it, once.
    next.new_game();
    ASSERT_EQ(results.size(), 1u);
    // Level 2, unsolved, 0 seconds, one hint, day 20804. The clock stood at 45, but an unsolved
    // game is reported with 0, and undoing everything does not take back the hint count.
    EXPECT_EQ(results[0], (game_result{2, false, 0, 1, 20804}));
}

TEST_F(saved_test, a_reported_game_is_not_reported_again) {
    game_session first = make();
    ASSERT_TRUE(first.start(1));
    while (!first.solved())
        first.hint();
    // The hint that completes the board triggers the report at once; new_game() is not needed for
    // it.
    ASSERT_EQ(results.size(), 1u);
    const std::optional<saved_game> saved = first.saved();
    game_session next = make();
    ASSERT_TRUE(next.start(0));
    next.restore(*saved);
    EXPECT_TRUE(next.solved());
    // Undo, redo and leaving the game could each prompt a report, so the saved game has to carry
    // the fact that it was reported. The 1 counted below is the first session's entry.
    next.undo();
    next.redo();
    next.new_game();
    EXPECT_EQ(results.size(), 1u);
}

TEST(saved_game_reader, names_what_is_wrong) {
    saved_game game;
    game.board = {1, {2039, 1021}};
    // 5 is bits 0 and 2; 1024 is bit 10, the highest that fits at this level.
    game.lines = {5, 1024};
    game.seconds = 61;
    game.hints = 2;
    game.played = true;
    game.past = {{0, 0}, {1, 0}};
    game.future = {{5, 1025}};
    const std::string good = write_saved_game(game);
    ASSERT_EQ(std::get<saved_game>(read_saved_game(good)), game);
    // Changes the first match only. If the wording of the format changes and the pattern is gone,
    // the expectation names it, and replace() then throws out_of_range instead of testing an
    // unchanged text.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct refused {
        std::string text;
        record_problem why;
    };
    // Foreign first words give not_ours, a readable higher version newer_version, everything else
    // corrupt. A version too large to read, such as 99999999999, is corrupt here, while the
    // statistics reader calls such a number newer. 2147483648 is one past the largest 32-bit
    // count.
    const refused table[] = {
        {"", record_problem::not_ours},
        {"{\"level\":2}", record_problem::not_ours},
        {"kintrel statistics 1\n", record_problem::not_ours},
        {replaced("kintrel game 1", "kintrel game 2"), record_problem::newer_version},
        {replaced("kintrel game 1", "kintrel game 99999999999"), record_problem::corrupt},
        {replaced("kintrel game 1", "kintrel game 0"), record_problem::corrupt},
        {replaced("kintrel game 1", "kintrel game x"), record_problem::corrupt},
        {good.substr(0, good.size() - 1), record_problem::corrupt}, // cut short
        {good + "more\n", record_problem::corrupt},
        {replaced("RGRZ-JYJB", "RGRZ-JYJC"), record_problem::corrupt},
        {replaced("daily -", "daily 2026-02-30"), record_problem::corrupt},
        {replaced("lines 5,1024", "lines 5,2048"), record_problem::corrupt}, // bit 11 at Medium
        {replaced("lines 5,1024", "lines 5"), record_problem::corrupt},
        {replaced("lines 5,1024", "lines -5,1024"), record_problem::corrupt},
        {replaced("seconds 61", "seconds 2147483648"), record_problem::corrupt},
        {replaced("seconds 61", "seconds "), record_problem::corrupt},
        {replaced("hints 2", "hints +2"), record_problem::corrupt},
        {replaced("played 1", "played yes"), record_problem::corrupt},
        {replaced("past 0,0 1,0", "past 0,0  1,0"), record_problem::corrupt},
        {replaced("past 0,0 1,0", "past 0,0 1,0 "), record_problem::corrupt},
        {replaced("future 5,1025", "future 5,4096"), record_problem::corrupt},
        {std::string("kintrel game 1\n") + std::string(saved_game_limit, 'x'),
         record_problem::corrupt},
    };
    for (const refused& r : table) {
        const auto read = read_saved_game(r.text);
        // Cut to 200 characters because the last entry is longer than saved_game_limit.
        ASSERT_TRUE(std::holds_alternative<record_problem>(read)) << r.text.substr(0, 200);
        EXPECT_EQ(std::get<record_problem>(read), r.why) << r.text.substr(0, 200);
    }
    // A history deeper than the session keeps is no history the session wrote.
    saved_game deep = game;
    // One entry too many is refused by the reader, not the writer; exactly depth entries, after
    // the resize below, must still read back.
    deep.past.assign(line_history::depth + 1, board_lines{1, 1});
    EXPECT_EQ(std::get<record_problem>(read_saved_game(write_saved_game(deep))),
              record_problem::corrupt);
    deep.past.resize(line_history::depth);
    EXPECT_EQ(std::get<saved_game>(read_saved_game(write_saved_game(deep))), deep);
}

} // namespace
