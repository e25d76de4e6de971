// Board painting on a recording context: layer order, texts, banner, small boards and failures.
#include "view/board_painter.hpp"

#include "kintrel_version.hpp"
#include "paint_pass.hpp"
#include "view/board_geometry.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kintrel::gfx::pen_style;
using kintrel::testing::drawn_text;
using kintrel::testing::pen_info;
using kintrel::testing::recording_dc;
using kintrel::view::board_geometry;
using kintrel::view::point;
using kintrel::view::rect;
using kintrel::view::segment;
namespace model = kintrel::model;

// The title names the project version's first two fields.
const std::string expected_title = "Kintrel  v " + std::to_string(KINTREL_VERSION_MAJOR) + "." +
                                   std::to_string(KINTREL_VERSION_MINOR);

// A colour keeps blue in its high byte and red in its low one, so 0x00FFFF is the yellow pen and
// 0xFFFF00 the cyan one. The tests pick a layer's lines by comparing the whole pen, so style,
// width and colour must all match what the painter asks for.
const pen_info grid_pen{pen_style::solid, 2, 0x406F40};
const pen_info yellow_pen{pen_style::solid, 5, 0x00FFFF};
const pen_info cyan_pen{pen_style::solid, 5, 0xFFFF00};
const pen_info column_pen{pen_style::dot, 1, 0x808080};
const pen_info error_pen{pen_style::solid, 5, 0x8080E0};
const pen_info baseline_pen{pen_style::solid, 5, 0x008000};

// Collapses runs of moves and lines, of texts and of same-coloured fills into counts.
std::vector<std::string> summary(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    std::string run_key;
    int run = 0;
    // Closes the open run. With no run open it adds nothing, so it may come before the first entry
    // or twice in a row.
    auto flush = [&] {
        if (run > 0)
            out.push_back(run_key + " x" + std::to_string(run));
        run = 0;
        run_key.clear();
    };
    for (const std::string& entry : log) {
        std::string key;
        // A move is passed over without ending the run, so move, line, move, line counts as "lines
        // x2". A fill's key takes the last six characters of its entry, the colour, so a change of
        // colour starts a new run.
        if (entry.rfind("line", 0) == 0)
            key = "lines";
        else if (entry.rfind("move", 0) == 0)
            continue;
        else if (entry.rfind("text_out", 0) == 0)
            key = "texts";
        else if (entry.rfind("fill", 0) == 0)
            key = "fills " + entry.substr(entry.size() - 6);
        // An entry of no counted kind, such as a pen, ends the run and is kept word for word,
        // which keeps the layers on either side of it apart.
        if (key.empty()) {
            flush();
            out.push_back(entry);
            continue;
        }
        if (key != run_key)
            flush();
        run_key = key;
        ++run;
    }
    flush();
    return out;
}

std::string pen_entry(const pen_info& pen) {
    return "pen " + recording_dc::describe(pen);
}

// Sets up a board of degree 8, so each mask has 9 bits and the product has 17 coefficients, for
// powers 0 to 16. The bits give 4 * 3 = 12 products and the targets 3 * 3 = 9, so the board starts
// unsolved.
class painter : public ::testing::Test {
  protected:
    painter() {
        game.degree = 8;
        game.yellow_bits = 0b100001011; // bits 0, 1, 3, 8
        game.cyan_bits = 0b000010101;   // bits 0, 2, 4
        game.target_coeffs = model::product_coeffs(0b100000011, 0b000011001, 8);
    }

    void paint(int width = 800, int height = 900) { session.paint(dc, width, height); }
    // Takes the targets from the bits as they are now. A test that changes the bits must do so
    // before this call, and game.solved turns true only with the next paint.
    void make_solved() {
        game.target_coeffs = model::product_coeffs(game.cyan_bits, game.yellow_bits, 8);
    }

    // The session's paint pass brings the Total row and the cell size up to date, then paints.
    kintrel::test::paint_pass session;
    // These references bind to members of session, which therefore has to be declared before them.
    model::puzzle& game = session.game;
    int& cell_size = session.cell_size;
    recording_dc dc;
};

TEST_F(painter, stores_the_cell_size_and_brings_the_total_up_to_date) {
    // A stale flag: the paint has to clear it, because the totals differ from the targets.
    game.solved = true;
    paint();
    EXPECT_EQ(cell_size, 38);
    EXPECT_EQ(game.total_coeffs, model::product_coeffs(game.cyan_bits, game.yellow_bits, 8));
    EXPECT_FALSE(game.solved);
    paint(400, 280);
    EXPECT_EQ(cell_size, 0);
}

