// The solve-time chart: where its bars, baseline and median stand for given times, and the drawing
// calls of its paint pass in order.
#include "view/solve_chart.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kintrel::gfx::rect;
using kintrel::view::chart_layout;
using kintrel::view::lay_out_chart;
namespace chart_palette = kintrel::view::chart_palette;

// 244 wide: a plot of 236, slots of 11, bars of 9; 100 high: the baseline at row 95.
constexpr rect area{0, 0, 244, 100};

// The median comes in tenths of a second, the times in whole seconds. A median of 200 is 20 s, so
// its line lies on the top of the 20 s bar, at 95 - 39 = 56.
TEST(solve_chart, bars_stand_oldest_first_scaled_to_the_slowest) {
    const std::vector<std::int32_t> times{10, 20, 40};
    const chart_layout l = lay_out_chart(area, times, 200);
    EXPECT_EQ(l.plot, (rect{4, 18, 236, 77}));
    // 10/40 of 77 is 19.25, 20/40 is 38.5 (halves up), 40/40 the whole plot.
    const std::vector<rect> expected{{5, 76, 9, 19}, {16, 56, 9, 39}, {27, 18, 9, 77}};
    EXPECT_EQ(l.bars, expected);
    EXPECT_EQ(l.median_y, 56);
}

// Of 25 times the last 20 are shown, so the first bar is for 6 and the last for 25. The median of
// 6 to 25 is 15.5, passed as 155.
TEST(solve_chart, twenty_times_fill_every_slot_and_more_show_the_latest) {
    std::vector<std::int32_t> times;
    for (std::int32_t t = 1; t <= 25; ++t)
        times.push_back(t);
    const chart_layout l = lay_out_chart(area, times, 155);
    ASSERT_EQ(l.bars.size(), 20u);
    EXPECT_EQ(l.bars.front(), (rect{5, 95 - 18, 9, 18})); // 6 of 25: 18.48
    EXPECT_EQ(l.bars.back(), (rect{5 + 19 * 11, 18, 9, 77}));
}

// When all times are 0 there is no slowest time to scale by, yet each bar still stands one pixel
// high, at row 94 just above the baseline. The median gets the same row.
TEST(solve_chart, a_zero_time_keeps_a_one_pixel_bar) {
    const std::vector<std::int32_t> zeros{0, 0};
    const chart_layout all_zero = lay_out_chart(area, zeros, 0);
    EXPECT_EQ(all_zero.bars, (std::vector<rect>{{5, 94, 9, 1}, {16, 94, 9, 1}}));
    EXPECT_EQ(all_zero.median_y, 94);
    const std::vector<std::int32_t> one_zero{0, 100};
    EXPECT_EQ(lay_out_chart(area, one_zero, 500).bars.front(), (rect{5, 94, 9, 1}));
}

TEST(solve_chart, no_times_no_bars_and_no_median) {
    const chart_layout l = lay_out_chart(area, {}, std::nullopt);
    EXPECT_TRUE(l.bars.empty());
    EXPECT_FALSE(l.median_y);
}

// An area 20 pixels high has no room for a plot. The background is still painted, but the lines
// and the label are left out along with the bars.
TEST(solve_chart, an_area_too_small_holds_nothing) {
    const std::vector<std::int32_t> times{10};
    EXPECT_TRUE(lay_out_chart({0, 0, 200, 20}, times, 100).bars.empty());
    kintrel::testing::recording_dc dc;
    kintrel::view::paint_solve_chart(dc, {0, 0, 200, 20}, times, 100, "10 s");
    EXPECT_EQ(dc.log, (std::vector<std::string>{"fill 0 0 200 20 000000"}));
}

TEST(solve_chart, paints_background_bars_baseline_median_and_scale_in_order) {
    kintrel::testing::recording_dc dc;
    const std::vector<std::int32_t> times{10, 40};
    kintrel::view::paint_solve_chart(dc, {10, 20, 244, 100}, times, 250, "40 s");
    // The area's offset is added to everything, so the baseline is at 20 + 95 = 115. The median of
    // 25 s is 25/40 of 77, 48.125, so its line is at 115 - 48 = 67. It comes after the bars and
    // therefore crosses over them.
    const std::vector<std::string> expected{"fill 10 20 244 100 000000",
                                            "fill 15 96 9 19 ffff00",
                                            "fill 26 38 9 77 ffff00",
                                            "pen solid 1 406f40",
                                            "move 14 115",
                                            "line 250 115",
                                            "pen solid 1 00ffff",
                                            "move 14 67",
                                            "line 250 67",
                                            "text_out 14 22 40 s"};
    EXPECT_EQ(dc.log, expected);
    EXPECT_EQ(dc.texts.at(0).font_tenths, kintrel::view::chart_label_tenths);
    EXPECT_EQ(dc.texts.at(0).text_color, chart_palette::text);
    EXPECT_EQ(dc.texts.at(0).background, chart_palette::background);
}

TEST(solve_chart, leaves_out_a_line_whose_pen_cannot_be_made) {
    kintrel::testing::recording_dc dc;
    // The pens are told apart by colour, so this stops the median's pen and lets the baseline's
    // through. A median is passed in, so its missing line is due to the pen; the empty label draws
    // no text.
    dc.pen_fails = [](const kintrel::gfx::pen& p) { return p.colour == chart_palette::median; };
    const std::vector<std::int32_t> times{10, 40};
    kintrel::view::paint_solve_chart(dc, area, times, 250, "");
    EXPECT_EQ(dc.unready_lines, 0);
    EXPECT_EQ(dc.lines.size(), 1u);
    EXPECT_TRUE(dc.texts.empty());
}

} // namespace
