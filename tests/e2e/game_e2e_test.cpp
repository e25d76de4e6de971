// End-to-end tests: the real game window under Wine, driven with xdotool, read back as pixels,
// cursor shapes and registry values.
#include "desktop.hpp"
#include "view/board_geometry.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace kintrel;
using namespace kintrel::e2e;
using namespace std::chrono_literals;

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

    // The count of lit lines once it has settled at expected, or what it is after two seconds:
    // keys and clicks reach the game asynchronously.
    int lit_lines_become(const view::board_geometry& g, int expected) {
        int lit = lit_lines(g);
        for (int i = 0; i < 80 && lit != expected; ++i) {
            std::this_thread::sleep_for(25ms);
            lit = lit_lines(g);
        }
        return lit;
    }

    // A fingerprint of the Target row's pixels, to see a new puzzle arrive.
    std::uint64_t target_row_print(const view::board_geometry& g) {
        std::uint64_t print = 1469598103934665603ull;
        for (int k = 0; k <= 2 * g.degree; ++k)
            for (int dy = 2; dy < 14; dy += 2)
                for (int dx = 0; dx < 8; ++dx)
                    print = (print ^ game.pixel(g.column_x(k) - 2 + dx, g.target_row_y() + dy)) *
                            1099511628211ull;
        return print;
    }

    // The Target row's fingerprint once it differs from before, or as it is after two seconds.
    std::uint64_t target_row_print_other_than(const view::board_geometry& g, std::uint64_t before) {
        std::uint64_t print = target_row_print(g);
        for (int i = 0; i < 40 && print == before; ++i) {
            std::this_thread::sleep_for(50ms);
            print = target_row_print(g);
        }
        return print;
    }

    void click_blob(const view::board_geometry& g, view::blob_row row, int t) {
        const view::rect b = g.blob(row, t);
        game.click(b.x + 5, b.y + 5);
    }

    void wait_for_pixel(int x, int y, std::uint32_t colour) {
        for (int i = 0; i < 40 && game.pixel(x, y) != colour; ++i)
            std::this_thread::sleep_for(25ms);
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
    EXPECT_EQ(lit_lines_become(g, 0), 0);
    game.key("Escape");
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 0);
}

TEST_F(game_e2e, clicking_blobs_draws_lines_and_their_white_square) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    click_blob(g, view::blob_row::upper_left_yellow, 3);
    click_blob(g, view::blob_row::lower_left_cyan, 5); // the lower end toggles the same bit
    const view::point y = on_yellow(g, 3), c = on_cyan(g, 5);
    EXPECT_EQ(game.pixel(y.x, y.y), yellow);
    EXPECT_EQ(game.pixel(c.x, c.y), cyan);
    const view::point cross = g.crossing(3, 5);
    EXPECT_EQ(game.pixel(cross.x + g.square_half() - 1, cross.y), white);
    EXPECT_EQ(lit_lines_become(g, 2), 2);

    click_blob(g, view::blob_row::lower_right_yellow, 3);
    EXPECT_EQ(game.pixel(y.x, y.y), grid);
    EXPECT_NE(game.pixel(cross.x + g.square_half() - 1, cross.y), white);
    EXPECT_EQ(lit_lines_become(g, 1), 1);
}

TEST_F(game_e2e, hovering_a_blob_shows_arrows_and_the_hand_and_moving_off_erases_them) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    click_blob(g, view::blob_row::upper_right_cyan, 8); // cyan bit 0
    const int t = 5;                                    // yellow bit 3 -> the column of power 3
    const int column = g.column_x(t) + g.half_size();
    const int band = g.arrow_top() + 15;

    const view::rect b = g.blob(view::blob_row::upper_left_yellow, t);
    game.move(b.x + 4, b.y + 4);
    game.move(b.x + 5, b.y + 5);
    wait_for_pixel(column, band, arrow_green);
    EXPECT_EQ(game.pixel(column, band), arrow_green);
    EXPECT_EQ(game.cursor_name(), "hand2");

    game.move(g.right_corner().x + 60, g.top_corner().y + 5);
    wait_for_pixel(column, band, black);
    EXPECT_EQ(game.pixel(column, band), black);
    EXPECT_NE(game.cursor_name(), "hand2");
}

TEST_F(game_e2e, letter_keys_give_hints_reset_and_new_puzzles_in_either_case) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    game.key("h");
    EXPECT_EQ(lit_lines_become(g, 1), 1);
    game.key("shift+h");
    EXPECT_EQ(lit_lines_become(g, 2), 2);
    const std::uint64_t before_ctrl = target_row_print(g);
    game.key("ctrl+h");
    game.key("ctrl+n");
    game.key("alt+r");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(lit_lines(g), 2) << "Ctrl and Alt letters are no commands";
    EXPECT_EQ(target_row_print(g), before_ctrl);
    game.key("r");
    EXPECT_EQ(lit_lines_become(g, 0), 0);
    game.key("h");
    EXPECT_EQ(lit_lines_become(g, 1), 1);
    game.key("shift+r");
    EXPECT_EQ(lit_lines_become(g, 0), 0);

    // Two draws in a row may repeat a target now and then, never three in a row.
    const std::uint64_t first = target_row_print(g);
    game.key("n");
    const std::uint64_t second = target_row_print_other_than(g, first);
    game.key("shift+n");
    const std::uint64_t third = target_row_print_other_than(g, second);
    EXPECT_TRUE(first != second || second != third);
}