TEST_F(painter, layers_come_in_drawing_order) {
    paint();
    // 18 grid lines are 9 of each direction, the 4 yellow and 3 cyan lines are the set bits, and
    // the 17 dotted columns are one for each power. The error pen is chosen once, ahead of the
    // whole loop of bars and numbers.
    std::vector<std::string> expected = {
        "fills 000000 x1", pen_entry(grid_pen), "lines x18", pen_entry(yellow_pen),
        "lines x4",        pen_entry(cyan_pen), "lines x3",  pen_entry(column_pen),
        "lines x17",       pen_entry(error_pen)};
    // Each column draws its bar and then its Total and Target numbers, so texts break the bars
    // into runs of one. The last run is 2 numbers and 5 labels, 7 in all.
    for (int k = 0; k < 17; ++k) {
        expected.push_back("lines x1");
        expected.push_back(k < 16 ? "texts x2" : "texts x7"); // the five labels follow column 16
    }
    // The blobs come as four rows of 9 in alternating colours, and the 12 white squares are the 4
    // * 3 pairs of set bits. The title comes last, on top of everything else.
    const std::vector<std::string> tail = {
        pen_entry(baseline_pen), "lines x1",        "fills 00ffff x9",  "fills ffff00 x9",
        "fills 00ffff x9",       "fills ffff00 x9", "fills ffffff x12", "texts x1"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(summary(dc.log), expected);
    EXPECT_EQ(dc.unready_lines, 0);
    EXPECT_EQ(dc.fills.front().where, (rect{0, 0, 800, 900}));
}

TEST_F(painter, grid_and_factor_lines) {
    paint();
    // The grid is compared with the geometry's own lines, while the factor lines below are given
    // in plain pixels. Yellow line t runs from (50 + 38t, 334 - 38t) to (354 + 38t, 638 - 38t);
    // for t = 5 that is (240, 144) to (544, 448).
    const board_geometry g{50, 30, 38, 8};
    std::vector<segment> grid;
    for (int t = 0; t <= 8; ++t)
        grid.push_back(g.yellow_line(t));
    for (int t = 0; t <= 8; ++t)
        grid.push_back(g.cyan_line(t));
    EXPECT_EQ(dc.lines_in(grid_pen), grid);
    // Yellow line t is bit 8 - t: bits 8, 3, 1, 0 are lines 0, 5, 7, 8.
    EXPECT_EQ(dc.lines_in(yellow_pen), (std::vector<segment>{{{50, 334}, {354, 638}},
                                                             {{240, 144}, {544, 448}},
                                                             {{316, 68}, {620, 372}},
                                                             {{354, 30}, {658, 334}}}));
    // Cyan bits 4, 2, 0 are lines 4, 6, 8.
    EXPECT_EQ(dc.lines_in(cyan_pen),
              (std::vector<segment>{
                  {{202, 486}, {506, 182}}, {{278, 562}, {582, 258}}, {{354, 638}, {658, 334}}}));
}

TEST_F(painter, dotted_columns_have_black_gaps) {
    paint();
    int k = 0;
    for (const auto& line : dc.lines) {
        if (line.pen != column_pen)
            continue;
        const int x = 50 + 38 * k;
        // The top follows the upper edge of the diamond: 334 at column 0, 30 at column 8 and 334
        // again at column 16. The foot is at 788 for every column.
        const int top = 30 + (k < 8 ? 8 - k : k - 8) * 38;
        EXPECT_EQ(line.where, (segment{{x, top}, {x, 788}})) << k;
        // The gaps of a dotted line take the background colour, so the colour in force when the
        // line is drawn matters as well as the pen.
        EXPECT_EQ(line.background, 0x000000u) << k;
        ++k;
    }
    EXPECT_EQ(k, 17);
}

TEST_F(painter, numbers_sit_on_black_cells_under_their_columns) {
    paint();
    // The first 34 texts are 17 pairs, Total before Target, from the highest power to the lowest.
    // Column k belongs to power 16 - k, and its numbers start 2 pixels left of the column's line.
    std::vector<drawn_text> numbers(dc.texts.begin(), dc.texts.begin() + 34);
    for (int k = 0; k <= 16; ++k) {
        const int p = 16 - k;
        const drawn_text& total = numbers[2 * k];
        const drawn_text& target = numbers[2 * k + 1];
        EXPECT_EQ(total.text, std::to_string(game.total_coeffs[p]));
        EXPECT_EQ((point{total.x, total.y}), (point{48 + 38 * k, 663}));
        EXPECT_EQ(target.text, std::to_string(game.target_coeffs[p]));
        EXPECT_EQ((point{target.x, target.y}), (point{48 + 38 * k, 793}));
        for (const drawn_text* t : {&total, &target}) {
            EXPECT_EQ(t->background, 0x000000u);
            EXPECT_EQ(t->text_color, 0xFFFFFFu);
            EXPECT_EQ(t->font_tenths, 0);
        }
    }
}

TEST_F(painter, labels_at_the_label_x) {
    paint();
    // Total and Target share the rows of their numbers, 663 and 793. The signs stand around the
    // baseline at 733: "+" at 708 and "-" at 738. The common x is 65 + 17 * 38 = 711.
    const std::vector<std::pair<std::string, int>> labels = {
        {"Total", 663}, {"+", 708}, {"Error", 723}, {"-", 738}, {"Target", 793}};
    // The labels are texts 34 to 38, right after the 34 numbers, so the loop needs at least 39.
    ASSERT_GE(dc.texts.size(), 39u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const drawn_text& t = dc.texts[34 + i];
        EXPECT_EQ(t.text, labels[i].first);
        EXPECT_EQ((point{t.x, t.y}), (point{711, labels[i].second}));
        EXPECT_EQ(t.font_tenths, 0);
        EXPECT_EQ(t.background, 0x000000u);
    }
}

TEST_F(painter, error_bars_and_baseline_while_unsolved) {
    paint();
    const std::vector<segment> bars = dc.lines_in(error_pen);
    ASSERT_EQ(bars.size(), 17u);
    // A bar is 5 pixels for each unit of difference and rises when the total is too high. Power 3
    // has total 2 and target 1, so its bar ends at 728; power 4 has 1 and 2, so it ends at 738.
    // Equal values still draw a bar of no length, which is why 17 are expected.
    for (int k = 0; k <= 16; ++k) {
        const int p = 16 - k;
        const int x = 50 + 38 * k;
        EXPECT_EQ(
            bars[k],
            (segment{{x, 733}, {x, 733 + 5 * (game.target_coeffs[p] - game.total_coeffs[p])}}));
    }
    EXPECT_EQ(dc.lines_in(baseline_pen), (std::vector<segment>{{{50, 733}, {658, 733}}}));
}

TEST_F(painter, white_squares_count_the_total_of_their_column) {
    paint();
    const std::vector<rect> squares = dc.fills_of(0xFFFFFF);
    ASSERT_EQ(squares.size(), 12u);
    std::vector<rect> expected;
    // Row r is yellow bit r and u is cyan bit 8 - u. The centre lies on column 8 + u - r, whose
    // power is r + (8 - u), the sum of the two bits. Yellow bit 3 and cyan bit 4 give r = 3, u = 4
    // and x = 392, which is column 9, power 7. The loops must nest this way round, as the squares
    // are compared in drawing order.
    for (int r = 0; r <= 8; ++r)
        for (int u = 0; u <= 8; ++u)
            if ((game.yellow_bits >> r & 1) && (game.cyan_bits >> (8 - u) & 1))
                expected.push_back({50 + 304 + (u - r) * 38 - 12, 30 + (r + u) * 38 - 12, 24, 24});
    EXPECT_EQ(squares, expected);
    for (int k = 0; k <= 16; ++k) {
        int on_column = 0;
        // A square is 24 wide, so x + 12 is its centre, and the comparison adds 1 for each square
        // on column k.
        for (const rect& s : squares)
            on_column += s.x + 12 == 50 + 38 * k;
        EXPECT_EQ(on_column, game.total_coeffs[16 - k]) << k;
    }
}

TEST_F(painter, blobs_fill_all_four_rows_whatever_the_bits) {
    game.yellow_bits = game.cyan_bits = 0;
    paint();
    const board_geometry g{50, 30, 38, 8};
    using kintrel::view::blob_row;
    // The fills are fetched by colour, so this checks the order of the two rows within a colour;
    // how the colours alternate is left to the test of the layers.
    std::vector<rect> yellow;
    std::vector<rect> cyan;
    for (blob_row row : {blob_row::upper_left_yellow, blob_row::lower_right_yellow})
        for (int t = 0; t <= 8; ++t)
            yellow.push_back(g.blob(row, t));
    for (blob_row row : {blob_row::upper_right_cyan, blob_row::lower_left_cyan})
        for (int t = 0; t <= 8; ++t)
            cyan.push_back(g.blob(row, t));
    EXPECT_EQ(dc.fills_of(0x00FFFF), yellow);
    EXPECT_EQ(dc.fills_of(0xFFFF00), cyan);
    EXPECT_EQ(yellow[0], (rect{30, 314, 10, 10}));
    EXPECT_EQ(cyan[0], (rect{364, 10, 10, 10}));
}

TEST_F(painter, empty_masks_draw_no_factor_line_and_no_square) {
    game.yellow_bits = game.cyan_bits = 0;
    paint();
    EXPECT_TRUE(dc.lines_in(yellow_pen).empty());
    EXPECT_TRUE(dc.lines_in(cyan_pen).empty());
    EXPECT_TRUE(dc.fills_of(0xFFFFFF).empty());
    EXPECT_EQ(dc.lines_in(grid_pen).size(), 18u);
    EXPECT_EQ(dc.lines_in(column_pen).size(), 17u);
    const std::vector<segment> bars = dc.lines_in(error_pen);
    ASSERT_EQ(bars.size(), 17u);
    // With no bit set every total is 0, so each bar hangs below the baseline by 5 pixels for each
    // unit of its target.
    for (int k = 0; k <= 16; ++k) {
        EXPECT_EQ(dc.texts[2 * k].text, "0");
        EXPECT_EQ(bars[k].to.y, 733 + 5 * game.target_coeffs[16 - k]);
    }
    ASSERT_NE(dc.find_text(expected_title), nullptr);
}

TEST_F(painter, title_on_black_in_the_20_point_font) {
    paint();
    const drawn_text& title = dc.texts.back();
    EXPECT_EQ(title.text, expected_title);
    // The title starts at the twelfth column, 50 + 12 * 38 = 506, and 4 pixels below the top of
    // the board. Its font is given in tenths of a point, 200 for 20 points.
    EXPECT_EQ((point{title.x, title.y}), (point{506, 34}));
    EXPECT_EQ(title.background, 0x000000u);
    EXPECT_EQ(title.text_color, 0xFFFFFFu);
    EXPECT_EQ(title.font_tenths, 200);
}

TEST_F(painter, solved_board_shows_the_banner_instead_of_bars_and_baseline) {
    make_solved();
    game.elapsed_seconds = 42;
    paint();
    EXPECT_TRUE(game.solved);
    EXPECT_TRUE(dc.lines_in(error_pen).empty());
    EXPECT_TRUE(dc.lines_in(baseline_pen).empty());
    // The banner spans the columns, 16 * 38 = 608 wide, and starts 60 pixels below the diamond's
    // foot at 638. Its texts start at 50 + 4 * 38 = 202.
    EXPECT_EQ(dc.fills_of(0x006000), (std::vector<rect>{{50, 698, 608, 60}}));

    const drawn_text* congratulations = dc.find_text("Congratulations ");
    ASSERT_NE(congratulations, nullptr);
    EXPECT_EQ((point{congratulations->x, congratulations->y}), (point{202, 703}));
    EXPECT_EQ(congratulations->font_tenths, 150);
    EXPECT_EQ(congratulations->background, 0x006000u);

    const drawn_text* seconds = dc.find_text("Solved in 42 seconds");
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ((point{seconds->x, seconds->y}), (point{202, 733}));
    EXPECT_EQ(seconds->font_tenths, 0);
    EXPECT_EQ(seconds->background, 0x006000u);
    EXPECT_EQ(seconds->text_color, 0xFFFFFFu);
    EXPECT_EQ(congratulations->text_color, 0xFFFFFFu);

    // The numbers and the labels stay; the banner comes after them and before the blobs.
    EXPECT_EQ(dc.texts.size(), 34u + 5u + 2u + 1u);
    const std::vector<std::string> s = summary(dc.log);
    // The error pen is still chosen on a solved board, but no bar comes between the texts, so the
    // 34 numbers and 5 labels form a single run of 39.
    const std::vector<std::string> banner = {pen_entry(error_pen), "texts x39", "fills 006000 x1",
                                             "texts x2", "fills 00ffff x9"};
    EXPECT_NE(std::search(s.begin(), s.end(), banner.begin(), banner.end()), s.end());
}

struct seconds_case {
    std::int32_t seconds;
    const char* text;
};

// The painter fixture already derives from Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base. The other parameterised
// fixtures here do the same.
class banner_seconds : public painter, public ::testing::WithParamInterface<seconds_case> {};

TEST_P(banner_seconds, shows_the_whole_number) {
    make_solved();
    game.elapsed_seconds = GetParam().seconds;
    paint();
    EXPECT_NE(dc.find_text(GetParam().text), nullptr);
}

// The counts run from 0 to the largest value the field can hold, with seven and eight digits
// between, so a number cut to a fixed width would show.
INSTANTIATE_TEST_SUITE_P(counts, banner_seconds,
                         ::testing::Values(seconds_case{0, "Solved in 0 seconds"},
                                           seconds_case{9999999, "Solved in 9999999 seconds"},
                                           seconds_case{12345678, "Solved in 12345678 seconds"},
                                           seconds_case{INT32_MAX, "Solved in 2147483647 seconds"}),
                         [](const auto& info) {
                             return "seconds_" + std::to_string(info.param.seconds);
                         });

// The cell is the size the paint should arrive at, and it may be zero or negative.
struct small_case {
    int width;
    int height;
    int cell;
};

class too_small_board : public painter, public ::testing::WithParamInterface<small_case> {};

TEST_P(too_small_board, draws_only_background_labels_baseline_and_title) {
    const small_case& c = GetParam();
    paint(c.width, c.height);
    ASSERT_EQ(cell_size, c.cell);
    // The foot of the diamond, from which the rows below are measured. With a cell of -18 it is 30
    // - 288 = -258, and the baseline then runs leftwards from 50 to -238.
    const int b = 30 + 2 * 8 * c.cell;
    // The background is the one fill, even for a window of 0 by 0, so neither blobs nor squares
    // are drawn.
    EXPECT_EQ(dc.fills, (decltype(dc.fills){{{0, 0, c.width, c.height}, 0x000000}}));
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].pen, baseline_pen);
    EXPECT_EQ(dc.lines[0].where, (segment{{50, b + 95}, {50 + 16 * c.cell, b + 95}}));
    std::vector<std::string> texts;
    for (const drawn_text& t : dc.texts) {
        texts.push_back(t.text);
        if (t.text != expected_title) {
            // The labels' x stays at 65 for a negative cell too, while the title follows the cell:
            // 50 + 12 * -3 = 14.
            EXPECT_EQ(t.x, 65) << t.text;
        }
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Total", "+", "Error", "-", "Target", expected_title}));
    EXPECT_EQ(dc.texts.back().x, 50 + 12 * c.cell);
}

