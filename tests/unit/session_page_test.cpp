// The session's rules for a page anyone can play: the board's layout in a viewport of any size,
// the columns a screen reader reads, and the same board back after an ending.
#include "session/game_session.hpp"

#include "board_moves.hpp"
#include "input/pointer.hpp"
#include "view/board_geometry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using kintrel::model::factor;
using kintrel::session::ending;
using kintrel::session::game_session;
using kintrel::session::page_layout;
using kintrel::session::touch_target_size;

// A new seed for every draw.
kintrel::model::random_source counting() {
    return [next = std::uint32_t{7}]() mutable { return std::optional<std::uint32_t>(next++); };
}

// --- the board's layout in a viewport ---

struct layout_case {
    const char* name;
    std::int32_t level;
    int width;
    int height;
    page_layout expected;
};

class touch_layout : public ::testing::TestWithParam<layout_case> {};

TEST_P(touch_layout, fills_the_viewport_or_takes_a_size_a_finger_can_play) {
    const layout_case& c = GetParam();
    game_session session(counting());
    ASSERT_TRUE(session.start(c.level));
    const page_layout l = session.touch_layout(c.width, c.height);
    EXPECT_EQ(l, c.expected);
    const int cell = kintrel::view::cell_size_rule(l.width, l.height, session.degree(), 50, 30);
    EXPECT_GE(cell, touch_target_size) << "the board's own cell";
}

// 800 x 900 keeps the window's layout at every level (cells 38, 30 and 25). A phone upright
// takes the narrowest cell, a phone on its side the cell its width allows; 320 x 200 is a
// 1280 x 800 window at 400% zoom.
const layout_case layout_cases[] = {
    {"desktop_easy", 0, 800, 900, {true, 800, 900}},
    {"desktop_medium", 1, 800, 900, {true, 800, 900}},
    {"desktop_hard", 2, 800, 900, {true, 800, 900}},
    {"large_desktop", 2, 1920, 1080, {true, 1920, 1080}},
    {"one_pixel_short_of_a_finger", 2, 800, 289 + 2 * 12 * 24, {false, 798, 938}},
    {"exactly_a_finger", 2, 726, 866, {true, 726, 866}},
    {"phone_upright_easy", 0, 390, 844, {false, 534, 674}},
    {"phone_upright_hard", 2, 390, 844, {false, 726, 866}},
    {"small_phone_hard", 2, 320, 480, {false, 726, 866}},
    {"zoomed_window_easy", 0, 320, 200, {false, 534, 674}},
    {"phone_on_its_side", 0, 844, 390, {false, 838, 978}},
    {"no_room_at_all", 1, 0, 0, {false, 630, 770}},
};

