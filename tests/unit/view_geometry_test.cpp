// Board geometry: the worked board at 800 x 900, truncation toward zero, small and odd sizes.
#include "view/board_geometry.hpp"

#include "test_names.hpp"

#include <gtest/gtest.h>

namespace {

using kintrel::view::blob_row;
using kintrel::view::board_geometry;
using kintrel::view::point;
using kintrel::view::rect;
using kintrel::view::segment;

// A client size and degree with the cell size they should give. The margins are not part of a row,
// since the test passes the same two for all of them.
struct cell_case {
    int width;
    int height;
    int degree;
    int expected;
};

class cell_size_rule_test : public ::testing::TestWithParam<cell_case> {};

TEST_P(cell_size_rule_test, takes_the_smaller_term_truncated_toward_zero) {
    const cell_case& c = GetParam();
    // With margins 50 and 30 the terms are width - 150 and height - 290, each divided by twice the
    // degree. For 800 x 900 at degree 8 that is 650 / 16 = 40 and 610 / 16 = 38, and the smaller
    // wins. Negative terms round toward zero too, so a slightly too small area gives 0 and not -1.
    EXPECT_EQ(kintrel::view::cell_size_rule(c.width, c.height, c.degree, 50, 30), c.expected);
}

INSTANTIATE_TEST_SUITE_P(sizes, cell_size_rule_test,
                         ::testing::Values(cell_case{800, 900, 8,
                                                     38}, // width term 40, height term 38
                                           cell_case{1000, 700, 8, 25}, // height decides: 410 / 16
                                           cell_case{400, 900, 8, 15},  // width decides: 250 / 16
                                           cell_case{400, 280, 8, 0},   // -10 / 16 is 0, not -1
                                           cell_case{400, 306, 8, 1},   // 16 / 16
                                           cell_case{0, 0, 8, -18},     // terms -9 and -18
                                           cell_case{800, 900, 10, 30}, // 610 / 20
                                           cell_case{800, 900, 12, 25}, // 610 / 24
                                           cell_case{1920, 1080, 12, 32}), // 790 / 24
                         [](const auto& info) {
                             const cell_case& c = info.param;
                             // Size and degree make up the test's name, for example
                             // 800x900_degree_8, so no two rows may share all three.
                             return kintrel::testing::identifier(
                                 std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 "_degree_" + std::to_string(c.degree));
                         });

// Client area 800 x 900 at degree 8.
class worked_board : public ::testing::Test {
  protected:
    // The origin 50, 30 is the left and top of the box around the diamond. The cell size comes
    // from the rule tested above, so a change there shows up in all the tests of this fixture.
    board_geometry g{50, 30, kintrel::view::cell_size_rule(800, 900, 8, 50, 30), 8};
};

TEST_F(worked_board, diamond) {
    EXPECT_EQ(g.cell_size, 38);
    // Half the diamond is degree times cell size, 8 * 38 = 304. The corners follow from it: the
    // left one is 304 below the top margin, at 334, and the bottom one 608 below it, at 638.
    EXPECT_EQ(g.half_size(), 304);
    EXPECT_EQ(g.bottom(), 638);
    EXPECT_EQ(g.left_corner(), (point{50, 334}));
    EXPECT_EQ(g.top_corner(), (point{354, 30}));
    EXPECT_EQ(g.right_corner(), (point{658, 334}));
    EXPECT_EQ(g.bottom_corner(), (point{354, 638}));
}

TEST_F(worked_board, edge_lines_join_the_corners) {
    // Yellow 0 is the lower-left edge, yellow n the upper-right; cyan 0 upper-left, cyan n
    // lower-right.
    EXPECT_EQ(g.yellow_line(0), (segment{g.left_corner(), g.bottom_corner()}));
    EXPECT_EQ(g.yellow_line(8), (segment{g.top_corner(), g.right_corner()}));
    EXPECT_EQ(g.cyan_line(0), (segment{g.left_corner(), g.top_corner()}));
    EXPECT_EQ(g.cyan_line(8), (segment{g.bottom_corner(), g.right_corner()}));
    EXPECT_EQ(g.yellow_line(3), (segment{{164, 220}, {468, 524}}));
    EXPECT_EQ(g.cyan_line(3), (segment{{164, 448}, {468, 144}}));
}

TEST_F(worked_board, columns_start_on_the_upper_boundary_and_end_at_b_plus_150) {
    // Twice the degree plus one: one column for each power from 16 down to 0.
    ASSERT_EQ(g.column_count(), 17);
    EXPECT_EQ(g.line_count(), 9);
    for (int k = 0; k < g.column_count(); ++k)
        EXPECT_EQ(g.column_x(k), 50 + 38 * k);
    EXPECT_EQ(g.column_x(16), 658);
    EXPECT_EQ(g.column_line(0), (segment{{50, 334}, {50, 788}}));
    EXPECT_EQ(g.column_line(8), (segment{{354, 30}, {354, 788}}));
    // Right of the top corner the columns start lower again. Column 13 is five past the middle, so
    // it begins at 30 + 5 * 38 = 220.
    EXPECT_EQ(g.column_line(13), (segment{{544, 220}, {544, 788}}));
    // Powers and bits fall from left to right, so a column or line number has to be turned round:
    // 16 - k for columns and 8 - t for lines.
    EXPECT_EQ(g.power_of_column(0), 16);
    EXPECT_EQ(g.power_of_column(16), 0);
    EXPECT_EQ(g.bit_of_line(0), 8);
}

// Lines a and b carry the bits 8 - a and 8 - b, whose sum 16 - (a + b) is the power of the column
// they meet in. A crossing in any other column would be counted for the wrong power.
TEST_F(worked_board, crossings_lie_on_both_lines_and_column_a_plus_b) {
    for (int a = 0; a <= 8; ++a)
        for (int b = 0; b <= 8; ++b) {
            const point p = g.crossing(a, b);
            EXPECT_EQ(p.x, g.column_x(a + b));
            const segment y = g.yellow_line(a);
            const segment c = g.cyan_line(b);
            // Falling and rising lines at 45 degrees: y - x and y + x are constant along them.
            EXPECT_EQ(p.y - p.x, y.from.y - y.from.x) << a << "," << b;
            EXPECT_EQ(p.y + p.x, c.from.y + c.from.x) << a << "," << b;
        }
}

TEST_F(worked_board, squares_are_2e_wide_and_centred) {
    // A third of the cell size, truncated: 38 / 3 = 12.
    EXPECT_EQ(g.square_half(), 12);
    EXPECT_EQ(g.intersection_square(0, 0), (rect{38, 322, 24, 24}));
    // The crossing is in column 7, at 50 + 7 * 38 = 316, and at height 448. The square begins 12
    // to the left of it and 12 above.
    EXPECT_EQ(g.intersection_square(2, 5), (rect{304, 436, 24, 24}));
}

TEST_F(worked_board, blob_zero_of_each_row) {
    // The line starts at 50, 334. The blob's centre is 15 further out on both axes, at 35, 319,
    // and its corner 5 before that.
    EXPECT_EQ(g.blob(blob_row::upper_left_yellow, 0), (rect{30, 314, 10, 10}));
    EXPECT_EQ(g.blob(blob_row::lower_right_yellow, 0), (rect{364, 648, 10, 10}));
    EXPECT_EQ(g.blob(blob_row::upper_right_cyan, 0), (rect{364, 10, 10, 10}));
    EXPECT_EQ(g.blob(blob_row::lower_left_cyan, 0), (rect{30, 344, 10, 10}));
}

// The diamond and every blob: from the left and top blobs to the right and bottom ones.
TEST_F(worked_board, bounds_enclose_every_blob_and_no_more) {
    // Blobs reach 20 pixels past the diamond on each side, so the box starts at 50 - 20 and 30 -
    // 20 and measures 608 + 40 both ways.
    EXPECT_EQ(g.bounds(), (rect{30, 10, 648, 648}));
}

TEST_F(worked_board, blob_centres_lie_15_pixels_beyond_their_line_ends) {
    // Blobs are 10 pixels wide and high, so the centre is 5 from the corner.
    auto centre = [](const rect& r) { return point{r.x + 5, r.y + 5}; };
    for (int t = 0; t <= 8; ++t) {
        const segment y = g.yellow_line(t);
        const segment c = g.cyan_line(t);
        EXPECT_EQ(centre(g.blob(blob_row::upper_left_yellow, t)),
                  (point{y.from.x - 15, y.from.y - 15}));
        EXPECT_EQ(centre(g.blob(blob_row::lower_right_yellow, t)),
                  (point{y.to.x + 15, y.to.y + 15}));
        EXPECT_EQ(centre(g.blob(blob_row::upper_right_cyan, t)), (point{c.to.x + 15, c.to.y - 15}));
        EXPECT_EQ(centre(g.blob(blob_row::lower_left_cyan, t)),
                  (point{c.from.x - 15, c.from.y + 15}));
    }
}

// The heights are fixed distances below the diamond's bottom at 638, such as 25 for the totals, 95
// for the baseline and 200 for the buttons. They move with the bottom but do not scale with the
// cell size.
TEST_F(worked_board, panel_rows) {
    EXPECT_EQ(g.total_row_y(), 663);
    EXPECT_EQ(g.banner_top(), 698);
    EXPECT_EQ(g.congratulations_y(), 703);
    EXPECT_EQ(g.plus_label_y(), 708);
    EXPECT_EQ(g.error_label_y(), 723);
    EXPECT_EQ(g.baseline_y(), 733);
    EXPECT_EQ(g.solved_in_y(), 733);
    EXPECT_EQ(g.minus_label_y(), 738);
    EXPECT_EQ(g.column_end_y(), 788);
    EXPECT_EQ(g.target_row_y(), 793);
    EXPECT_EQ(g.button_row_y(), 838);
    // 15 pixels right of where one more column would stand: 50 + 17 * 38 + 15 = 711.
    EXPECT_EQ(g.label_x(), 711);
    // A number begins 2 pixels left of its column's x, here 658.
    EXPECT_EQ(g.number_position(16, 663), (point{656, 663}));
    EXPECT_EQ(g.baseline(), (segment{{50, 733}, {658, 733}}));
}

// The arguments are column, target and total. Column 4 is at 50 + 4 * 38 = 202. A total of 0 for a
// target of 3 is 3 * 5 = 15 pixels down, and 5 for a target of 1 is 4 * 5 = 20 up. An exact match
// gives a bar of no length.
TEST_F(worked_board, error_bars_run_5_pixels_per_unit_from_the_baseline) {
    EXPECT_EQ(g.error_bar(4, 3, 3), (segment{{202, 733}, {202, 733}}));
    EXPECT_EQ(g.error_bar(4, 3, 0), (segment{{202, 733}, {202, 748}})); // too few: below
    EXPECT_EQ(g.error_bar(4, 1, 5), (segment{{202, 733}, {202, 713}})); // too many: above
}

// The banner is as wide as the diamond, and its text starts a quarter of that in, at 50 + 152. The
// title starts three quarters in, at 50 + 456.
TEST_F(worked_board, banner_title_and_arrow_band) {
    EXPECT_EQ(g.banner(), (rect{50, 698, 608, 60}));
    EXPECT_EQ(g.banner_text_x(), 202);
    EXPECT_EQ(g.title_position(), (point{506, 34}));
    EXPECT_EQ(g.arrow_top(), 688);
}

TEST(button_row, worked_example_with_75_by_23_buttons) {
    // The row's top is 30 + 2 * 8 * 38 + 200 = 838. The step is 800 / 8 = 100: the first button
    // starts there, and each next one starts at the previous left edge plus half its width plus a
    // step, so 100 + 37 + 100 = 237.
    const auto row = kintrel::view::layout_button_row(800, 8, 38, 30, {75, 75, 75});
    EXPECT_EQ(row.top, 838);
    EXPECT_EQ(row.x[0], 100);
    EXPECT_EQ(row.x[1], 237);
    EXPECT_EQ(row.x[2], 374);
}

TEST(button_row, step_is_an_eighth_of_the_width_truncated) {
    EXPECT_EQ(kintrel::view::layout_button_row(801, 8, 38, 30, {75, 75, 75}).x[0], 100);
    // A width of 7 gives a step of 0, so each button starts at the centre of the one before and
    // overlaps it.
    const auto narrow = kintrel::view::layout_button_row(7, 8, 38, 30, {75, 75, 75});
    EXPECT_EQ(narrow.x[0], 0);
    EXPECT_EQ(narrow.x[1], 37);
    EXPECT_EQ(narrow.x[2], 74);
    // Different widths: each left edge is a step right of the previous button's centre.
    const auto wide = kintrel::view::layout_button_row(800, 8, 38, 30, {90, 61, 75});
    EXPECT_EQ(wide.x[1], 45 + 200);
    EXPECT_EQ(wide.x[2], 30 + 245 + 100);
}

TEST(button_row, too_small_a_board_puts_the_row_above_the_client_area) {
    // The same formula with a negative cell size: 30 - 288 + 200 = -58. At cell size 0 only the
    // margin and the 200 remain.
    EXPECT_EQ(kintrel::view::layout_button_row(0, 8, -18, 30, {75, 75, 75}).top, -58);
    EXPECT_EQ(kintrel::view::layout_button_row(400, 8, 0, 30, {75, 75, 75}).top, 230);
}

TEST(pointer_example_board, c_40_degree_8) {
    const board_geometry g{50, 30, 40, 8};
    EXPECT_EQ(g.half_size(), 320);
    EXPECT_EQ(g.bottom(), 670);
    EXPECT_EQ(g.arrow_top(), 720);
    EXPECT_EQ(g.square_half(), 13);
    EXPECT_EQ(g.blob(blob_row::upper_left_yellow, 5), (rect{230, 130, 10, 10}));
    EXPECT_EQ(g.column_x(13), 570);
    EXPECT_EQ(g.column_x(11), 490);
}

// Both counts drop to zero, so a loop over lines or columns does nothing and no caller needs its
// own check. The label then stands 15 right of the margin, at 65, whatever the cell size.
TEST(small_boards, no_walk_without_a_positive_cell_size) {
    for (const int c : {0, -1, -18}) {
        const board_geometry g{50, 30, c, 8};
        EXPECT_EQ(g.line_count(), 0) << c;
        EXPECT_EQ(g.column_count(), 0) << c;
        EXPECT_EQ(g.label_x(), 65) << c;
    }
}

// Unlike the counts, the formulas do not stop at zero. Half the diamond is -144 here, so the
// bottom is 30 - 288 = -258, the baseline runs leftward and the banner has a negative width. Code
// that takes these values must accept that.
TEST(small_boards, formulas_still_place_banner_baseline_and_title) {
    const board_geometry g{50, 30, -18, 8};
    EXPECT_EQ(g.bottom(), -258);
    EXPECT_EQ(g.baseline(), (segment{{50, -163}, {-238, -163}}));
    EXPECT_EQ(g.banner(), (rect{50, -198, -288, 60}));
    EXPECT_EQ(g.banner_text_x(), -22);
    EXPECT_EQ(g.title_position(), (point{-166, 34}));
}

TEST(small_boards, cell_sizes_1_and_2_have_empty_squares) {
    for (const int c : {1, 2}) {
        const board_geometry g{50, 30, c, 8};
        // A third of 1 or 2 truncates to 0, so the squares have no area while the nine lines are
        // still there. Size 3 is the first with a visible square.
        EXPECT_EQ(g.square_half(), 0);
        EXPECT_EQ(g.intersection_square(3, 4).w, 0);
        EXPECT_EQ(g.intersection_square(3, 4).h, 0);
        EXPECT_EQ(g.line_count(), 9);
    }
    EXPECT_EQ((board_geometry{50, 30, 3, 8}).square_half(), 1);
}

TEST(title, x_is_one_and_a_half_n_truncated) {
    EXPECT_EQ((board_geometry{50, 30, 30, 10}).title_position().x, 50 + 450); // N = 300
    EXPECT_EQ((board_geometry{50, 30, 33, 10}).title_position().x, 50 + 495); // N = 330
    EXPECT_EQ((board_geometry{50, 30, 25, 12}).title_position().x, 50 + 450);
    // N is 9 here, and 50 + 13.5 loses its half. In the next line N is -63, and 50 - 94.5 = -44.5
    // becomes -44, where rounding down would give -45.
    EXPECT_EQ((board_geometry{50, 30, 1, 9}).title_position().x, 63);   // 63.5 truncated
    EXPECT_EQ((board_geometry{50, 30, -7, 9}).title_position().x, -44); // -44.5 toward zero
}

// The blob covers the 10 pixels from x to x + 9, and x + 10 already lies outside it. The same
// holds for y, so rectangles laid edge to edge share no pixel.
TEST(blobs, rectangles_are_half_open) {
    const board_geometry g{50, 30, 40, 8};
    const rect r = g.blob(blob_row::upper_left_yellow, 2);
    EXPECT_TRUE(r.contains(r.x, r.y));
    EXPECT_TRUE(r.contains(r.x + 9, r.y + 9));
    EXPECT_FALSE(r.contains(r.x + 10, r.y));
    EXPECT_FALSE(r.contains(r.x, r.y + 10));
    EXPECT_FALSE(r.contains(r.x - 1, r.y));
}

} // namespace
