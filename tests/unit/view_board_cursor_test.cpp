// The keyboard cursor's drawing: its colour's contrast, its ring's pixels around both blobs of
// its line, its line's arrows, and that nothing of it is drawn while the board has no focus.
#include "view/board_cursor.hpp"

#include "board_moves.hpp"
#include "session/game_session.hpp"
#include "view/board_painter.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace {

using kintrel::gfx::color;
using kintrel::model::factor;
using kintrel::testing::recording_dc;
using kintrel::view::blob_row;
using kintrel::view::board_geometry;
using kintrel::view::rect;
namespace view = kintrel::view;

// Relative luminance of an sRGB colour stored as 0xBBGGRR.
double luminance(color c) {
    // Turns one 0 to 255 channel into linear light: a straight line near black and a power curve
    // above it, as sRGB defines. Without this step the weights below would be applied to encoded
    // values.
    const auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // Red sits in the low byte and blue in the third, so the weights must follow that order. They
    // add up to 1, which gives white a luminance of 1 and black 0.
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel((c >> 16) & 0xFF);
}

// The lighter colour is always on top, so the order of the arguments does not matter and the
// result is at least 1. Black on white gives 1.05 / 0.05 = 21.
double contrast(color a, color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(cursor_colour, stands_out_3_to_1_against_the_background_and_both_factors) {
    // The measure itself, on known pairs: black on white is 21:1, yellow on white barely 1.07.
    EXPECT_NEAR(contrast(kintrel::gfx::rgb(0, 0, 0), kintrel::gfx::rgb(255, 255, 255)), 21.0, 1e-9);
    // Shows that the limit of 3 can fail: yellow on white is far below it.
    EXPECT_LT(contrast(kintrel::gfx::rgb(255, 255, 255), view::palette::yellow), 3.0);
    for (const color against :
         {view::palette::background, view::palette::yellow, view::palette::cyan})
        EXPECT_GE(contrast(view::cursor_color, against), 3.0) << kintrel::testing::hex(against);
    EXPECT_GE(view::cursor_ring_width, 2);
}

// The pixels of a set of half-open rectangles.
std::set<std::pair<int, int>> pixels_of(const std::vector<rect>& rects) {
    // A rectangle of w by h adds w times h pixels, from its origin up to but not including x + w
    // and y + h. One without a positive width and height adds none.
    std::set<std::pair<int, int>> pixels;
    for (const rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                pixels.insert({x, y});
    return pixels;
}

// Scans the square that reaches gap + width pixels beyond the blob on each side and works out for
// every pixel, by its distance alone, whether the ring should cover it. The bands that cursor_ring
// returns may thus be cut in any way that covers the same pixels.
TEST(cursor_ring, is_a_closed_band_of_its_width_at_its_gap_around_the_blob) {
    const rect blob{100, 200, 10, 10};
    const auto ring = view::cursor_ring(blob);
    const std::set<std::pair<int, int>> pixels = pixels_of({ring.begin(), ring.end()});
    const int gap = view::cursor_ring_gap;
    const int width = view::cursor_ring_width;
    std::size_t expected = 0;
    for (int y = blob.y - gap - width; y < blob.y + blob.h + gap + width; ++y)
        for (int x = blob.x - gap - width; x < blob.x + blob.w + gap + width; ++x) {
            // Chebyshev distance outside the blob: 1 for the pixels next to it.
            const int dx =
                x < blob.x ? blob.x - x : (x >= blob.x + blob.w ? x - blob.x - blob.w + 1 : 0);
            // For this blob, whose columns are 100 to 109, the same formula in x gives 1 at pixel
            // 99, 0 inside, and 110 - 100 - 10 + 1 = 1 at pixel 110.
            const int dy =
                y < blob.y ? blob.y - y : (y >= blob.y + blob.h ? y - blob.y - blob.h + 1 : 0);
            // Taking the larger of the two distances gives the ring square corners: a pixel
            // diagonally off a corner is as far away as one straight beside the edge.
            const int d = std::max(dx, dy);
            // Distances from 1 to gap stay clear between blob and ring, and the next width pixels
            // belong to the band.
            const bool in_ring = d > gap && d <= gap + width;
            EXPECT_EQ(pixels.count({x, y}), in_ring ? 1u : 0u) << x << ", " << y;
            expected += in_ring ? 1 : 0;
        }
    // The loop sees only the scanned square. Equal counts show that no ring pixel lies beyond it.
    EXPECT_EQ(pixels.size(), expected) << "no pixel twice, none outside";
}

// Cyan comes before yellow in the parameters. The fields are written directly, so solved is
// whatever the caller says and is not worked out from the lines.
kintrel::model::puzzle game_with(std::uint32_t cyan, std::uint32_t yellow, bool solved = false) {
    kintrel::model::puzzle game([] { return std::optional<std::uint32_t>(7); });
    game.degree = 8;
    game.cyan_bits = cyan;
    game.yellow_bits = yellow;
    game.solved = solved;
    return game;
}

TEST(cursor_paint, rings_both_blobs_of_its_line_and_draws_its_arrows) {
    const board_geometry g{50, 30, 40, 8};
    struct line_case {
        factor which;
        int t;
        blob_row upper;
        blob_row lower;
    };
    for (const line_case c :
         {line_case{factor::yellow, 3, blob_row::upper_left_yellow, blob_row::lower_right_yellow},
          line_case{factor::cyan, 8, blob_row::upper_right_cyan, blob_row::lower_left_cyan}}) {
        // A fresh context for each case, so the fills and lines of the first are not counted in
        // the second.
        recording_dc dc;
        // Bits 0 and 2 of the other factor: two arrows.
        const auto game = c.which == factor::yellow ? game_with(0b101, 0) : game_with(0, 0b101);
        view::paint_cursor(dc, game, g, {c.which, c.t});
        // The vectors are compared in order, so the upper blob must be ringed before the lower
        // one.
        std::vector<rect> expected;
        for (const blob_row row : {c.upper, c.lower})
            for (const rect& band : view::cursor_ring(g.blob(row, c.t)))
                expected.push_back(band);
        EXPECT_EQ(dc.fills_of(view::cursor_color), expected);
        EXPECT_EQ(dc.fills.size(), expected.size()) << "nothing else filled";
        // Only the start x of each segment is kept, and the set folds repeats. An arrow shows up
        // as three values, its column and 3 pixels to either side, so two arrows give the six
        // expected below.
        std::set<int> arrow_x;
        for (const view::segment& s : dc.lines_in(view::arrow_pen))
            arrow_x.insert(s.from.x);
        EXPECT_EQ(
            arrow_x,
            (std::set<int>{view::arrow_column_x(g, c.t, 0) - 3, view::arrow_column_x(g, c.t, 0),
                           view::arrow_column_x(g, c.t, 0) + 3, view::arrow_column_x(g, c.t, 2) - 3,
                           view::arrow_column_x(g, c.t, 2), view::arrow_column_x(g, c.t, 2) + 3}));
    }
}

TEST(cursor_paint, draws_no_arrows_while_solved_and_nothing_off_the_board) {
    const board_geometry g{50, 30, 40, 8};
    recording_dc solved;
    view::paint_cursor(solved, game_with(0b1, 0b1, true), g, {factor::yellow, 0});
    // Two blobs with four bands each: the ring is still drawn on a solved board.
    EXPECT_EQ(solved.fills_of(view::cursor_color).size(), 8u);
    EXPECT_TRUE(solved.lines.empty());
    recording_dc outside;
    view::paint_cursor(outside, game_with(0b1, 0b1), g, {factor::yellow, 9});
    EXPECT_TRUE(outside.fills.empty() && outside.lines.empty());
}

TEST(cursor_paint, the_session_draws_it_only_while_the_board_has_the_focus) {
    kintrel::session::game_session session(
        [next = std::uint32_t{7}]() mutable { return std::optional<std::uint32_t>(next++); });
    ASSERT_TRUE(session.start(0));
    recording_dc unfocused;
    session.paint(unfocused, 800, 900);
    EXPECT_TRUE(unfocused.fills_of(view::cursor_color).empty());

    session.focus_board(true);
    session.place_cursor({factor::cyan, 6});
    recording_dc focused;
    session.paint(focused, 800, 900);
    const board_geometry g = session.geometry();
    std::vector<rect> expected;
    for (const blob_row row : {blob_row::upper_right_cyan, blob_row::lower_left_cyan})
        for (const rect& band : view::cursor_ring(g.blob(row, 2)))
            expected.push_back(band);
    EXPECT_EQ(focused.fills_of(view::cursor_color), expected);

    // Off the blobs, the hover keeps the cursor's arrows: the erase pass, then its arrows.
    ASSERT_TRUE(kintrel::test::press_to_masks(session, 0, 0b1000));
    // The point 1, 1 lies off every blob, so any arrows recorded here come from the cursor.
    recording_dc hover;
    EXPECT_EQ(session.hover(hover, 1, 1), view::hover_result::erased);
    const auto arrows = hover.lines_in(view::arrow_pen);
    ASSERT_FALSE(arrows.empty());
    EXPECT_EQ(arrows.front().from.x, view::arrow_column_x(g, 2, 3));
    session.focus_board(false);
    // The same hover with the focus gone: the lines are still pressed, and only the cursor's
    // arrows are missing.
    recording_dc plain;
    session.hover(plain, 1, 1);
    EXPECT_TRUE(plain.lines_in(view::arrow_pen).empty());
}

} // namespace