INSTANTIATE_TEST_SUITE_P(viewports, touch_layout, ::testing::ValuesIn(layout_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(client_size_for_cell, is_the_least_size_that_gives_the_cell) {
    for (const int degree : {8, 10, 12})
        for (const int cell : {1, 24, 25, 40}) {
            const kintrel::view::client_size s =
                kintrel::view::client_size_for_cell(cell, degree, 50, 30);
            EXPECT_EQ(kintrel::view::cell_size_rule(s.width, s.height, degree, 50, 30), cell);
            EXPECT_EQ(kintrel::view::cell_size_rule(s.width - 1, s.height, degree, 50, 30),
                      cell - 1);
            EXPECT_EQ(kintrel::view::cell_size_rule(s.width, s.height - 1, degree, 50, 30),
                      cell - 1);
        }
}

// --- the page's row of push buttons ---

using kintrel::session::front_end;

struct row_case {
    const char* name;
    front_end which;
    int width;
    std::vector<int> widths;
    std::vector<int> x;
};

// At 800 pixels the window's step, an eighth of the width, keeps the row inside; at 534, the
// narrowest client of the window's layout at Easy, it carries the last button past the edge, and
// the page's row takes the step that ends it 8 pixels inside, but never one that brings two
// buttons closer than 8 pixels. The Win32 and Qt windows keep the window's rule.
const row_case row_cases[] = {
    {"page_as_the_window", front_end::web, 800, {75, 75, 75, 75, 75}, {100, 237, 374, 511, 648}},
    {"page_long_words", front_end::web, 800, {90, 75, 75, 81, 85}, {100, 245, 382, 519, 659}},
    {"page_narrow", front_end::web, 534, {75, 75, 75, 75, 75}, {60, 157, 254, 351, 448}},
    {"page_narrow_long_words", front_end::web, 534, {90, 75, 75, 81, 85}, {56, 157, 250, 343, 439}},
    {"page_too_narrow", front_end::web, 300, {75, 75, 75, 75, 75}, {46, 129, 212, 295, 378}},
    {"window_narrow", front_end::win32, 534, {75, 75, 75}, {66, 169, 272}},
    {"qt_narrow", front_end::qt, 534, {75, 75, 75, 75, 75}, {66, 169, 272, 375, 478}},
};

class page_row : public ::testing::TestWithParam<row_case> {};

TEST_P(page_row, keeps_inside_the_page_where_it_can) {
    const row_case& c = GetParam();
    game_session session(counting(), kintrel::session::steady_milliseconds, c.which);
    ASSERT_TRUE(session.start(0));
    const kintrel::view::button_row_layout row = session.layout(c.width, 900, c.widths);
    EXPECT_EQ(row.x, c.x);
    EXPECT_EQ(
        row.top,
        kintrel::view::layout_button_row(c.width, 8, session.geometry().cell_size, 30, {}).top);
}

INSTANTIATE_TEST_SUITE_P(rows, page_row, ::testing::ValuesIn(row_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the columns as a screen reader reads them ---

class column_table : public ::testing::Test {
  protected:
    column_table() : session(counting()) {
        EXPECT_TRUE(session.start(0));
        session.layout(800, 900, {75, 75, 0});
    }
    game_session session;
};

TEST_F(column_table, the_columns_read_left_to_right_with_their_difference) {
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 0b11, 0b101));
    const std::vector<kintrel::session::column_state> columns = session.columns();
    ASSERT_EQ(columns.size(), 17u);
    const std::vector<std::int32_t> total = session.total_row();
    const std::vector<std::int32_t> target = session.target_row();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::size_t power = 16 - k;
        EXPECT_EQ(columns[k],
                  (kintrel::session::column_state{static_cast<std::int32_t>(power), target[power],
                                                  total[power], total[power] - target[power]}))
            << k;
    }
    // (1 + x)(1 + x^2) = 1 + x + x^2 + x^3: the Total's right-hand columns.
    EXPECT_EQ(columns[16].total, 1);
    EXPECT_EQ(columns[12].total, 0);
}

// --- the same board after an ending ---

struct resume_case {
    const char* name;
    ending how;
};

class resume : public ::testing::TestWithParam<resume_case> {};

TEST_P(resume, brings_back_the_puzzle_the_lines_and_the_clock) {
    std::int64_t now = 5000;
    game_session session(counting(), [&now] { return now; });
    ASSERT_TRUE(session.start(1));
    session.layout(800, 900, {75, 75, 0});
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 0b101, 0b11));
    now += 3500;
    session.tick();
    ASSERT_EQ(session.elapsed_seconds(), 3);
    const std::vector<std::int32_t> target = session.target_row();

    session.end_game(GetParam().how, 1);
    EXPECT_TRUE(session.ended());
    // A minute away from the board counts nothing, ticks or not.
    now += 60'000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 3);

    session.resume();
    EXPECT_FALSE(session.ended());
    EXPECT_EQ(session.target_row(), target);
    EXPECT_EQ(session.cyan_bits(), 0b101u);
    EXPECT_EQ(session.yellow_bits(), 0b11u);
    EXPECT_EQ(session.degree(), 10);
    // The clock keeps its phase: the fourth second is due half a second of play later.
    now += 499;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 3);
    now += 1;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 4);
    // A second ending works as the first.
    session.end_game(GetParam().how, 1);
    EXPECT_TRUE(session.ended());
}

const resume_case resume_cases[] = {
    {"after_escape", ending::dismissed},
    {"after_exit", ending::confirmed},
};

INSTANTIATE_TEST_SUITE_P(endings, resume, ::testing::ValuesIn(resume_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(resume, a_suspended_game_never_stopped_and_needs_none) {
    std::int64_t now = 5000;
    game_session session(counting(), [&now] { return now; });
    ASSERT_TRUE(session.start(0));
    session.end_game(ending::suspended);
    EXPECT_FALSE(session.ended());
    now += 2000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 2);
    session.resume();
    now += 1000;
    session.tick();
    EXPECT_EQ(session.elapsed_seconds(), 3);
}

} // namespace
