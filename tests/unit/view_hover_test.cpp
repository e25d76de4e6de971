// The hover figures' band: every pixel the erase pass draws lies inside it, and it is no taller.
#include "view/hover_arrows.hpp"

#include "gfx/raster.hpp"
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
    // The rows the figures' pixels reach, as every back end fills them.
    kintrel::gfx::raster::coverage pixels;
    for (const auto& line : dc.lines)
        kintrel::gfx::raster::add_line({line.where.from.x, line.where.from.y},
                                       {line.where.to.x, line.where.to.y}, line.pen, pixels);
    ASSERT_FALSE(pixels.ink.empty());
    EXPECT_TRUE(pixels.gaps.empty());
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const auto& r : pixels.ink) {
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + r.h - 1);
        EXPECT_GE(r.x, c.band.x);
        EXPECT_LE(r.x + r.w, c.band.x + c.band.w);
    }
    EXPECT_EQ(top, c.band.y);
    EXPECT_EQ(bottom, c.band.y + c.band.h - 1);
}

INSTANTIATE_TEST_SUITE_P(boards, arrow_band,
                         ::testing::Values(band_case{{50, 30, 40, 8}, 800, {0, 719, 800, 32}},
                                           band_case{{50, 30, 38, 8}, 800, {0, 687, 800, 32}},
                                           band_case{{50, 30, 30, 12}, 1000, {0, 799, 1000, 32}}),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

} // namespace
