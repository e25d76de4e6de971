// Blob hit-testing, the press toggle and the hover arrows, on a recording context.
#include "input/pointer.hpp"

#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kintrel::gfx::pen_style;
using kintrel::input::blob_hit;
using kintrel::input::find_blob;
using kintrel::input::hover_result;
using kintrel::testing::pen_info;
using kintrel::testing::recording_dc;
using kintrel::view::blob_row;
using kintrel::view::board_geometry;
using kintrel::view::segment;
namespace model = kintrel::model;

const pen_info arrow_pen{pen_style::dot, 2, 0x80FF80};
const pen_info erase_pen{pen_style::dot, 2, 0x000000};

// degree 8, c = 40: N = 320, B = 670, the arrow band from 720 to 750.
const board_geometry worked{50, 30, 40, 8};

struct hit_case {
    const char* what;
    board_geometry g;
    int x;
    int y;
    std::optional<blob_row> row;
    int t;
    model::factor which;
    friend void PrintTo(const hit_case& c, std::ostream* os) { *os << c.what; }
};

class hit_test : public ::testing::TestWithParam<hit_case> {};

TEST_P(hit_test, finds_the_first_blob_that_holds_the_point) {
    const hit_case& c = GetParam();
    const std::optional<blob_hit> hit = find_blob(c.g, c.x, c.y);
    ASSERT_EQ(hit.has_value(), c.row.has_value());
    if (!hit)
        return;
    EXPECT_EQ(hit->row, *c.row);
    EXPECT_EQ(hit->t, c.t);
    EXPECT_EQ(hit->which, c.which);
    EXPECT_EQ(hit->bit, c.g.degree - c.t);
}

using model::factor;
INSTANTIATE_TEST_SUITE_P(
    points, hit_test,
    ::testing::Values(
        hit_case{"upper-left yellow, low corner", worked, 230, 130, blob_row::upper_left_yellow, 5,
                 factor::yellow},
        hit_case{"upper-left yellow, last pixel", worked, 239, 139, blob_row::upper_left_yellow, 5,
                 factor::yellow},
        hit_case{"upper-left yellow, high x edge", worked, 240, 130, std::nullopt, 0, factor::cyan},
        hit_case{"upper-left yellow, high y edge", worked, 230, 140, std::nullopt, 0, factor::cyan},
        hit_case{"upper-left yellow t 0", worked, 30, 330, blob_row::upper_left_yellow, 0,
                 factor::yellow},
        hit_case{"lower-right yellow t 0", worked, 380, 680, blob_row::lower_right_yellow, 0,
                 factor::yellow},
        hit_case{"lower-right yellow t 8", worked, 709, 369, blob_row::lower_right_yellow, 8,
                 factor::yellow},
        hit_case{"upper-right cyan t 0", worked, 380, 10, blob_row::upper_right_cyan, 0,
                 factor::cyan},
        hit_case{"upper-right cyan t 3", worked, 500, 130, blob_row::upper_right_cyan, 3,
                 factor::cyan},
        hit_case{"lower-left cyan t 0", worked, 30, 360, blob_row::lower_left_cyan, 0,
                 factor::cyan},
        hit_case{"lower-left cyan t 8", worked, 350, 680, blob_row::lower_left_cyan, 8,
                 factor::cyan},
        hit_case{"centre of the board", worked, 370, 350, std::nullopt, 0, factor::cyan},
        hit_case{"negative point", worked, -5, -5, std::nullopt, 0, factor::cyan},
        hit_case{"outside the client area", worked, 5000, 130, std::nullopt, 0, factor::cyan},
        // c = 4: the rectangles of one row overlap; the smaller t (the higher bit) wins.
        hit_case{"overlap of t 2 and 3 picks 2", board_geometry{50, 30, 4, 8}, 42, 36,
                 blob_row::upper_left_yellow, 2, factor::yellow},
        hit_case{"t 3 alone", board_geometry{50, 30, 4, 8}, 42, 33, blob_row::upper_left_yellow, 3,
                 factor::yellow},
        hit_case{"degree 12", board_geometry{50, 30, 25, 12}, 50 + 300 + 12 * 25 + 10,
                 30 + 600 - 12 * 25 + 10, blob_row::lower_right_yellow, 12, factor::yellow},
        hit_case{"c 0: no blob at all", board_geometry{50, 30, 0, 8}, 30, 60, std::nullopt, 0,
                 factor::cyan},
        hit_case{"c -18: no blob at all", board_geometry{50, 30, -18, 8}, 30, 314, std::nullopt, 0,
                 factor::cyan}),
    [](const ::testing::TestParamInfo<hit_case>& info) { return std::to_string(info.index); });