// The banner has no width at these sizes: it is not filled (no fill of negative width reaches a
// back end), and its two texts still come out on green cells by the formulas.
TEST_P(too_small_board, solved_leaves_the_banner_out_but_draws_its_texts_by_the_formulas) {
    const small_case& c = GetParam();
    make_solved();
    paint(c.width, c.height);
    // The totals are worked out even when the board is too small to show them, so the solved state
    // does not depend on the window.
    ASSERT_TRUE(game.solved);
    const int b = 30 + 2 * 8 * c.cell;
    EXPECT_TRUE(dc.fills_of(0x006000).empty());
    for (const auto& f : dc.fills)
        EXPECT_TRUE(f.where.w >= 0 && f.where.h >= 0) << f.where.w << "x" << f.where.h;
    EXPECT_TRUE(dc.lines.empty());
    const drawn_text* congratulations = dc.find_text("Congratulations ");
    ASSERT_NE(congratulations, nullptr);
    // At 100 by 900 the cell is -3 and b is -18, so the first text lands at (38, 47) and the
    // second at (38, 77).
    EXPECT_EQ((point{congratulations->x, congratulations->y}), (point{50 + 4 * c.cell, b + 65}));
    EXPECT_EQ(congratulations->background, 0x006000u);
    const drawn_text* seconds = dc.find_text("Solved in 0 seconds");
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ((point{seconds->x, seconds->y}), (point{50 + 4 * c.cell, b + 95}));
    EXPECT_EQ(seconds->background, 0x006000u);
}

