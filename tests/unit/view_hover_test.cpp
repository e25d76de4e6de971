// The hover figures' band: every figure the erase pass draws lies inside it, and it is no taller.
#include "view/hover_arrows.hpp"

#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

using kintrel::testing::recording_dc;
using kintrel::view::board_geometry;
using kintrel::view::rect;

struct band_case {
    board_geometry g;
    int client_width;
    rect band;
};

class arrow_band : public ::testing::TestWithParam<band_case> {};

TEST_P(arrow_band, holds_every_row_the_erase_figures_reach_and_no_other) {
    const band_case& c = GetParam();
    EXPECT_EQ(kintrel::view::arrow_band(c.g, c.client_width), c.band);

    kintrel::model::puzzle game([] { return std::optional<std::uint32_t>(7); });
    game.degree = c.g.degree;
    recording_dc dc;
    ASSERT_EQ(kintrel::view::paint_hover(dc, game, c.g, std::nullopt),
              kintrel::view::hover_result::erased);
    // A round end of a w-pixel pen covers w / 2 rows above its point and the rest below it.
    const int above = kintrel::view::arrow_pen_width / 2;
    const int below = kintrel::view::arrow_pen_width - above - 1;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const auto& line : dc.lines)
        for (const auto& p : {line.where.from, line.where.to}) {
            top = std::min(top, p.y - above);
            bottom = std::max(bottom, p.y + below);
        }
    EXPECT_EQ(top, c.band.y);
    EXPECT_EQ(bottom, c.band.y + c.band.h - 1);
}

INSTANTIATE_TEST_SUITE_P(boards, arrow_band,
                         ::testing::Values(band_case{{50, 30, 40, 8}, 800, {0, 719, 800, 32}},
                                           band_case{{50, 30, 38, 8}, 640, {0, 687, 640, 32}},
                                           band_case{{50, 30, 30, 12}, 1000, {0, 799, 1000, 32}}),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

} // namespace
