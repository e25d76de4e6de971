// The solve-time chart's layout and paint pass.
#include "view/solve_chart.hpp"

#include <algorithm>

namespace kintrel::view {

namespace {

// value / full of 'span' pixels, rounded to the nearest, halves up.
int scaled(std::int64_t value, std::int64_t full, int span) {
    // Adding half the divisor before the truncating division does the rounding: 5 of 8 over 4
    // pixels is (40 + 8) / 16 = 3. 'full' must be above zero, so callers handle a slowest time of
    // 0 themselves.
    return static_cast<int>((2 * value * span + full) / (2 * full));
}

} // namespace

chart_layout lay_out_chart(gfx::rect area, std::span<const std::int32_t> seconds,
                           std::optional<std::int64_t> median_tenths) {
    chart_layout out;
    // The extra row taken off the height leaves the baseline, drawn at plot.y + plot.h, inside the
    // area and above the bottom margin.
    out.plot = {area.x + chart_margin, area.y + chart_label_band, area.w - 2 * chart_margin,
                area.h - chart_label_band - chart_margin - 1};
    if (out.plot.empty())
        return out;
    // Cut before the slowest time is sought, so a dropped solve no longer affects the scale.
    if (seconds.size() > static_cast<std::size_t>(chart_slots))
        seconds = seconds.last(static_cast<std::size_t>(chart_slots));
    const int slot = out.plot.w / chart_slots;
    // At the standard width a slot is 14 pixels: a gap of 3, a bar of 11, set 1 pixel in from the
    // slot's left.
    const int gap = std::max(1, slot / 4);
    const int bar_width = std::max(1, slot - gap);
    const int bottom = out.plot.y + out.plot.h;
    std::int64_t slowest = 0;
    for (std::int32_t s : seconds)
        slowest = std::max<std::int64_t>(slowest, s);
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const std::int64_t s = std::max<std::int32_t>(seconds[i], 0);
        const int height = slowest == 0 ? 1 : std::max(1, scaled(s, slowest, out.plot.h));
        out.bars.push_back({out.plot.x + static_cast<int>(i) * slot + (slot - bar_width) / 2,
                            bottom - height, bar_width, height});
    }
    if (median_tenths && !seconds.empty()) {
        // The median may cover solves that are not shown; the clamp keeps its line within the
        // plot. Scaled in tenths, it lands on the top row of a bar with the same time.
        const std::int64_t m = std::clamp<std::int64_t>(*median_tenths, 0, slowest * 10);
        out.median_y =
            bottom - (slowest == 0 ? 1 : std::max(1, scaled(m, slowest * 10, out.plot.h)));
    }
    return out;
}

void paint_solve_chart(gfx::draw_context& dc, gfx::rect area, std::span<const std::int32_t> seconds,
                       std::optional<std::int64_t> median_tenths, std::string_view scale_label) {
    dc.fill_rect(area, chart_palette::background);
    const chart_layout layout = lay_out_chart(area, seconds, median_tenths);
    if (layout.plot.empty())
        return;
    for (const gfx::rect& bar : layout.bars)
        dc.fill_rect(bar, chart_palette::bar);
    const int bottom = layout.plot.y + layout.plot.h;
    const int right = layout.plot.x + layout.plot.w;
    const gfx::pen baseline{gfx::pen_style::solid, 1, chart_palette::baseline};
    if (dc.pen_ready(baseline))
        dc.line({layout.plot.x, bottom}, {right, bottom}, baseline);
    const gfx::pen median{gfx::pen_style::solid, 1, chart_palette::median};
    // Drawn after the bars, so that they don't cover it.
    if (layout.median_y && dc.pen_ready(median))
        dc.line({layout.plot.x, *layout.median_y}, {right, *layout.median_y}, median);
    // Without bars there is no scale for the label to name.
    if (!scale_label.empty() && !layout.bars.empty())
        dc.text({area.x + chart_margin, area.y + 2}, scale_label, chart_label_tenths,
                chart_palette::text, chart_palette::background);
}

} // namespace kintrel::view
