// The painted board read back pixel by pixel from a real GDI memory device context.
#include "framework/dc.hpp"
#include "kintrel_version.hpp"
#include "paint_pass.hpp"
#include "view/board_geometry.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace {

using kintrel::framework::CMemoryDC;
using kintrel::view::board_geometry;
namespace model = kintrel::model;

constexpr COLORREF black = 0x000000;
constexpr COLORREF white = 0xFFFFFF;
constexpr COLORREF grid = 0x406F40;
constexpr COLORREF yellow = 0x00FFFF;
constexpr COLORREF cyan = 0xFFFF00;
constexpr COLORREF grey = 0x808080;
constexpr COLORREF bar_red = 0x8080E0;
constexpr COLORREF green = 0x008000;
constexpr COLORREF banner_green = 0x006000;

struct box {
    int left;
    int top;
    int right;  // exclusive
    int bottom; // exclusive
};

class board_pixels : public ::testing::Test {
  protected:
    board_pixels() {
        game.degree = 8;
        game.yellow_bits = 0b000011010; // bits 1, 3, 4: yellow lines 7, 5, 4
        game.cyan_bits = 0b000110100;   // bits 2, 4, 5: cyan lines 6, 4, 3
        game.target_coeffs = model::product_coeffs(game.cyan_bits, game.yellow_bits, 8);
        game.target_coeffs[8] = 0;  // two squares too many on column 8: a bar 10 up
        game.target_coeffs[14] = 3; // three too few on column 2: a bar 15 down
    }

    void paint(int w = 800, int h = 900) {
        width = w;
        height = h;
        dc = std::make_unique<CMemoryDC>(w, h);
        ASSERT_TRUE(*dc);
        session.paint(*dc, w, h);
    }
    void make_solved() {
        game.target_coeffs = model::product_coeffs(game.cyan_bits, game.yellow_bits, 8);
    }

    COLORREF at(int x, int y) const { return dc->GetPixel(x, y); }

    int count(const box& b, const std::function<bool(COLORREF)>& pred) const {
        int n = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                n += pred(at(x, y));
        return n;
    }
    int count_of(const box& b, COLORREF c) const {
        return count(b, [c](COLORREF p) { return p == c; });
    }

    // Draws the text alone, the way the painter does, on a board of a colour that the board
    // never uses, and compares the text cell, found as the area that the text changed, with
    // the painted board.
    void expect_text(int x, int y, const std::string& text, COLORREF background, int tenths = 0) {
        constexpr COLORREF sentinel = 0xFF00FF;
        CMemoryDC reference(width, height);
        ASSERT_TRUE(reference);
        reference.fill_rect({0, 0, width, height}, sentinel);
        reference.text({x, y}, text, tenths, white, background);
        int right = x;
        while (right < width && reference.GetPixel(right, y) != sentinel)
            ++right;
        int bottom = y;
        while (bottom < height && reference.GetPixel(x, bottom) != sentinel)
            ++bottom;
        ASSERT_GT(right - x, 2) << text;
        ASSERT_GT(bottom - y, 8) << text;
        int white_pixels = 0;
        int different = 0;
        for (int py = y; py < bottom; ++py)
            for (int px = x; px < right; ++px) {
                const COLORREF expected = reference.GetPixel(px, py);
                white_pixels += expected == white;
                different += at(px, py) != expected;
            }
        EXPECT_GT(white_pixels, 2) << text;
        EXPECT_EQ(different, 0) << text << " in the cell at (" << x << ", " << y << ") "
                                << right - x << "x" << bottom - y;
    }

    kintrel::test::paint_pass session;
    model::puzzle& game = session.game;
    int& cell_size = session.cell_size;
    int width = 0;
    int height = 0;
    std::unique_ptr<CMemoryDC> dc;
};

// 800 x 900 at degree 8: c = 38, N = 304, B = 638.
TEST_F(board_pixels, diamond_corners_lie_on_grid_lines) {
    paint();
    ASSERT_EQ(cell_size, 38);
    // Three pixels along each edge from each corner; the edges are unset lines 0 and 8 of
    // yellow bit 8 and 0 and cyan bit 8 and 0.
    EXPECT_EQ(at(53, 331), grid); // left corner, upper-left edge
    EXPECT_EQ(at(53, 337), grid); // left corner, lower-left edge
    EXPECT_EQ(at(351, 33), grid); // top corner
    EXPECT_EQ(at(357, 33), grid);
    EXPECT_EQ(at(655, 331), grid); // right corner
    EXPECT_EQ(at(655, 337), grid);
    EXPECT_EQ(at(351, 635), grid); // bottom corner
    EXPECT_EQ(at(357, 635), grid);
    // Just outside the corners, nothing.
    EXPECT_EQ(at(45, 334), black);
    EXPECT_EQ(at(354, 24), black);
    EXPECT_EQ(at(664, 334), black);
    // Mid-edge points between two columns.
    EXPECT_EQ(at(69, 315), grid);
    EXPECT_EQ(at(373, 49), grid);
}

