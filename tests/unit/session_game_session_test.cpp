// The game session's rules: start and its failure, the level setting from load to store,
// commands and what they repaint, keys, the clock, layout and the help-picture guard.
#include "session/game_session.hpp"

#include "model/levels.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using kintrel::model::random_source;
using kintrel::session::game_session;
using kintrel::session::help_visit;
using kintrel::session::no_level_checked;
using kintrel::session::response;

constexpr response repaint{.repaint = true};
constexpr response nothing{};

// Gives its values in turn; a nullopt entry is a failure of the source.
random_source scripted(std::vector<std::optional<std::uint32_t>> values) {
    return [values = std::move(values), next = std::size_t{0}]() mutable {
        return next < values.size() ? values[next++] : std::optional<std::uint32_t>(7u);
    };
}

const std::optional<std::uint32_t> fails = std::nullopt;

// --- the level setting, from the stored value to what is stored at the end ---

struct level_case {
    const char* name;
    std::int32_t stored;
    int degree;
    std::int32_t button;
    // Leaving with Escape stores the level in force; Exit stores the button read back.
    std::int32_t after_escape;
    std::int32_t after_exit;
};

class stored_level : public ::testing::TestWithParam<level_case> {};

TEST_P(stored_level, gives_the_degree_the_button_and_what_each_way_out_stores) {
    const level_case& c = GetParam();
    for (const bool by_exit : {false, true}) {
        game_session session(scripted({}));
        session.load_level(c.stored);
        ASSERT_TRUE(session.start());
        EXPECT_EQ(session.game.degree, c.degree);
        EXPECT_EQ(session.level_button(), c.button);
        if (by_exit)
            session.read_back_level(session.level_button());
        EXPECT_EQ(session.level_to_store(), by_exit ? c.after_exit : c.after_escape)
            << (by_exit ? "Exit" : "Escape");
    }
}

