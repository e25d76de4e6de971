// The chart of a level's latest solve times: a bar per solve, oldest on the left, scaled to the
// slowest, with the median across them. Drawn on the drawing interface, so that every front end
// shows the same pixels.
#pragma once

#include "gfx/draw_context.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kintrel::view {

namespace chart_palette {
inline constexpr gfx::color background = gfx::rgb(0, 0, 0);
inline constexpr gfx::color baseline = gfx::rgb(64, 111, 64);
inline constexpr gfx::color bar = gfx::rgb(0, 255, 255);
inline constexpr gfx::color median = gfx::rgb(255, 255, 0);
inline constexpr gfx::color text = gfx::rgb(255, 255, 255);
} // namespace chart_palette

// The bars have room for this many solves, so a bar keeps its width as solves come in.
inline constexpr int chart_slots = 20;
// Space around the plot; the band above it holds the scale's label.
inline constexpr int chart_margin = 4;
inline constexpr int chart_label_band = 18;
inline constexpr int chart_label_tenths = 80;
// The size every front end shows the chart at, in logical pixels: a slot of 14 per kept solve.
inline constexpr int chart_width = 2 * chart_margin + chart_slots * 14;
inline constexpr int chart_height = 140;

struct chart_layout {
    // Where the bars stand: the baseline runs just under it.
    gfx::rect plot{};
    // One per time, oldest first, each at least one pixel high.
    std::vector<gfx::rect> bars;
    // The median's row, when there are times.
    std::optional<int> median_y;
};

// The chart's shapes in the area for the times in seconds (the latest chart_slots of them) and
// their median in tenths of a second.
chart_layout lay_out_chart(gfx::rect area, std::span<const std::int32_t> seconds,
                           std::optional<std::int64_t> median_tenths);

// Fills the area and draws the chart in it; 'scale_label' (the slowest time, as the player reads
// it) stands in the top band, at the height the tallest bar reaches.
void paint_solve_chart(gfx::draw_context& dc, gfx::rect area, std::span<const std::int32_t> seconds,
                       std::optional<std::int64_t> median_tenths, std::string_view scale_label);

} // namespace kintrel::view
