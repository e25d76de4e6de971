// The session's rules for a page anyone can play: the board's layout in a viewport of any size,
// the columns a screen reader reads, and the same board back after an ending.
#include "session/game_session.hpp"

#include "board_moves.hpp"
#include "input/pointer.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kintrel::model::factor;
using kintrel::session::ending;
using kintrel::session::front_end;
using kintrel::session::game_session;
using kintrel::session::page_layout;
using kintrel::session::touch_target_size;

// A new seed for every draw.
kintrel::model::random_source counting() {
    return [next = std::uint32_t{7}]() mutable { return std::optional<std::uint32_t>(next++); };
}

// --- the board's layout in a viewport ---

using kintrel::session::least_page_cell;
using kintrel::session::page_controls;
using kintrel::session::page_gap;
using kintrel::session::page_text_height;

// The page's controls as a page in English measures them: "?" is 50 pixels high, and the
// widest control 110 pixels wide.
constexpr page_controls english_controls{50, 110};

struct layout_case {
    const char* name;
    std::int32_t level;
    int width;
    int height;
    page_layout expected;
    page_controls controls = english_controls;
};

class touch_layout : public ::testing::TestWithParam<layout_case> {};

// The board's cell in its own size, and how far its rows reach below its top.
int own_cell(const page_layout& l, int degree) {
    return kintrel::view::cell_size_rule(l.width, l.height, degree, 50, 30);
}
int rows_bottom(int cell, int degree) {
    return kintrel::view::board_geometry{50, 30, cell, degree}.target_row_y() + page_text_height;
}

// Whether a board of this cell stands, with its rows, inside the viewport: with the row of
// controls above it or with their column beside it.
bool fits(int cell, int degree, const layout_case& c, bool beside) {
    const kintrel::view::client_size board =
        kintrel::view::client_size_for_cell(cell, degree, 50, 30);
    const int side = beside ? page_gap + c.controls.column_width : 0;
    const int top = beside ? page_gap : 2 * page_gap + c.controls.row_height;
    return page_gap + board.width + side + page_gap <= c.width &&
           top + rows_bottom(cell, degree) <= c.height;
}

TEST_P(touch_layout, fills_the_viewport_or_takes_the_largest_cell_that_fits) {
    const layout_case& c = GetParam();
    game_session session(counting());
    ASSERT_TRUE(session.start(c.level));
    const page_layout l = session.touch_layout(c.width, c.height, c.controls);
    EXPECT_EQ(l, c.expected);
    const int degree = session.degree();
    const int cell = own_cell(l, degree);
    if (l.fills_viewport) {
        EXPECT_GE(cell, touch_target_size);
        return;
    }
    EXPECT_LT(kintrel::view::cell_size_rule(c.width, c.height, degree, 50, 30), touch_target_size)
        << "a viewport whose cell a finger's target fits keeps the window's layout";
    EXPECT_GE(cell, least_page_cell);
    if (cell > least_page_cell) {
        EXPECT_TRUE(fits(cell, degree, c, l.controls_beside)) << "the board and its rows";
    }
    EXPECT_FALSE(fits(cell + 1, degree, c, false) || fits(cell + 1, degree, c, true))
        << "a larger cell that fits";
}