INSTANTIATE_TEST_SUITE_P(
    values, stored_level,
    ::testing::Values(level_case{"easy", 0, 8, 0, 0, 0}, level_case{"medium", 1, 10, 1, 1, 1},
                      level_case{"hard", 2, 12, 2, 2, 2},
                      level_case{"seven", 7, 8, no_level_checked, 7, -1},
                      level_case{"minus_one", -1, 8, no_level_checked, -1, -1},
                      level_case{"largest", 0x7FFFFFFF, 8, no_level_checked, 0x7FFFFFFF, -1},
                      level_case{"smallest", INT32_MIN, 8, no_level_checked, INT32_MIN, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(level_setting, a_chosen_level_is_stored_whichever_way_the_game_ends) {
    game_session session(scripted({}));
    session.load_level(7);
    ASSERT_TRUE(session.start());
    EXPECT_EQ(session.choose_level(1), repaint);
    EXPECT_EQ(session.level_button(), 1);
    EXPECT_EQ(session.game.degree, 10);
    EXPECT_EQ(session.level_to_store(), 1);
}

// --- start ---

TEST(start, tries_three_draws_before_it_gives_up) {
    game_session late(scripted({fails, fails, 7u}));
    EXPECT_TRUE(late.start());
    EXPECT_NE(late.game.answer_cyan, 0);

    game_session never(scripted({fails, fails, fails, 7u}));
    never.load_level(2);
    EXPECT_FALSE(never.start());
    EXPECT_EQ(never.game.answer_cyan, 0) << "no puzzle is shown after a failed start";
    EXPECT_EQ(never.level_to_store(), std::nullopt) << "a failed start stores nothing";
    never.read_back_level(1);
    EXPECT_EQ(never.level_to_store(), std::nullopt) << "not even after a read-back";
}

// --- commands ---

class commands : public ::testing::Test {
  protected:
    commands() : session(scripted({})) { EXPECT_TRUE(session.start()); }
    game_session session;
};

TEST_F(commands, new_reset_and_level_repaint) {
    session.game.cyan_bits = 3;
    session.game.elapsed_seconds = 9;
    EXPECT_EQ(session.reset(), repaint);
    EXPECT_EQ(session.game.cyan_bits, 0u);
    EXPECT_EQ(session.game.elapsed_seconds, 0);

    session.game.yellow_bits = 5;
    EXPECT_EQ(session.new_game(), repaint);
    EXPECT_EQ(session.game.yellow_bits, 0u);

    EXPECT_EQ(session.choose_level(2), repaint);
    EXPECT_EQ(session.game.degree, 12);
}

TEST_F(commands, a_hint_repaints_only_when_it_changed_a_bit) {
    EXPECT_EQ(session.hint(), repaint);
    session.game.cyan_bits = static_cast<std::uint32_t>(session.game.answer_cyan);
    session.game.yellow_bits = static_cast<std::uint32_t>(session.game.answer_yellow);
    EXPECT_EQ(session.hint(), nothing);
}

TEST(failing_source, new_keeps_the_board_and_a_level_change_shows_the_old_level_again) {
    game_session session(scripted({7u, fails, fails}));
    ASSERT_TRUE(session.start());
    const auto target = session.game.target_coeffs;
    EXPECT_EQ(session.new_game(), repaint);
    EXPECT_EQ(session.game.target_coeffs, target);
    EXPECT_EQ(session.choose_level(2), (response{.repaint = true, .show_level = true}));
    EXPECT_EQ(session.level_button(), 0);
    EXPECT_EQ(session.game.degree, 8);
}

TEST_F(commands, letters_give_their_commands_and_other_characters_none) {
    session.game.yellow_bits = 1;
    ASSERT_EQ(session.character('r'), repaint);
    EXPECT_EQ(session.game.yellow_bits, 0u);
    ASSERT_EQ(session.character('H'), repaint);
    EXPECT_NE(session.game.cyan_bits | session.game.yellow_bits, 0u);
    session.game.elapsed_seconds = 4;
    ASSERT_EQ(session.character('n'), repaint);
    EXPECT_EQ(session.game.elapsed_seconds, 0);
    for (const std::uint64_t other :
         {std::uint64_t{'x'}, std::uint64_t{0x08}, std::uint64_t{0x100000068}})
        EXPECT_EQ(session.character(other), std::nullopt) << other;
    EXPECT_EQ(session.game_key(kintrel::input::GAME_KEY_NONE), repaint);
}

TEST_F(commands, the_clock_counts_until_solved) {
    session.tick();
    session.tick();
    EXPECT_EQ(session.game.elapsed_seconds, 2);
    session.game.cyan_bits = static_cast<std::uint32_t>(session.game.answer_cyan);
    session.game.yellow_bits = static_cast<std::uint32_t>(session.game.answer_yellow);
    kintrel::testing::recording_dc dc;
    session.paint(dc, 800, 900);
    ASSERT_TRUE(session.game.solved);
    session.tick();
    EXPECT_EQ(session.game.elapsed_seconds, 2);
}

// --- layout ---

struct layout_case {
    const char* name;
    std::int32_t level;
    int width;
    int height;
    int cell_size;
    kintrel::view::button_row_layout row;
};

class layout : public ::testing::TestWithParam<layout_case> {};

TEST_P(layout, sets_the_cell_size_and_places_the_buttons) {
    const layout_case& c = GetParam();
    game_session session(scripted({}));
    session.load_level(c.level);
    ASSERT_TRUE(session.start());
    const kintrel::view::button_row_layout row = session.layout(c.width, c.height, 75, 75);
    EXPECT_EQ(session.cell_size, c.cell_size);
    EXPECT_EQ(row.top, c.row.top);
    EXPECT_EQ(row.reset_x, c.row.reset_x);
    EXPECT_EQ(row.new_x, c.row.new_x);
    EXPECT_EQ(row.exit_x, c.row.exit_x);
    // The paint that follows keeps the cell size the layout chose.
    kintrel::testing::recording_dc dc;
    session.paint(dc, c.width, c.height);
    EXPECT_EQ(session.cell_size, c.cell_size);
}

INSTANTIATE_TEST_SUITE_P(
    sizes, layout,
    ::testing::Values(
        // (800 - 150) / 16 = 40, (900 - 290) / 16 = 38; row at 30 + 16 * 38 + 200.
        layout_case{"easy_800x900", 0, 800, 900, 38, {838, 100, 237, 374}},
        // (1920 - 150) / 24 = 73, (1080 - 290) / 24 = 32.
        layout_case{"hard_1920x1080", 2, 1920, 1080, 32, {998, 240, 517, 794}},
        // Minimised: (0 - 150) / 16 = -9, (0 - 290) / 16 = -18; row at 30 - 288 + 200.
        layout_case{"minimised", 0, 0, 0, -18, {-58, 0, 37, 74}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the help picture ---

TEST(help_picture, never_opens_over_itself) {
    game_session session(scripted({}));
    EXPECT_FALSE(session.help_open());
    {
        const help_visit first(session);
        ASSERT_TRUE(first);
        EXPECT_TRUE(session.help_open());
        const help_visit second(session);
        EXPECT_FALSE(second) << "a second way in while the picture is open";
        EXPECT_TRUE(session.help_open());
    }
    EXPECT_FALSE(session.help_open()) << "closing the picture lets it open again";
    const help_visit again(session);
    EXPECT_TRUE(again);
}

} // namespace