// The first two sizes are short of height, the third of width: a height of 900 is enough for a
// cell of 38 when the window is 800 wide.
INSTANTIATE_TEST_SUITE_P(sizes, too_small_board,
                         ::testing::Values(small_case{400, 280, 0}, small_case{0, 0, -18},
                                           small_case{100, 900, -3}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(painter, cell_sizes_1_and_2_fill_empty_squares) {
    // The board is 16 cells high, so 16 more pixels of height raise the cell from 1 to 2.
    for (const auto& [height, cell] : {std::pair{306, 1}, std::pair{322, 2}}) {
        // A fresh recorder for each size, or the second count would include the first paint's
        // squares.
        dc = recording_dc{};
        paint(400, height);
        ASSERT_EQ(cell_size, cell);
        const std::vector<rect> squares = dc.fills_of(0xFFFFFF);
        EXPECT_EQ(squares.size(), 12u);
        for (const rect& s : squares)
            EXPECT_TRUE(s.w == 0 && s.h == 0);
        EXPECT_EQ(dc.lines_in(column_pen).size(), 17u);
    }
}

// Removes a layer: its pen's entry and every call after it up to the next pen or fill.
std::vector<std::string> without_layer(std::vector<std::string> log, const pen_info& pen) {
    // The pen's entry must be in the log, since the search goes on from the entry after it. The
    // next pen or fill is kept; with none left, everything to the end goes.
    const auto first = std::find(log.begin(), log.end(), pen_entry(pen));
    const auto last = std::find_if(first + 1, log.end(), [](const std::string& e) {
        return e.rfind("pen ", 0) == 0 || e.rfind("fill ", 0) == 0;
    });
    log.erase(first, last);
    return log;
}

// Supplies the test names, which must differ from one another: two pens missing from the list
// would both be called "pen".
std::string pen_name(const pen_info& pen) {
    const std::pair<const pen_info*, const char*> names[] = {
        {&grid_pen, "grid"},     {&yellow_pen, "yellow"}, {&cyan_pen, "cyan"},
        {&column_pen, "column"}, {&error_pen, "error"},   {&baseline_pen, "baseline"}};
    for (const auto& [known, name] : names)
        if (*known == pen)
            return name;
    return "pen";
}

class failing_pen : public painter, public ::testing::WithParamInterface<pen_info> {};

// Compares a full paint with one where a single pen cannot be made, first unsolved and then
// solved. The failed pen must leave no entry of its own, and every other call must stay the same
// and in order.
TEST_P(failing_pen, skips_exactly_its_layer) {
    for (const bool solved : {false, true}) {
        if (solved)
            make_solved();
        recording_dc full;
        session.paint(full, 800, 900);
        recording_dc failing;
        failing.pen_fails = [](const pen_info& p) { return p == GetParam(); };
        session.paint(failing, 800, 900);
        // A solved board does not use the baseline pen. Its failure then changes nothing, and the
        // two logs must be equal as they stand.
        const bool layer_drawn =
            std::find(full.log.begin(), full.log.end(), pen_entry(GetParam())) != full.log.end();
        EXPECT_EQ(failing.log, layer_drawn ? without_layer(full.log, GetParam()) : full.log)
            << "solved " << solved;
    }
}

INSTANTIATE_TEST_SUITE_P(pens, failing_pen,
                         ::testing::Values(grid_pen, yellow_pen, cyan_pen, column_pen, error_pen,
                                           baseline_pen),
                         [](const auto& info) { return pen_name(info.param); });

TEST_F(painter, failing_error_pen_takes_numbers_and_labels_with_it) {
    dc.pen_fails = [](const pen_info& p) { return p == error_pen; };
    paint();
    // The 34 numbers and 5 labels belong to the error pen's layer and go with it, which leaves the
    // title.
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].text, expected_title);
}

TEST_F(painter, every_text_carries_its_font_and_colours) {
    // A solved board shows both special fonts and both backgrounds in one paint: 15 points for the
    // congratulations, 20 for the title, green cells for the banner's texts and black for the
    // others.
    make_solved();
    paint();
    for (const drawn_text& t : dc.texts) {
        const bool banner = t.text == "Congratulations " || t.text == "Solved in 0 seconds" ||
                            t.text.rfind("Solved in", 0) == 0;
        EXPECT_EQ(t.text_color, 0xFFFFFFu) << t.text;
        EXPECT_EQ(t.background, banner ? 0x006000u : 0x000000u) << t.text;
        const int tenths = t.text == "Congratulations " ? 150 : t.text == expected_title ? 200 : 0;
        EXPECT_EQ(t.font_tenths, tenths) << t.text;
    }
}

TEST(solved_in_text, whole_number_of_seconds) {
    EXPECT_EQ(kintrel::view::solved_in_text(42), "Solved in 42 seconds");
    EXPECT_EQ(kintrel::view::solved_in_text(12345678), "Solved in 12345678 seconds");
}

} // namespace