// 800 x 900 keeps the window's layout at every level (cells 38, 30 and 25). Phones upright
// take the cell their width allows, with the controls above the board; on its side the cell
// the height allows for the rows, with the controls beside it. 320 x 200 is a 1280 x 800 window
// at 400% zoom: no cell fits the rows, and the board takes the least cell.
const layout_case layout_cases[] = {
    {"desktop_easy", 0, 800, 900, {true, 800, 900}},
    {"desktop_medium", 1, 800, 900, {true, 800, 900}},
    {"desktop_hard", 2, 800, 900, {true, 800, 900}},
    {"large_desktop", 2, 1920, 1080, {true, 1920, 1080}},
    {"one_pixel_short_of_a_finger", 2, 800, 289 + 2 * 12 * 24, {false, 726, 866}},
    {"exactly_a_finger", 2, 726, 866, {true, 726, 866}},
    {"phone_360_easy", 0, 360, 780, {false, 342, 482}},
    {"phone_360_medium", 1, 360, 780, {false, 330, 470}},
    {"phone_360_hard", 2, 360, 780, {false, 342, 482}},
    {"phone_390_easy", 0, 390, 844, {false, 374, 514}},
    {"phone_390_medium", 1, 390, 844, {false, 370, 510}},
    {"phone_390_hard", 2, 390, 844, {false, 366, 506}},
    {"phone_on_its_side_easy", 0, 844, 390, {false, 326, 466, true}},
    {"phone_on_its_side_medium", 1, 844, 390, {false, 330, 470, true}},
    {"phone_on_its_side_hard", 2, 844, 390, {false, 318, 458, true}},
    // A wide column of controls keeps them above the board on a phone's side too, with a
    // smaller cell.
    {"on_its_side_wide_controls", 0, 844, 390, {false, 262, 402}, {50, 700}},
    {"small_phone_hard", 2, 320, 480, {false, 294, 434}},
    {"zoomed_window_easy", 0, 320, 200, {false, 246, 386}},
    {"no_room_at_all", 1, 0, 0, {false, 270, 410}},
};