TEST_F(board_pixels, blob_zero_of_each_row_fills_its_half_open_rectangle) {
    paint();
    const struct {
        int x;
        int y;
        COLORREF colour;
    } blobs[] = {{30, 314, yellow}, {364, 648, yellow}, {364, 10, cyan}, {30, 344, cyan}};
    for (const auto& b : blobs) {
        EXPECT_EQ(count_of({b.x, b.y, b.x + 10, b.y + 10}, b.colour), 100) << b.x << "," << b.y;
        EXPECT_EQ(count_of({b.x + 10, b.y, b.x + 11, b.y + 10}, b.colour), 0) << b.x << "," << b.y;
        EXPECT_EQ(count_of({b.x, b.y + 10, b.x + 10, b.y + 11}, b.colour), 0) << b.x << "," << b.y;
    }
}

TEST_F(board_pixels, set_lines_in_their_colours_and_unset_lines_in_grid_colour) {
    paint();
    // Yellow line 5 (bit 3) from (240, 144) to (544, 448), between columns 5 and 6.
    EXPECT_EQ(at(259, 163), yellow);
    EXPECT_EQ(at(260, 163), yellow);
    // Cyan line 6 (bit 2) from (278, 562) to (582, 258).
    EXPECT_EQ(at(297, 543), cyan);
    EXPECT_EQ(at(298, 543), cyan);
    // Yellow line 6 (bit 2) and cyan line 5 (bit 3) are unset.
    EXPECT_EQ(at(50 + 6 * 38 + 19, 334 - 6 * 38 + 19), grid);
    EXPECT_EQ(at(50 + 5 * 38 + 19, 334 + 5 * 38 - 19), grid);
}

TEST_F(board_pixels, white_square_of_24_pixels_on_a_crossing_of_set_lines) {
    paint();
    // Yellow line 5 (bit 3) and cyan line 6 (bit 2) cross at (468, 372).
    EXPECT_EQ(count_of({456, 360, 480, 384}, white), 24 * 24);
    for (const int y : {368, 372, 376}) {
        EXPECT_EQ(at(455, y), black) << y; // left of the square
        EXPECT_EQ(at(480, y), black) << y; // its right edge is exclusive
    }
    EXPECT_EQ(at(462, 359), black);
    EXPECT_EQ(at(462, 384), black);
    // Yellow line 5 and unset cyan line 5 (bit 3) cross at (430, 334): no square.
    EXPECT_EQ(count_of({418, 322, 442, 346}, white), 0);
}

TEST_F(board_pixels, dotted_columns_have_black_gaps_and_break_the_lines_they_cross) {
    paint();
    for (const int k : {0, 3, 8, 16}) {
        const box below_diamond{50 + 38 * k, 642, 51 + 38 * k, 663};
        EXPECT_GT(count_of(below_diamond, grey), 4) << k;
        EXPECT_GT(count_of(below_diamond, black), 4) << k;
        EXPECT_EQ(count_of(below_diamond, grey) + count_of(below_diamond, black), 21) << k;
    }
    // Column 6 crosses yellow line 5 at (278, 182) where no square is drawn: along the column
    // the yellow is replaced by grey dots and black gaps.
    EXPECT_EQ(at(276, 182), yellow);
    EXPECT_EQ(at(280, 182), yellow);
    const box crossing{278, 179, 279, 186};
    EXPECT_EQ(count_of(crossing, yellow), 0);
    EXPECT_GT(count_of(crossing, black), 0);
    EXPECT_GT(count_of(crossing, grey), 0);
}

TEST_F(board_pixels, total_and_target_numbers_and_labels) {
    paint();
    for (int k = 0; k <= 16; ++k) {
        const int p = 16 - k;
        expect_text(48 + 38 * k, 663, std::to_string(game.total_coeffs[p]), black);
        expect_text(48 + 38 * k, 793, std::to_string(game.target_coeffs[p]), black);
    }
    expect_text(711, 663, "Total", black);
    expect_text(711, 708, "+", black);
    expect_text(711, 723, "Error", black);
    expect_text(711, 738, "-", black);
    expect_text(711, 793, "Target", black);
}

TEST_F(board_pixels, error_bars_point_toward_plus_and_minus_by_5_pixels_per_unit) {
    paint();
    // Column 2 (power 14), three squares too few: down from the baseline to 733 + 15.
    for (int y = 740; y <= 746; ++y)
        EXPECT_EQ(at(126, y), bar_red) << y;
    EXPECT_EQ(at(124, 744), bar_red);
    EXPECT_EQ(at(128, 744), bar_red);
    EXPECT_NE(at(126, 752), bar_red);
    EXPECT_NE(at(123, 744), bar_red);
    EXPECT_NE(at(129, 744), bar_red);
    // Column 8 (power 8), two squares too many: up from the baseline to 733 - 10.
    for (int y = 725; y <= 730; ++y)
        EXPECT_EQ(at(354, y), bar_red) << y;
    EXPECT_NE(at(354, 719), bar_red);
    // Column 5 (power 11), on target: no bar beyond the baseline's width.
    EXPECT_EQ(count_of({240, 700, 245, 730}, bar_red), 0);
    EXPECT_EQ(count_of({240, 737, 245, 760}, bar_red), 0);
}

