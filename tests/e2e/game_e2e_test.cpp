// End-to-end tests: the real game window under Wine, driven with xdotool, read back as pixels,
// cursor shapes and registry values.
#include "desktop.hpp"
#include "view/board_geometry.hpp"

#include <gtest/gtest.h>

using namespace kintrel;
using namespace kintrel::e2e;

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t grid = x_rgb(0x406F40);
constexpr std::uint32_t yellow = x_rgb(0x00FFFF);
constexpr std::uint32_t cyan = x_rgb(0xFFFF00);
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t arrow_green = x_rgb(0x80FF80);
constexpr std::uint32_t banner_green = x_rgb(0x006000);
constexpr std::uint32_t level_text = x_rgb(0x64FFFF);

constexpr int id_exit = 1, id_new = 1000, id_reset = 1001, id_easy = 1005, id_medium = 1006,
              id_hard = 1007, id_notice = 1008, id_help = 102;

class game_e2e : public ::testing::Test {
  protected:
    void start_with(const std::string& type, const std::string& data) {
        store_level(type, data);
        game.start();
        // Give the board the keyboard focus with a press on an empty black corner.
        const rect c = game.client();
        game.click(c.w - 3, 3);
    }

    view::board_geometry geometry(int degree) {
        const rect c = game.client();
        if (c.w <= 0)
            ADD_FAILURE() << "no client area: " << game.probe_said();
        return {50, 30, view::cell_size_rule(c.w, c.h, degree, 50, 30), degree};
    }

    // A point on a factor line half a cell from its start: between the columns, off the crossings.
    static view::point on_yellow(const view::board_geometry& g, int t) {
        const view::point p = g.yellow_line(t).from;
        return {p.x + g.cell_size / 2, p.y + g.cell_size / 2};
    }
    static view::point on_cyan(const view::board_geometry& g, int t) {
        const view::point p = g.cyan_line(t).from;
        return {p.x + g.cell_size / 2, p.y - g.cell_size / 2};
    }

    int lit_lines(const view::board_geometry& g) {
        int lit = 0;
        for (int t = 0; t <= g.degree; ++t) {
            const view::point y = on_yellow(g, t), c = on_cyan(g, t);
            lit += game.pixel(y.x, y.y) == yellow;
            lit += game.pixel(c.x, c.y) == cyan;
        }
        return lit;
    }