TEST(hit_test_rows, every_blob_of_every_row_maps_to_its_factor_and_bit) {
    for (const board_geometry& g :
         {worked, board_geometry{50, 30, 38, 8}, board_geometry{50, 30, 30, 10},
          board_geometry{50, 30, 10, 12}}) {
        for (const blob_row row : kintrel::view::hit_test_order)
            for (int t = 0; t <= g.degree; ++t) {
                const auto r = g.blob(row, t);
                const std::optional<blob_hit> hit = find_blob(g, r.x + 5, r.y + 5);
                ASSERT_TRUE(hit.has_value());
                EXPECT_EQ(hit->row, row);
                EXPECT_EQ(hit->t, t);
                const bool yellow =
                    row == blob_row::upper_left_yellow || row == blob_row::lower_right_yellow;
                EXPECT_EQ(hit->which, yellow ? factor::yellow : factor::cyan);
                EXPECT_EQ(hit->bit, g.degree - t);
            }
    }
}

TEST(hit_test_rows, small_cells_overlap_within_a_row_only) {
    const board_geometry g{50, 30, 4, 8};
    EXPECT_TRUE(g.blob(blob_row::upper_left_yellow, 2).contains(42, 36));
    EXPECT_TRUE(g.blob(blob_row::upper_left_yellow, 3).contains(42, 36));
    // Rectangles of different rows never overlap while c > 0.
    for (const int c : {1, 2, 4, 9, 10, 40})
        for (const int n : {8, 10, 12}) {
            const board_geometry b{50, 30, c, n};
            for (const blob_row r1 : kintrel::view::hit_test_order)
                for (const blob_row r2 : kintrel::view::hit_test_order)
                    for (int t1 = 0; r1 < r2 && t1 <= n; ++t1)
                        for (int t2 = 0; t2 <= n; ++t2) {
                            const auto a = b.blob(r1, t1);
                            const auto d = b.blob(r2, t2);
                            const bool overlap = a.x < d.x + 10 && d.x < a.x + 10 &&
                                                 a.y < d.y + 10 && d.y < a.y + 10;
                            EXPECT_FALSE(overlap) << c << " " << n << " " << t1 << " " << t2;
                        }
        }
}

class pointer : public ::testing::Test {
  protected:
    pointer() : game([] { return std::optional<std::uint32_t>(7); }) { game.degree = 8; }
    model::puzzle game;
    recording_dc dc;
};

TEST_F(pointer, press_flips_the_blob_bit_and_nothing_else) {
    EXPECT_TRUE(kintrel::input::press_blob(game, worked, 230, 130));
    EXPECT_EQ(game.yellow_bits, 1u << 3);
    EXPECT_EQ(game.cyan_bits, 0u);
    // The other end of the same yellow line flips the same bit back.
    const auto end = worked.blob(blob_row::lower_right_yellow, 5);
    EXPECT_TRUE(kintrel::input::press_blob(game, worked, end.x, end.y));
    EXPECT_EQ(game.yellow_bits, 0u);
    const auto cyan = worked.blob(blob_row::lower_left_cyan, 8);
    EXPECT_TRUE(kintrel::input::press_blob(game, worked, cyan.x, cyan.y));
    EXPECT_EQ(game.cyan_bits, 1u);
}

TEST_F(pointer, press_off_the_blobs_changes_nothing) {
    game.yellow_bits = 0b101;
    EXPECT_FALSE(kintrel::input::press_blob(game, worked, 240, 130));
    EXPECT_FALSE(kintrel::input::press_blob(game, board_geometry{50, 30, 0, 8}, 30, 60));
    EXPECT_EQ(game.yellow_bits, 0b101u);
    EXPECT_EQ(game.cyan_bits, 0u);
}

TEST_F(pointer, press_works_on_a_solved_board) {
    game.solved = true;
    EXPECT_TRUE(kintrel::input::press_blob(game, worked, 230, 130));
    EXPECT_EQ(game.yellow_bits, 1u << 3);
}

std::vector<segment> arrow_at(int x, int top) {
    return {{{x, top}, {x, top + 30}},
            {{x, top}, {x + 3, top + 5}},
            {{x + 3, top + 5}, {x - 3, top + 5}},
            {{x - 3, top + 5}, {x, top}},
            {{x, top + 30}, {x + 3, top + 25}},
            {{x + 3, top + 25}, {x - 3, top + 25}},
            {{x - 3, top + 25}, {x, top + 30}}};
}

TEST_F(pointer, change_arrow_is_a_shaft_with_two_heads) {
    kintrel::input::draw_change_arrow(dc, 570, 720);
    EXPECT_EQ(dc.log, (std::vector<std::string>{"move 570 720", "line 570 750", "move 570 720",
                                                "line 573 725", "line 567 725", "line 570 720",
                                                "move 570 750", "line 573 745", "line 567 745",
                                                "line 570 750"}));
}

TEST_F(pointer, hover_marks_the_columns_that_a_press_would_change) {
    game.cyan_bits = 0b101; // bits 0 and 2: powers 3 and 5 for yellow bit 3
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 235, 135), hover_result::arrows);
    std::vector<segment> expected = arrow_at(570, 720);     // power 3, column 13
    const std::vector<segment> second = arrow_at(490, 720); // power 5, column 11
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(dc.lines_in(arrow_pen), expected);
    EXPECT_EQ(dc.lines.size(), expected.size());
    EXPECT_EQ(dc.log.front(), "pen dot 2 80ff80");
    EXPECT_EQ(dc.log.back(), "pop pen");
    EXPECT_TRUE(dc.pens.empty());
}