TEST_F(board_pixels, green_baseline_lies_over_the_roots_of_the_bars) {
    paint();
    for (const int x : {55, 126, 200, 354, 500, 653})
        EXPECT_EQ(at(x, 733), green) << x;
    EXPECT_EQ(at(126, 731), green);
    EXPECT_EQ(at(126, 735), green);
    EXPECT_EQ(count_of({60, 733, 650, 734}, green), 590);
}

TEST_F(board_pixels, title_in_the_20_point_font_on_black) {
    paint();
    // The title names the project version's first two fields.
    const std::string title = "Kintrel  v " + std::to_string(KINTREL_VERSION_MAJOR) + "." +
                              std::to_string(KINTREL_VERSION_MINOR);
    expect_text(506, 34, title, black, 200);
}

TEST_F(board_pixels, solved_panel) {
    make_solved();
    game.elapsed_seconds = 0;
    paint();
    ASSERT_TRUE(game.solved);
    // The banner at (50, 698), 608 x 60, with its right and bottom edges exclusive.
    EXPECT_EQ(at(50, 698), banner_green);
    EXPECT_EQ(at(657, 757), banner_green);
    EXPECT_EQ(count_of({50, 698, 658, 699}, banner_green), 608);
    EXPECT_EQ(count_of({658, 698, 659, 758}, banner_green), 0);
    EXPECT_GT(count_of({658, 698, 659, 758}, grey), 10); // the rightmost column shows through
    EXPECT_EQ(count_of({50, 758, 658, 759}, banner_green), 0);
    EXPECT_EQ(count_of({50, 697, 658, 698}, banner_green), 0);
    // No bar and no baseline.
    EXPECT_EQ(count_of({0, 660, 800, 800}, green), 0);
    EXPECT_EQ(count_of({0, 660, 800, 800}, bar_red), 0);
    expect_text(202, 703, "Congratulations ", banner_green, 150);
    expect_text(202, 733, "Solved in 0 seconds", banner_green);
    expect_text(711, 708, "+", black);
    expect_text(711, 723, "Error", black);
    expect_text(711, 738, "-", black);
}

TEST_F(board_pixels, banner_shows_every_digit_of_a_long_time) {
    make_solved();
    for (const std::int32_t seconds : {12345678, INT32_MAX}) {
        game.elapsed_seconds = seconds;
        paint();
        expect_text(202, 733, "Solved in " + std::to_string(seconds) + " seconds", banner_green);
    }
}

TEST_F(board_pixels, a_board_too_small_shows_only_labels_baseline_and_title) {
    paint(400, 280);
    ASSERT_EQ(cell_size, 0);
    // B = 30: labels at x 65, the zero-length baseline at (50, 125), the title at (50, 34).
    std::set<COLORREF> seen;
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < 400; ++x)
            seen.insert(at(x, y));
    for (const COLORREF c : {grid, yellow, cyan, grey, bar_red, banner_green})
        EXPECT_EQ(seen.count(c), 0u) << std::hex << c;
    expect_text(65, 100, "+", black);
    expect_text(65, 115, "Error", black);
    expect_text(65, 130, "-", black);
    expect_text(65, 185, "Target", black);
}

// A solved board with no room for the banner: its texts on green cells where the formulas put
// them, and no banner fill at all (nothing of it left of the texts).
TEST_F(board_pixels, a_solved_board_too_small_shows_the_banner_texts_without_the_banner) {
    make_solved();
    for (const auto& [w, h, c] : {std::tuple{400, 280, 0}, std::tuple{100, 900, -3}}) {
        paint(w, h);
        ASSERT_EQ(cell_size, c);
        ASSERT_TRUE(game.solved);
        const int b = 30 + 16 * c;
        const int x = 50 + 4 * c;
        // Below 0 the title, drawn last, covers the first line.
        if (c == 0)
            expect_text(x, b + 65, "Congratulations ", banner_green, 150);
        expect_text(x, b + 95, "Solved in 0 seconds", banner_green);
        EXPECT_EQ(count_of({0, b + 60, x, b + 120}, banner_green), 0) << c;
    }
}

TEST_F(board_pixels, cell_sizes_1_and_2_show_no_square) {
    for (const auto& [h, c] : {std::pair{306, 1}, std::pair{322, 2}}) {
        paint(400, h);
        ASSERT_EQ(cell_size, c);
        // The whole diamond, left of the title.
        const box diamond{40, 20, 50 + 12 * c, 30 + 16 * c + 1};
        EXPECT_EQ(count_of(diamond, white), 0) << c;
        EXPECT_GT(count_of(diamond, yellow) + count_of(diamond, cyan), 0) << c;
    }
}

} // namespace