    // Keys and clicks reach the game asynchronously: wait until the board shows the count.
    ::testing::AssertionResult lit_lines_become(const view::board_geometry& g, int expected) {
        int lit = -1;
        if (eventually([&] { return (lit = lit_lines(g)) == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << lit << " lit lines, not " << expected;
    }

    // Waits until the pixel has (or, with want false, no longer has) the colour.
    ::testing::AssertionResult pixel_is(int x, int y, std::uint32_t colour, bool want = true) {
        std::uint32_t seen = 0;
        if (eventually([&] { return ((seen = game.pixel(x, y)) == colour) == want; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                             << seen << (want ? ", not " : ", still ") << colour;
    }

    ::testing::AssertionResult checked_becomes(int id, bool want) {
        if (eventually([&] { return game.control(id).checked == want; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "button " << id << (want ? " unchecked" : " checked");
    }

    void click_blob(const view::board_geometry& g, view::blob_row row, int t) {
        const view::rect b = g.blob(row, t);
        game.click(b.x + 5, b.y + 5);
    }

    game_process game;
};

} // namespace

TEST_F(game_e2e, first_run_starts_at_easy_and_the_level_is_written_at_exit) {
    start_with("", "");
    const view::board_geometry g = geometry(8);
    ASSERT_GT(g.cell_size, 0);
    EXPECT_TRUE(game.control(id_easy).checked);
    EXPECT_FALSE(game.control(id_medium).checked);
    EXPECT_EQ(game.pixel(g.top_corner().x - 4, g.top_corner().y + 4), grid);
    EXPECT_EQ(game.pixel(g.left_corner().x + 4, g.left_corner().y - 4), grid);
    for (auto [row, colour] : {std::pair{view::blob_row::upper_left_yellow, yellow},
                               {view::blob_row::lower_right_yellow, yellow},
                               {view::blob_row::upper_right_cyan, cyan},
                               {view::blob_row::lower_left_cyan, cyan}}) {
        const view::rect b = g.blob(row, 0);
        EXPECT_EQ(game.pixel(b.x + 4, b.y + 4), colour);
    }
    EXPECT_EQ(lit_lines(g), 0);
    game.key("Escape");
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 0);
}

TEST_F(game_e2e, clicking_blobs_draws_lines_and_their_white_square) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    click_blob(g, view::blob_row::upper_left_yellow, 3);
    click_blob(g, view::blob_row::lower_left_cyan, 5); // the lower end toggles the same bit
    ASSERT_TRUE(lit_lines_become(g, 2));
    const view::point y = on_yellow(g, 3), c = on_cyan(g, 5);
    EXPECT_EQ(game.pixel(y.x, y.y), yellow);
    EXPECT_EQ(game.pixel(c.x, c.y), cyan);
    const view::point cross = g.crossing(3, 5);
    EXPECT_TRUE(pixel_is(cross.x + g.square_half() - 1, cross.y, white));

    click_blob(g, view::blob_row::lower_right_yellow, 3);
    ASSERT_TRUE(lit_lines_become(g, 1));
    EXPECT_EQ(game.pixel(y.x, y.y), grid);
    EXPECT_TRUE(pixel_is(cross.x + g.square_half() - 1, cross.y, white, false));
}

TEST_F(game_e2e, hovering_a_blob_shows_arrows_and_the_hand_and_moving_off_erases_them) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    click_blob(g, view::blob_row::upper_right_cyan, 8); // cyan bit 0
    ASSERT_TRUE(lit_lines_become(g, 1));
    const int t = 5; // yellow bit 3 -> the column of power 3
    const int column = g.column_x(t) + g.half_size();
    const int band = g.arrow_top() + 15;

    const view::rect b = g.blob(view::blob_row::upper_left_yellow, t);
    game.move(b.x + 4, b.y + 4);
    game.move(b.x + 5, b.y + 5);
    EXPECT_TRUE(pixel_is(column, band, arrow_green));
    EXPECT_TRUE(eventually([&] { return game.cursor_name() == "hand2"; }))
        << "cursor " << game.cursor_name();

    game.move(g.right_corner().x + 60, g.top_corner().y + 5);
    EXPECT_TRUE(pixel_is(column, band, black));
    EXPECT_NE(game.cursor_name(), "hand2");
}

TEST_F(game_e2e, letter_keys_give_hints_reset_and_new_puzzles_in_either_case) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    game.key("h");
    ASSERT_TRUE(lit_lines_become(g, 1));
    game.key("shift+h");
    ASSERT_TRUE(lit_lines_become(g, 2));
    // Ctrl and Alt letters are no commands. Input reaches the game in order, so once a click
    // after them on an unlit line shows, they have been handled: a hint would have lit a fourth
    // line, a New or a Reset would have left only the clicked one.
    int unlit = 0;
    while (unlit <= g.degree) {
        const view::point p = on_yellow(g, unlit);
        if (game.pixel(p.x, p.y) != yellow)
            break;
        ++unlit;
    }
    game.key("ctrl+h");
    game.key("ctrl+n");
    game.key("alt+r");
    click_blob(g, view::blob_row::upper_left_yellow, unlit);
    EXPECT_TRUE(lit_lines_become(g, 3)) << "Ctrl and Alt letters are no commands";

    game.key("r");
    ASSERT_TRUE(lit_lines_become(g, 0));
    game.key("h");
    ASSERT_TRUE(lit_lines_become(g, 1));
    game.key("shift+r");
    ASSERT_TRUE(lit_lines_become(g, 0));
    // New clears the factors whether or not the new target happens to equal the old one.
    game.key("h");
    ASSERT_TRUE(lit_lines_become(g, 1));
    game.key("n");
    EXPECT_TRUE(lit_lines_become(g, 0));
    game.key("h");
    ASSERT_TRUE(lit_lines_become(g, 1));
    game.key("shift+n");
    EXPECT_TRUE(lit_lines_become(g, 0));
}

TEST_F(game_e2e, hints_lead_to_the_success_banner) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    const view::rect banner = g.banner();
    // Each hint lights one more line until the factors equal the drawn primes: wait for each.
    const auto banner_shown = [&] {
        return game.pixel(banner.x + 2, banner.y + 2) == banner_green;
    };
    int lit = 0;
    while (!banner_shown()) {
        ASSERT_LT(lit, 2 * 9) << "hints went on past every bit of both factors";
        game.key("h");
        ++lit;
        ASSERT_TRUE(eventually([&] { return lit_lines(g) == lit || banner_shown(); }))
            << "hint " << lit << " shows neither its line nor the banner";
    }
    EXPECT_TRUE(pixel_is(banner.x + 2, banner.y + 2, banner_green));
    // The rightmost column stays visible through the band: the banner's right edge is exclusive.
    EXPECT_NE(game.pixel(banner.x + banner.w, banner.y + 30), banner_green);
}

TEST_F(game_e2e, level_buttons_redraw_the_board_and_the_choice_survives_a_restart) {
    start_with("REG_DWORD", "0");
    const control_info hard = game.control(id_hard);
    game.click(hard.box.x + 5, hard.box.cy());
    ASSERT_TRUE(checked_becomes(id_hard, true));
    const view::board_geometry g12 = geometry(12);
    EXPECT_TRUE(pixel_is(g12.top_corner().x - 4, g12.top_corner().y + 4, grid));
    const view::rect b = g12.blob(view::blob_row::upper_right_cyan, 12);
    EXPECT_TRUE(pixel_is(b.x + 4, b.y + 4, cyan));
    game.key("Escape");
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 2);

    game.start();
    EXPECT_TRUE(game.control(id_hard).checked);
    const control_info medium = game.control(id_medium);
    game.click(medium.box.x + 5, medium.box.cy());
    ASSERT_TRUE(checked_becomes(id_medium, true));
    const control_info exit = game.control(id_exit);
    game.click(exit.box.cx(), exit.box.cy());
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 1);
}

TEST_F(game_e2e, new_and_reset_buttons) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    game.key("h");
    game.key("h");
    ASSERT_TRUE(lit_lines_become(g, 2));
    const control_info reset = game.control(id_reset);
    game.click(reset.box.cx(), reset.box.cy());
    EXPECT_TRUE(lit_lines_become(g, 0));
    game.key("h");
    ASSERT_TRUE(lit_lines_become(g, 1));
    const control_info fresh = game.control(id_new);
    game.click(fresh.box.cx(), fresh.box.cy());
    EXPECT_TRUE(lit_lines_become(g, 0));
}

