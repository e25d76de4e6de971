// The drawing interface as SVG: every call becomes rectangles of the pixels the other back ends
// fill (the chart's bars and lines among them), and text is escaped and sized as on the page.
#include "gfx/svg_draw_context.hpp"
#include "view/solve_chart.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace {

using kintrel::gfx::color;
using kintrel::gfx::pen;
using kintrel::gfx::pen_style;
using kintrel::gfx::point;
using kintrel::gfx::rect;
using kintrel::gfx::rgb;
using kintrel::gfx::svg_draw_context;

// One rectangle as read back from the SVG text. The defaulted equality lets whole vectors be
// compared, so the tests check the painting order as well as the boxes and colours.
struct filled {
    rect box;
    std::string fill;
    friend bool operator==(const filled&, const filled&) = default;
};

// Reads the rectangles in document order. The pattern fixes the attribute order, the lower-case
// six-digit colour and the closing slash, so an element written in another way is passed over and
// shows up as a missing entry in the comparison.
std::vector<filled> rects_of(const std::string& svg) {
    static const std::regex rect_element(
        R"re(<rect x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9a-f]{6})"/>)re");
    std::vector<filled> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect_element);
         it != std::sregex_iterator(); ++it)
        out.push_back(
            {{std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])},
             (*it)[5]});
    return out;
}

TEST(svg_draw_context, the_chart_has_the_layouts_bars_and_the_lines_pixels) {
    const std::vector<std::int32_t> times{40, 52, 31};
    const rect area{0, 0, kintrel::view::chart_width, kintrel::view::chart_height};
    svg_draw_context dc;
    kintrel::view::paint_solve_chart(dc, area, times, 400, "52 s");
    const std::string svg = dc.picture(area.w, area.h);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"288\" "
                                "height=\"140\" viewBox=\"0 0 288 140\""))
        << svg;
    const std::vector<filled> rects = rects_of(svg);
    const kintrel::view::chart_layout layout = kintrel::view::lay_out_chart(area, times, 400);
    // Later elements cover earlier ones in SVG, so the order is part of the expectation:
    // background, bars, base line, median line.
    std::vector<filled> expected{{area, "#000000"}};
    for (const rect& bar : layout.bars)
        expected.push_back({bar, "#00ffff"});
    // Width-1 lines leave out their last pixel, as on every back end.
    const int bottom = layout.plot.y + layout.plot.h;
    // The base line lies on the first row below the plot, since plot.y + plot.h is one past its
    // last row.
    expected.push_back({{layout.plot.x, bottom, layout.plot.w, 1}, "#406f40"});
    // The dereference needs a layout that has a median, which the three times above provide.
    expected.push_back({{layout.plot.x, *layout.median_y, layout.plot.w, 1}, "#ffff00"});
    EXPECT_EQ(rects, expected) << svg;
    // The closing svg tag in the searched text pins the label as the last element, on top of the
    // bars and lines.
    EXPECT_NE(svg.find(">52 s</text></svg>"), std::string::npos) << svg;
}

TEST(svg_draw_context, dotted_lines_fill_their_gaps_and_text_is_escaped) {
    svg_draw_context dc;
    const point from{0, 0};
    const point to{9, 0};
    dc.line(from, to, pen{pen_style::dot, 1, rgb(255, 0, 0), rgb(0, 0, 255)});
    dc.text({3, 4}, "<b>&\"", 80, rgb(1, 2, 3), rgb(0, 0, 0));
    dc.text({0, 0}, "x", 0, rgb(1, 2, 3), rgb(0, 0, 0));
    const std::string svg = dc.picture(10, 10);
    // The line covers x 0 to 8. By threes that is ink at 0 to 2, gap at 3 to 5 and ink at 6 to 8,
    // and both ink pieces are written before the gap.
    const std::vector<filled> expected{
        {{0, 0, 3, 1}, "#ff0000"}, {{6, 0, 3, 1}, "#ff0000"}, {{3, 0, 3, 1}, "#0000ff"}};
    EXPECT_EQ(rects_of(svg), expected) << svg;
    // 8 points at 96 dpi are 11 pixels; the stock font is bold 13.
    EXPECT_NE(svg.find("font-size=\"11\" fill=\"#010203\">&lt;b&gt;&amp;&quot;</text>"),
              std::string::npos)
        << svg;
    // A size of 0 selects the stock font.
    EXPECT_NE(svg.find("font-size=\"13\" font-weight=\"bold\" fill=\"#010203\">x</text>"),
              std::string::npos)
        << svg;
}

} // namespace
