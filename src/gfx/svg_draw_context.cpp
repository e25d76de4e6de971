// SVG markup for the drawing interface's calls.
#include "gfx/svg_draw_context.hpp"

#include "gfx/css_font.hpp"

#include <initializer_list>

namespace kintrel::gfx {

namespace {

// "#rrggbb". Written by hand: the formatted-print family would add about 9 KB to the page's
// module.
std::string colour_of(color c) {
    constexpr char digits[] = "0123456789abcdef";
    std::string out = "#";
    // The lowest byte of the colour is red, then green, then blue, so the channels are taken from
    // the low end up: 0x10A0FF gives ff, a0, 10 and the result "#ffa010".
    for (const unsigned channel : {c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu}) {
        out += digits[channel >> 4];
        out += digits[channel & 0xFu];
    }
    return out;
}

// An empty rectangle adds no markup at all, so callers pass rectangles on without checking them.
void add_rect(std::string& out, const rect& r, color fill) {
    if (r.empty())
        return;
    out.append("<rect x=\"")
        .append(std::to_string(r.x))
        .append("\" y=\"")
        .append(std::to_string(r.y))
        .append("\" width=\"")
        .append(std::to_string(r.w))
        .append("\" height=\"")
        .append(std::to_string(r.h))
        .append("\" fill=\"")
        .append(colour_of(fill))
        .append("\"/>");
}

} // namespace

// Goes through the input once and appends to a separate string, so the ampersand of a reference
// just written is never escaped again: "a<b" becomes "a&lt;b". Bytes of multi-byte UTF-8
// characters match no case and pass through unchanged.
std::string markup_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void svg_draw_context::fill_rect(const rect& r, color fill) {
    add_rect(shapes_, r, fill);
}

void svg_draw_context::polyline(std::span<const point> points, const pen& p) {
    // add_polyline appends, and coverage_ outlives the call; without this the previous line's
    // rectangles would be written again in this pen's colours.
    coverage_.clear();
    raster::add_polyline(points, p, coverage_);
    for (const rect& r : coverage_.ink)
        add_rect(shapes_, r, p.colour);
    for (const rect& r : coverage_.gaps)
        add_rect(shapes_, r, p.gaps);
}

void svg_draw_context::text(point at, std::string_view text, int point_tenths, color ink, color) {
    const int pixels = css::size_pixels(point_tenths);
    shapes_.append("<text x=\"")
        .append(std::to_string(at.x))
        .append("\" y=\"")
        .append(std::to_string(at.y))
        .append("\" dominant-baseline=\"text-before-edge\" font-family=\"")
        .append(css::face)
        .append("\" font-size=\"")
        .append(std::to_string(pixels > 0 ? pixels : css::stock_pixels));
    // The font-size value is still open here: whichever append comes next starts with the quote
    // that closes it, so the weight can be left out without breaking the markup.
    if (pixels == 0)
        shapes_.append("\" font-weight=\"").append(css::stock_weight);
    shapes_.append("\" fill=\"").append(colour_of(ink)).append("\">");
    shapes_ += markup_text(text);
    shapes_.append("</text>");
}

std::string svg_draw_context::picture(int width, int height) const {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    // The viewBox repeats the size, so one unit of the shapes' coordinates is one pixel of the
    // picture. shapes_ is only read, so later drawing adds to what an earlier call returned.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h +
           "\" shape-rendering=\"crispEdges\" aria-hidden=\"true\" focusable=\"false\">" + shapes_ +
           "</svg>";
}

} // namespace kintrel::gfx