TEST_F(game_e2e, the_help_picture_opens_from_the_button_and_f1_and_keys_reach_the_game) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    game.click(105, 35);
    ASSERT_NE(game.find_window("Kintrel"), 0u);
    game.key("h");
    game.key("Escape");
    EXPECT_TRUE(game.window_gone("Kintrel"));
    // The picture covers the board, so the hint typed into it shows once it is closed.
    EXPECT_TRUE(lit_lines_become(g, 1)) << "the game behind the help picture takes the letter keys";

    game.click(game.client().w - 3, 3);
    game.key("F1");
    ASSERT_NE(game.find_window("Kintrel"), 0u);
    game.key("n");
    game.key("Return");
    EXPECT_TRUE(game.window_gone("Kintrel"));
    // N typed into the picture started a new puzzle behind it: the factors are clear again.
    EXPECT_TRUE(lit_lines_become(g, 0));
    EXPECT_TRUE(game.running());
}

TEST_F(game_e2e, f1_inside_the_help_picture_opens_no_second_copy) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    game.click(105, 35);
    ASSERT_NE(game.find_window("Kintrel"), 0u);
    game.key("F1");
    // One Escape closes one picture: a second copy opened by F1 would still be on screen.
    game.key("Escape");
    EXPECT_TRUE(game.window_gone("Kintrel"))
        << game.count_windows("Kintrel") << " help windows left after one Escape";
    game.key("h");
    EXPECT_TRUE(lit_lines_become(g, 1)) << "the letter keys reach the game again";
    EXPECT_EQ(game.count_windows("Kintrel"), 0);
}

