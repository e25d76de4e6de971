// The pointer through the game session: a press toggles and repaints, a move draws the hover
// arrows or their erasure, on a recording context.
#include "session/game_session.hpp"

#include "board_moves.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using kintrel::gfx::pen_style;
using kintrel::session::game_session;
using kintrel::testing::pen_info;
using kintrel::testing::recording_dc;
using kintrel::view::blob_row;
using kintrel::view::board_geometry;
using kintrel::view::hover_result;
using kintrel::view::segment;

// These values match what the recorder logs for the pen: dot style, width 2 and colour 0x80FF80
// appear as "pen dot 2 80ff80". The erase pen differs in colour alone, so black strokes retrace
// the arrow strokes.
const pen_info arrow_pen{pen_style::dot, 2, 0x80FF80};
const pen_info erase_pen{pen_style::dot, 2, 0x000000};

// degree 8, c = 40: N = 320, B = 670, the arrow band from 720 to 750.
const board_geometry worked{50, 30, 40, 8};

// The session at degree 8 with the worked geometry: (790 - 150) / 16 = (930 - 290) / 16 = 40.
class pointer : public ::testing::Test {
  protected:
    // The callback gives 7 on each call, so runs repeat exactly. GoogleTest builds a fresh fixture
    // for each test, so flipped bits and recorded lines do not carry over. A constructor cannot
    // use the ASSERT macros, which return from the function, hence EXPECT_TRUE.
    pointer() : session([] { return std::optional<std::uint32_t>(7); }) {
        EXPECT_TRUE(session.start(0));
        size(790, 930);
    }
    // Tests that need another board size call this again; the bits already set stay as they are.
    void size(int w, int h) { session.layout(w, h, {75, 75, 0}); }
    // A failed ASSERT leaves this helper but not the test that called it.
    void masks(std::uint32_t cyan, std::uint32_t yellow) {
        ASSERT_TRUE(kintrel::test::press_to_masks(session, cyan, yellow));
    }
    void solve() {
        kintrel::test::hint_to_solution(session);
        ASSERT_TRUE(session.solved());
    }
    game_session session;
    recording_dc dc;
};

// The designated initializer leaves any other member of the response at its default.
const kintrel::session::response repaint{.repaint = true};

TEST_F(pointer, press_flips_the_blob_bit_and_nothing_else) {
    // Later coordinates come from the constant geometry, not from the session, so the two must
    // agree before a press means anything.
    ASSERT_EQ(session.geometry().cell_size, worked.cell_size);
    ASSERT_EQ(session.geometry().degree, worked.degree);
    EXPECT_EQ(session.press(230, 130), repaint);
    EXPECT_EQ(session.yellow_bits(), 1u << 3);
    EXPECT_EQ(session.cyan_bits(), 0u);
    // The other end of the same yellow line flips the same bit back.
    const auto end = worked.blob(blob_row::lower_right_yellow, 5);
    EXPECT_EQ(session.press(end.x, end.y), repaint);
    EXPECT_EQ(session.yellow_bits(), 0u);
    const auto cyan = worked.blob(blob_row::lower_left_cyan, 8);
    EXPECT_EQ(session.press(cyan.x, cyan.y), repaint);
    EXPECT_EQ(session.cyan_bits(), 1u);
}

TEST_F(pointer, press_off_the_blobs_changes_nothing_but_still_repaints) {
    // Starting from a mask with set and clear bits lets a stray flip show in either direction.
    masks(0, 0b101);
    // The blob covers x from 230 to 239, so 240 is the first pixel to its right.
    EXPECT_EQ(session.press(240, 130), repaint);
    size(150, 930); // c = 0
    EXPECT_EQ(session.press(30, 60), repaint);
    EXPECT_EQ(session.yellow_bits(), 0b101u);
    EXPECT_EQ(session.cyan_bits(), 0u);
}

TEST_F(pointer, press_works_on_a_solved_board) {
    solve();
    // The solution's own bit 3 may be set or clear, so the mask is saved first and the check uses
    // exclusive or.
    const std::uint32_t yellow = session.yellow_bits();
    EXPECT_EQ(session.press(230, 130), repaint);
    EXPECT_EQ(session.yellow_bits(), yellow ^ (1u << 3));
    EXPECT_FALSE(session.solved());
}

// The blob at (230, 130) is 10 pixels square from (230, 130): a fractional point inside it
// counts, and one just left of or above its edge does not, however close.
struct fraction_case {
    double x;
    double y;
    bool flips;
};

