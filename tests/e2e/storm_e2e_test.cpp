// End-to-end: a fixed-seed storm of real input on the game window, then checks that the
// process lives, the window answers and the board still paints.
#include "desktop.hpp"
#include "view/board_geometry.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

using namespace kintrel;
using namespace kintrel::e2e;
using namespace std::chrono_literals;

namespace {

constexpr unsigned storm_seed = 7031;
constexpr int storm_events = 300;
constexpr int id_exit = 1, id_new = 1000, id_reset = 1001, id_easy = 1005, id_help = 102;
constexpr std::uint32_t grid = x_rgb(0x406F40);
constexpr std::uint32_t yellow = x_rgb(0x00FFFF);
constexpr std::uint32_t cyan = x_rgb(0xFFFF00);

bool inside(const rect& r, int x, int y, int margin) {
    return x >= r.x - margin && x < r.x + r.w + margin && y >= r.y - margin &&
           y < r.y + r.h + margin;
}

class storm_e2e : public ::testing::Test {
  protected:
    // Exit would end the run, so the storm keeps its clicks off it. The "?" button opens the help
    // picture only from its own event, which waits for the picture to show before going on.
    void refresh_layout() {
        client = game.client();
        exit_box = game.control(id_exit).box;
        help_box = game.control(id_help).box;
    }

    void close_help_if_open() {
        if (game.find_window("Kintrel", 0) == 0)
            return;
        game.key("Escape");
        ASSERT_TRUE(game.window_gone("Kintrel")) << "the help picture closes with Escape";
        ++helps_closed;
    }

    void click_anywhere(std::mt19937& random) {
        int x = 0, y = 0;
        do {
            x = static_cast<int>(random() % static_cast<unsigned>(client.w + 200)) - 100;
            y = static_cast<int>(random() % static_cast<unsigned>(client.h + 200)) - 100;
        } while (inside(exit_box, x, y, 4) || inside(help_box, x, y, 4));
        game.click(x, y);
    }

    void one_event(std::mt19937& random) {
        const unsigned kind = random() % 100;
        if (kind < 30) {
            click_anywhere(random);
        } else if (kind < 50) {
            game.move(static_cast<int>(random() % static_cast<unsigned>(client.w + 200)) - 100,
                      static_cast<int>(random() % static_cast<unsigned>(client.h + 200)) - 100);
        } else if (kind < 75) {
            // Letters only: Enter, Space and Escape would press Exit or cancel the game.
            std::string key(1, static_cast<char>('a' + random() % 26));
            game.key(random() % 3 == 0 ? "shift+" + key : key);
        } else if (kind < 80) {
            static constexpr int sizes[][2] = {{1, 1},     {40, 30},    {200, 150},  {640, 480},
                                               {800, 900}, {1200, 700}, {1880, 1120}};
            const auto& s = sizes[random() % std::size(sizes)];
            game.resize_client(s[0], s[1]);
            refresh_layout();
        } else if (kind < 88) {
            const control_info level = game.control(id_easy + static_cast<int>(random() % 3));
            game.click(level.box.x + 5, level.box.cy());
        } else if (kind < 96) {
            const control_info button = game.control(random() % 2 ? id_new : id_reset);
            if (!inside(exit_box, button.box.cx(), button.box.cy(), 4))
                game.click(button.box.cx(), button.box.cy());
        } else if (client.w > 130 && client.h > 60) { // else the "?" button lies off the client
            // Two clicks on the owner-drawn "?" within the double-click time make a double
            // click, which is no click: let the previous one expire.
            std::this_thread::sleep_for(600ms);
            game.click(105, 35);
            ASSERT_NE(game.find_window("Kintrel"), 0u)
                << "the help picture opens; client " << client.x << "," << client.y << " "
                << client.w << "x" << client.h;
            ++helps_opened;
        }
        // A random click may land on the "?" button too.
        close_help_if_open();
    }

    game_process game;
    rect client;
    rect exit_box;
    rect help_box;
    int helps_opened = 0;
    int helps_closed = 0;
};

TEST_F(storm_e2e, a_storm_of_real_input_leaves_a_live_window_that_repaints) {
    store_level("REG_DWORD", "0");
    game.start();
    refresh_layout();
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 random(storm_seed);
    for (int i = 0; i < storm_events; ++i) {
        ASSERT_NO_FATAL_FAILURE(one_event(random)) << "event " << i;
        ASSERT_TRUE(game.running()) << "the game ended at event " << i;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("storm: %d events in %.1f s, help opened %d, closed %d\n", storm_events, seconds,
                helps_opened, helps_closed);

    // The probe still finds the window and its controls, and the board paints at a known size.
    game.resize_client(800, 900);
    const rect c = game.client();
    ASSERT_EQ(c.w, 800);
    ASSERT_EQ(c.h, 900);
    int degree = 8;
    for (int i = 1; i < 3; ++i)
        if (game.control(id_easy + i).checked)
            degree = 8 + 2 * i;
    game.click(c.w - 3, 3);
    game.key("r");
    const view::board_geometry g{50, 30, view::cell_size_rule(800, 900, degree, 50, 30), degree};
    const view::rect y = g.blob(view::blob_row::upper_left_yellow, 0);
    const view::rect b = g.blob(view::blob_row::lower_left_cyan, degree);
    EXPECT_TRUE(eventually([&] {
        return game.pixel(g.top_corner().x - 4, g.top_corner().y + 4) == grid &&
               game.pixel(y.x + 4, y.y + 4) == yellow && game.pixel(b.x + 4, b.y + 4) == cyan;
    })) << "the board at 800 x 900 shows its grid and blobs";
    game.key("Escape");
    EXPECT_TRUE(game.wait_exit()) << "Escape still ends the game";
}

} // namespace