TEST_F(game_e2e, level_controls_show_light_yellow_text_on_black) {
    start_with("REG_DWORD", "1");
    for (int id : {id_easy, id_medium, id_hard}) {
        const control_info c = game.control(id);
        int text = 0, background = 0, other = 0;
        for (int y = c.box.y + 1; y < c.box.y + c.box.h - 1; ++y)
            for (int x = c.box.x + 1; x < c.box.x + c.box.w - 1; ++x) {
                const std::uint32_t p = game.pixel(x, y);
                text += p == level_text;
                background += p == black;
                other += p != level_text && p != black;
            }
        EXPECT_GT(text, 10) << id;
        EXPECT_GT(background, text) << id;
    }
}

TEST_F(game_e2e, the_help_button_is_green_and_blue_while_held) {
    start_with("REG_DWORD", "0");
    auto dominant = [&](std::uint32_t p) {
        const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
        return gr > r + 40 && gr > b + 40 ? 'g' : b > r + 40 && b > gr + 40 ? 'b' : '?';
    };
    EXPECT_EQ(dominant(game.pixel(92, 35)), 'g');
    game.press(105, 35);
    EXPECT_TRUE(eventually([&] { return dominant(game.pixel(92, 35)) == 'b'; }));
    game.release(300, 5); // released off the button: no click
    EXPECT_TRUE(eventually([&] { return dominant(game.pixel(92, 35)) == 'g'; }));
    // A help picture would disable the game window: a click on a blob that lights its line shows
    // that none opened.
    const view::board_geometry g = geometry(8);
    click_blob(g, view::blob_row::upper_left_yellow, 0);
    EXPECT_TRUE(lit_lines_become(g, 1));
    EXPECT_EQ(game.count_windows("Kintrel"), 0) << "a release off the button is no click";
}

TEST_F(game_e2e, resizing_lays_out_the_buttons_hides_the_notice_and_leaves_the_help_button) {
    start_with("REG_DWORD", "0");
    EXPECT_TRUE(game.control(id_notice).visible);
    game.resize_client(800, 900);
    const rect c = game.client();
    ASSERT_EQ(c.w, 800);
    ASSERT_EQ(c.h, 900);
    EXPECT_FALSE(game.control(id_notice).visible);
    const control_info reset = game.control(id_reset), fresh = game.control(id_new),
                       exit = game.control(id_exit), help = game.control(id_help);
    const int cell = view::cell_size_rule(800, 900, 8, 50, 30);
    const view::button_row_layout row =
        view::layout_button_row(800, 8, cell, 30, {reset.box.w, fresh.box.w, exit.box.w});
    EXPECT_EQ(reset.box.x, row.x[0]);
    EXPECT_EQ(fresh.box.x, row.x[1]);
    EXPECT_EQ(exit.box.x, row.x[2]);
    EXPECT_EQ(reset.box.y, row.top);
    EXPECT_EQ(help.box.x, 80);
    EXPECT_EQ(help.box.y, 10);
    EXPECT_EQ(help.box.w, 50);
    const view::board_geometry g = geometry(8);
    EXPECT_EQ(g.cell_size, 38);
    EXPECT_EQ(game.pixel(354 - 4, 30 + 4), grid);

    game.resize_client(200, 150); // too small for the board: it must survive and stay black
    EXPECT_TRUE(game.running());
    game.click(100, 100);
    EXPECT_TRUE(game.running());
}