TEST_F(pointer, every_arrow_lands_on_the_column_of_power_b_plus_j) {
    for (const blob_row row : kintrel::view::hit_test_order)
        for (int t = 0; t <= 8; ++t) {
            game.cyan_bits = game.yellow_bits = 0x1FF;
            recording_dc d;
            const auto r = worked.blob(row, t);
            ASSERT_EQ(kintrel::input::hover(d, game, worked, r.x, r.y), hover_result::arrows);
            const std::vector<segment> lines = d.lines_in(arrow_pen);
            ASSERT_EQ(lines.size(), 9u * 7u);
            for (int j = 0; j <= 8; ++j) {
                const int power = (8 - t) + j;
                EXPECT_EQ(lines[7 * j].from.x, worked.column_x(16 - power)) << t << " " << j;
            }
        }
}

TEST_F(pointer, hover_uses_the_other_factor_for_a_cyan_blob) {
    game.yellow_bits = 0b10;
    game.cyan_bits = 0x1FF;
    const auto r = worked.blob(blob_row::upper_right_cyan, 0); // cyan bit 8
    ASSERT_EQ(kintrel::input::hover(dc, game, worked, r.x, r.y), hover_result::arrows);
    EXPECT_EQ(dc.lines_in(arrow_pen), arrow_at(worked.column_x(16 - 9), 720));
}

TEST_F(pointer, hover_with_the_other_mask_empty_shows_the_hand_but_no_arrow) {
    game.yellow_bits = 0x1FF;
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 235, 135), hover_result::arrows);
    EXPECT_TRUE(dc.lines.empty());
    EXPECT_EQ(dc.log, (std::vector<std::string>{"pen dot 2 80ff80", "pop pen"}));
}

TEST_F(pointer, hover_off_the_blobs_erases_every_column_in_black) {
    game.cyan_bits = 0b101;
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 370, 350), hover_result::erased);
    std::vector<segment> expected;
    for (int k = 0; k <= 16; ++k) {
        const std::vector<segment> one = arrow_at(50 + 40 * k, 720);
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(dc.lines_in(erase_pen), expected);
    EXPECT_EQ(dc.lines.size(), expected.size());
    // The arrow pen stays selected under the erase pen until the move is done.
    EXPECT_EQ(std::vector<std::string>(dc.log.begin(), dc.log.begin() + 2),
              (std::vector<std::string>{"pen dot 2 80ff80", "pen dot 2 000000"}));
    EXPECT_TRUE(dc.pens.empty());
}

TEST_F(pointer, erase_figures_cover_the_arrow_figures) {
    game.cyan_bits = 0x1FF;
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 235, 135), hover_result::arrows);
    recording_dc eraser;
    kintrel::input::hover(eraser, game, worked, -1, -1);
    const std::vector<segment> erased = eraser.lines_in(erase_pen);
    for (const segment& s : dc.lines_in(arrow_pen))
        EXPECT_NE(std::find(erased.begin(), erased.end(), s), erased.end());
}

TEST_F(pointer, nothing_is_drawn_while_solved) {
    game.solved = true;
    game.cyan_bits = 0b101;
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 235, 135), hover_result::nothing);
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 370, 350), hover_result::nothing);
    EXPECT_TRUE(dc.log.empty());
}

TEST_F(pointer, failing_arrow_pen_runs_the_erase_pass_even_over_a_blob) {
    game.cyan_bits = 0b101;
    dc.pen_fails = [](const pen_info& p) { return p == arrow_pen; };
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 235, 135), hover_result::erased);
    EXPECT_TRUE(dc.lines_in(arrow_pen).empty());
    EXPECT_EQ(dc.lines_in(erase_pen).size(), 17u * 7u);
}

TEST_F(pointer, failing_erase_pen_draws_nothing) {
    dc.pen_fails = [](const pen_info& p) { return p == erase_pen; };
    EXPECT_EQ(kintrel::input::hover(dc, game, worked, 370, 350), hover_result::nothing);
    EXPECT_TRUE(dc.lines.empty());
    recording_dc both;
    both.pen_fails = [](const pen_info&) { return true; };
    EXPECT_EQ(kintrel::input::hover(both, game, worked, 235, 135), hover_result::nothing);
    EXPECT_TRUE(both.log.empty());
}

TEST_F(pointer, a_board_too_small_draws_nothing_on_a_move) {
    game.cyan_bits = 0b101;
    for (const int c : {0, -18}) {
        recording_dc d;
        kintrel::input::hover(d, game, board_geometry{50, 30, c, 8}, 30, 60);
        EXPECT_TRUE(d.lines.empty()) << c;
    }
}

} // namespace