TEST_F(game_e2e, hints_lead_to_the_success_banner) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    const view::rect banner = g.banner();
    int presses = 0;
    while (game.pixel(banner.x + 2, banner.y + 2) != banner_green && presses < 20) {
        game.key("h");
        ++presses;
    }
    EXPECT_EQ(game.pixel(banner.x + 2, banner.y + 2), banner_green);
    // The rightmost column stays visible through the band: the banner's right edge is exclusive.
    EXPECT_NE(game.pixel(banner.x + banner.w, banner.y + 30), banner_green);
}

TEST_F(game_e2e, level_buttons_redraw_the_board_and_the_choice_survives_a_restart) {
    start_with("REG_DWORD", "0");
    const control_info hard = game.control(id_hard);
    game.click(hard.box.x + 5, hard.box.cy());
    EXPECT_TRUE(game.control(id_hard).checked);
    const view::board_geometry g12 = geometry(12);
    EXPECT_EQ(game.pixel(g12.top_corner().x - 4, g12.top_corner().y + 4), grid);
    const view::rect b = g12.blob(view::blob_row::upper_right_cyan, 12);
    EXPECT_EQ(game.pixel(b.x + 4, b.y + 4), cyan);
    game.key("Escape");
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 2);

    game.start();
    EXPECT_TRUE(game.control(id_hard).checked);
    const control_info medium = game.control(id_medium);
    game.click(medium.box.x + 5, medium.box.cy());
    const control_info exit = game.control(id_exit);
    game.click(exit.box.cx(), exit.box.cy());
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 1);
}

TEST_F(game_e2e, an_unknown_stored_level_plays_easy_with_no_button_checked) {
    start_with("REG_DWORD", "7");
    for (int id : {id_easy, id_medium, id_hard})
        EXPECT_FALSE(game.control(id).checked) << id;
    const view::board_geometry g = geometry(8);
    EXPECT_EQ(game.pixel(g.top_corner().x - 4, g.top_corner().y + 4), grid);
    game.key("Escape");
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), 7);

    game.start();
    const control_info exit = game.control(id_exit);
    game.click(exit.box.cx(), exit.box.cy());
    ASSERT_TRUE(game.wait_exit());
    EXPECT_EQ(stored_level(), -1);
}

TEST_F(game_e2e, new_and_reset_buttons) {
    start_with("REG_DWORD", "0");
    const view::board_geometry g = geometry(8);
    game.key("h");
    game.key("h");
    ASSERT_EQ(lit_lines_become(g, 2), 2);
    const control_info reset = game.control(id_reset);
    game.click(reset.box.cx(), reset.box.cy());
    EXPECT_EQ(lit_lines_become(g, 0), 0);
    game.key("h");
    EXPECT_EQ(lit_lines_become(g, 1), 1);
    const std::uint64_t before = target_row_print(g);
    const control_info fresh = game.control(id_new);
    game.click(fresh.box.cx(), fresh.box.cy());
    EXPECT_EQ(lit_lines_become(g, 0), 0);
    const std::uint64_t after_one = target_row_print_other_than(g, before);
    game.click(fresh.box.cx(), fresh.box.cy());
    EXPECT_TRUE(after_one != before || target_row_print_other_than(g, after_one) != after_one);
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
    EXPECT_EQ(lit_lines_become(g, 1), 1)
        << "the game behind the help picture takes the letter keys";

    game.click(game.client().w - 3, 3);
    const std::uint64_t before = target_row_print(g);
    game.key("F1");
    ASSERT_NE(game.find_window("Kintrel"), 0u);
    game.key("n");
    game.key("Return");
    EXPECT_TRUE(game.window_gone("Kintrel"));
    // N typed into the picture drew a new puzzle behind it (a repeat of the very same target is
    // possible but rare; a second N settles it).
    std::uint64_t after = target_row_print_other_than(g, before);
    if (after == before) {
        game.key("n");
        after = target_row_print_other_than(g, before);
    }
    EXPECT_NE(after, before);
    EXPECT_EQ(lit_lines_become(g, 0), 0);
    EXPECT_TRUE(game.running());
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
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(dominant(game.pixel(92, 35)), 'b');
    game.release(300, 5); // released off the button: no click
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(dominant(game.pixel(92, 35)), 'g');
    EXPECT_EQ(game.find_window("Kintrel", 300), 0u) << "a release off the button is no click";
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
        view::layout_button_row(800, 8, cell, 30, reset.box.w, fresh.box.w);
    EXPECT_EQ(reset.box.x, row.reset_x);
    EXPECT_EQ(fresh.box.x, row.new_x);
    EXPECT_EQ(exit.box.x, row.exit_x);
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