TEST_F(pointer, a_fractional_point_is_truncated_toward_minus_infinity) {
    for (const fraction_case c :
         {fraction_case{230.0, 130.0, true}, fraction_case{230.99, 130.5, true},
          fraction_case{239.999, 139.999, true}, fraction_case{229.999, 135.0, false},
          fraction_case{235.0, 129.5, false}, fraction_case{240.0, 135.0, false},
          fraction_case{235.0, 140.0, false}}) {
        // Each hit toggles the same bit, so it is set after one hit and clear after the next. The
        // comparison therefore has to be with the value just before this press, not with zero.
        const std::uint32_t before = session.yellow_bits();
        // Rounding to nearest would fail here: 239.999 would become 240 and miss, and 229.999
        // would become 230 and hit.
        EXPECT_EQ(session.press(c.x, c.y), repaint);
        EXPECT_EQ(session.yellow_bits() != before, c.flips) << c.x << ", " << c.y;
    }
}

TEST_F(pointer, points_far_away_or_no_number_hit_nothing) {
    // Converting any of these values to int is undefined in C++, so they have to be dealt with
    // before a cast.
    const double far[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (const double v : far) {
        // The other coordinate lies within the blob's range, so each axis has to reject the bad
        // value by itself.
        EXPECT_EQ(session.press(v, 135), repaint);
        EXPECT_EQ(session.press(235, v), repaint);
        recording_dc d;
        EXPECT_EQ(session.hover(d, v, v), hover_result::erased);
    }
    EXPECT_EQ(session.yellow_bits() | session.cyan_bits(), 0u);
}

TEST_F(pointer, a_fractional_hover_point_is_truncated_too) {
    masks(0b101, 0);
    recording_dc inside;
    EXPECT_EQ(session.hover(inside, 239.9, 139.9), hover_result::arrows);
    recording_dc outside;
    EXPECT_EQ(session.hover(outside, 229.9, 135.0), hover_result::erased);
}

// Builds the seven segments in drawing order: the shaft, the upper head, then the lower head, each
// head a closed triangle 6 wide and 5 high. The order matters because callers compare whole
// vectors. For x = 570 and top = 720 the shaft ends at 750 and the upper head's corners are (573,
// 725) and (567, 725).
std::vector<segment> arrow_at(int x, int top) {
    return {{{x, top}, {x, top + 30}},
            {{x, top}, {x + 3, top + 5}},
            {{x + 3, top + 5}, {x - 3, top + 5}},
            {{x - 3, top + 5}, {x, top}},
            {{x, top + 30}, {x + 3, top + 25}},
            {{x + 3, top + 25}, {x - 3, top + 25}},
            {{x - 3, top + 25}, {x, top + 30}}};
}

// Seven lines need three moves. The shaft ends at the bottom, so the pen must return to the top
// for the first head, and that triangle closes at the top, so it must go down again for the
// second.
TEST_F(pointer, change_arrow_is_a_shaft_with_two_heads) {
    kintrel::view::draw_change_arrow(dc, 570, 720, arrow_pen);
    EXPECT_EQ(dc.log, (std::vector<std::string>{"move 570 720", "line 570 750", "move 570 720",
                                                "line 573 725", "line 567 725", "line 570 720",
                                                "move 570 750", "line 573 745", "line 567 745",
                                                "line 570 750"}));
}

TEST_F(pointer, hover_marks_the_columns_that_a_press_would_change) {
    masks(0b101, 0); // cyan bits 0 and 2: powers 3 and 5 for yellow bit 3
    EXPECT_EQ(session.hover(dc, 235, 135), hover_result::arrows);
    // Column = 16 - power and x = 50 + 40 * column, so power 3 gives column 13 and x = 570. Arrows
    // come in order of rising power, lowest bit first.
    std::vector<segment> expected = arrow_at(570, 720);     // power 3, column 13
    const std::vector<segment> second = arrow_at(490, 720); // power 5, column 11
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(dc.lines_in(arrow_pen), expected);
    // Equal totals show that no line was drawn with another pen.
    EXPECT_EQ(dc.lines.size(), expected.size());
    EXPECT_EQ(dc.log.front(), "pen dot 2 80ff80");
    EXPECT_EQ(dc.pens, (std::vector<pen_info>{arrow_pen}));
}

TEST_F(pointer, every_arrow_lands_on_the_column_of_power_b_plus_j) {
    for (const blob_row row : kintrel::view::hit_test_order)
        for (int t = 0; t <= 8; ++t) {
            // With nine bits set in both masks, a blob of either colour yields nine arrows.
            masks(0x1FF, 0x1FF);
            recording_dc d;
            const auto r = worked.blob(row, t);
            ASSERT_EQ(session.hover(d, r.x, r.y), hover_result::arrows);
            const std::vector<segment> lines = d.lines_in(arrow_pen);
            ASSERT_EQ(lines.size(), 9u * 7u);
            // An arrow takes seven segments and its shaft comes first, so lines[7 * j] is the
            // shaft for bit j. For t = 5 and j = 2 the power is 3 + 2 = 5, which is column 11 and
            // x = 490.
            for (int j = 0; j <= 8; ++j) {
                const int power = (8 - t) + j;
                EXPECT_EQ(lines[7 * j].from.x, worked.column_x(16 - power)) << t << " " << j;
            }
        }
}

TEST_F(pointer, hover_uses_the_other_factor_for_a_cyan_blob) {
    // The masks differ on purpose: using the cyan mask here would give nine arrows instead of one.
    // Cyan bit 8 with yellow bit 1 gives power 9, column 7, x = 330.
    masks(0x1FF, 0b10);
    const auto r = worked.blob(blob_row::upper_right_cyan, 0); // cyan bit 8
    ASSERT_EQ(session.hover(dc, r.x, r.y), hover_result::arrows);
    EXPECT_EQ(dc.lines_in(arrow_pen), arrow_at(worked.column_x(16 - 9), 720));
}

TEST_F(pointer, hover_with_the_other_mask_empty_shows_the_hand_but_no_arrow) {
    masks(0, 0x1FF);
    // The result tells that a blob was hit, not that something was drawn; the pen is still
    // requested.
    EXPECT_EQ(session.hover(dc, 235, 135), hover_result::arrows);
    EXPECT_TRUE(dc.lines.empty());
    EXPECT_EQ(dc.log, (std::vector<std::string>{"pen dot 2 80ff80"}));
}

TEST_F(pointer, hover_off_the_blobs_erases_every_column_in_black) {
    masks(0b101, 0);
    EXPECT_EQ(session.hover(dc, 370, 350), hover_result::erased);
    std::vector<segment> expected;
    // Powers run from 0 to 16, so there are 17 columns, from x = 50 to x = 690. The erase pass
    // ignores the masks, since it cannot rely on them to tell which arrows are on screen.
    for (int k = 0; k <= 16; ++k) {
        const std::vector<segment> one = arrow_at(50 + 40 * k, 720);
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(dc.lines_in(erase_pen), expected);
    EXPECT_EQ(dc.lines.size(), expected.size());
    // The arrow pen is asked for first, whether or not there is a target.
    EXPECT_EQ(std::vector<std::string>(dc.log.begin(), dc.log.begin() + 2),
              (std::vector<std::string>{"pen dot 2 80ff80", "pen dot 2 000000"}));
}

TEST_F(pointer, erase_figures_cover_the_arrow_figures) {
    masks(0x1FF, 0);
    EXPECT_EQ(session.hover(dc, 235, 135), hover_result::arrows);
    recording_dc eraser;
    session.hover(eraser, -1, -1);
    const std::vector<segment> erased = eraser.lines_in(erase_pen);
    // Each arrow segment must have an exact twin in the erase pass, or part of an arrow would stay
    // on the board.
    for (const segment& s : dc.lines_in(arrow_pen))
        EXPECT_NE(std::find(erased.begin(), erased.end(), s), erased.end());
}

TEST_F(pointer, nothing_is_drawn_while_solved) {
    solve();
    EXPECT_EQ(session.hover(dc, 235, 135), hover_result::nothing);
    EXPECT_EQ(session.hover(dc, 370, 350), hover_result::nothing);
    // An empty log means that not even a pen was recorded, on a blob or off it.
    EXPECT_TRUE(dc.log.empty());
}

TEST_F(pointer, failing_arrow_pen_runs_the_erase_pass_even_over_a_blob) {
    masks(0b101, 0);
    dc.pen_fails = [](const pen_info& p) { return p == arrow_pen; };
    EXPECT_EQ(session.hover(dc, 235, 135), hover_result::erased);
    EXPECT_TRUE(dc.lines_in(arrow_pen).empty());
    // Without the arrow pen the hit counts as no target, so all 17 columns of seven segments are
    // retraced.
    EXPECT_EQ(dc.lines_in(erase_pen).size(), 17u * 7u);
}

TEST_F(pointer, failing_erase_pen_draws_nothing) {
    dc.pen_fails = [](const pen_info& p) { return p == erase_pen; };
    EXPECT_EQ(session.hover(dc, 370, 350), hover_result::nothing);
    EXPECT_TRUE(dc.lines.empty());
    recording_dc both;
    both.pen_fails = [](const pen_info&) { return true; };
    EXPECT_EQ(session.hover(both, 235, 135), hover_result::nothing);
    // A pen that fails leaves no log entry.
    EXPECT_TRUE(both.log.empty());
}

TEST_F(pointer, a_board_too_small_draws_nothing_on_a_move) {
    masks(0b101, 0);
    // At 0 by 0 the height decides: (0 - 290) / 16 truncates to -18, below the -9 from the width.
    // The masks are set beforehand, at full size, because a press at c = 0 flips nothing.
    for (const auto& [w, h, c] : {std::tuple{150, 930, 0}, std::tuple{0, 0, -18}}) {
        recording_dc d;
        size(w, h);
        ASSERT_EQ(session.geometry().cell_size, c);
        session.hover(d, 30, 60);
        EXPECT_TRUE(d.lines.empty()) << c;
    }
}

} // namespace