INSTANTIATE_TEST_SUITE_P(viewports, touch_layout, ::testing::ValuesIn(layout_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// On a phone, upright or on its side, at every level: a touch within 4 pixels of a blob's
// centre, in any direction, toggles that blob's line, and a touch that no blob's target holds
// toggles nothing.
struct phone_case {
    const char* name;
    std::int32_t level;
    int width;
    int height;
};

class phone_touch : public ::testing::TestWithParam<phone_case> {};

TEST_P(phone_touch, takes_the_blob_within_4_pixels_and_nothing_between_targets) {
    const phone_case& c = GetParam();
    game_session session(counting());
    ASSERT_TRUE(session.start(c.level));
    const page_layout l = session.touch_layout(c.width, c.height, english_controls);
    ASSERT_FALSE(l.fills_viewport);
    session.layout(l.width, l.height, {});
    const kintrel::view::board_geometry g = session.geometry();
    ASSERT_LT(g.cell_size, touch_target_size);
    const auto lines = [&session] { return std::pair{session.yellow_bits(), session.cyan_bits()}; };
    constexpr double pi = 3.14159265358979323846;
    int direction = 0;
    for (const kintrel::view::blob_row row : kintrel::view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t) {
            const kintrel::view::rect b = g.blob(row, t);
            const bool yellow = row == kintrel::view::blob_row::upper_left_yellow ||
                                row == kintrel::view::blob_row::lower_right_yellow;
            const std::uint32_t bit = 1u << g.bit_of_line(t);
            // Three of sixteen directions for each blob, a different three for the next.
            for (int k = 0; k < 3; ++k, direction += 5) {
                const double angle = 2 * pi * (direction % 16) / 16;
                const double x = b.x + b.w / 2.0 + 4 * std::cos(angle);
                const double y = b.y + b.h / 2.0 + 4 * std::sin(angle);
                const auto before = lines();
                session.touch(x, y);
                const auto after = lines();
                EXPECT_EQ(after.first ^ before.first, yellow ? bit : 0u)
                    << "row " << static_cast<int>(row) << " t " << t << " at " << x << ", " << y;
                EXPECT_EQ(after.second ^ before.second, yellow ? 0u : bit)
                    << "row " << static_cast<int>(row) << " t " << t << " at " << x << ", " << y;
            }
        }
    // Every point of the board on a 3-pixel grid that no target holds.
    const kintrel::input::touch_target target = kintrel::input::touch_target_of(g);
    int between = 0;
    for (int y = 1; y < l.height; y += 3)
        for (int x = 1; x < l.width; x += 3) {
            bool held = false;
            for (const kintrel::view::blob_row row : kintrel::view::hit_test_order)
                for (int t = 0; t < g.line_count(); ++t) {
                    const kintrel::view::rect b = g.blob(row, t);
                    held = held || kintrel::input::target_holds(target, x + 0.5 - b.x - b.w / 2.0,
                                                                y + 0.5 - b.y - b.h / 2.0);
                    // Where the blobs stand apart, a touch on a blob's square is a press on it.
                    held = held || (g.cell_size >= kintrel::view::blob_extent && b.contains(x, y));
                }
            if (held)
                continue;
            ++between;
            const auto before = lines();
            session.touch(x + 0.5, y + 0.5);
            ASSERT_EQ(lines(), before) << "at " << x << ", " << y;
        }
    EXPECT_GT(between, 1000);
}

const phone_case phone_cases[] = {
    {"upright_360_easy", 0, 360, 780},   {"upright_360_medium", 1, 360, 780},
    {"upright_360_hard", 2, 360, 780},   {"upright_390_easy", 0, 390, 844},
    {"upright_390_medium", 1, 390, 844}, {"upright_390_hard", 2, 390, 844},
    {"on_its_side_easy", 0, 844, 390},   {"on_its_side_medium", 1, 844, 390},
    {"on_its_side_hard", 2, 844, 390},
};

INSTANTIATE_TEST_SUITE_P(phones, phone_touch, ::testing::ValuesIn(phone_cases),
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

// --- the title on a small board ---

struct title_case {
    const char* name;
    front_end which;
    int width;
    int height;
    int font_tenths;
    bool under_blobs;
};

class board_title : public ::testing::TestWithParam<title_case> {};

// The page's own layout paints the title in the rows' stock font and before the blobs, which a
// small board's title would otherwise hide; the windows and the page's window layout keep the
// window's title over everything.
TEST_P(board_title, keeps_off_the_blobs_of_the_pages_own_layout) {
    const title_case& c = GetParam();
    game_session session(counting(), kintrel::session::steady_milliseconds, c.which);
    ASSERT_TRUE(session.start(0));
    kintrel::testing::recording_dc dc;
    session.paint(dc, c.width, c.height);
    const auto title = std::find_if(dc.texts.begin(), dc.texts.end(), [](const auto& t) {
        return t.text == kintrel::view::title_text;
    });
    ASSERT_NE(title, dc.texts.end());
    EXPECT_EQ(title->font_tenths, c.font_tenths);
    const std::string title_log = "text_out " + std::to_string(title->x) + " " +
                                  std::to_string(title->y) + " " + kintrel::view::title_text;
    const auto at_title = std::find(dc.log.begin(), dc.log.end(), title_log);
    ASSERT_NE(at_title, dc.log.end());
    // Every blob is a 10 x 10 fill in yellow or cyan.
    std::vector<std::ptrdiff_t> blobs;
    for (std::size_t i = 0; i < dc.log.size(); ++i)
        for (const kintrel::gfx::color colour :
             {kintrel::view::palette::yellow, kintrel::view::palette::cyan})
            if (dc.log[i].starts_with("fill ") &&
                dc.log[i].ends_with(" 10 10 " + kintrel::testing::hex(colour)))
                blobs.push_back(static_cast<std::ptrdiff_t>(i));
    ASSERT_EQ(blobs.size(), 4u * 9u);
    const std::ptrdiff_t title_at = at_title - dc.log.begin();
    if (c.under_blobs)
        EXPECT_LT(title_at, blobs.front());
    else
        EXPECT_GT(title_at, blobs.back());
}

// 374 x 514 is the page's own board on a 390 x 844 phone at Easy (c = 14).
const title_case title_cases[] = {
    {"page_window_layout", front_end::web, 800, 900, kintrel::view::title_tenths, false},
    {"page_own_layout", front_end::web, 374, 514, 0, true},
    {"page_exactly_a_finger", front_end::web, 534, 674, kintrel::view::title_tenths, false},
    {"win32_small_window", front_end::win32, 374, 514, kintrel::view::title_tenths, false},
    {"qt_small_window", front_end::qt, 374, 514, kintrel::view::title_tenths, false},
};

INSTANTIATE_TEST_SUITE_P(sizes, board_title, ::testing::ValuesIn(title_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the page's row of push buttons ---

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
