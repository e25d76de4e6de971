// The drawing interface on the page's canvas 2D context, through the JavaScript bridge.
#include "web/canvas_context.hpp"

#include <cstdint>

// The bridge, canvas_bridge.js: each call draws at once on the page's canvas.
extern "C" {
void kintrel_canvas_fill_rects(const int* rects, int count, std::uint32_t color);
// Writes the text's advance and its font's height, in pixels, to extent[0] and extent[1].
void kintrel_canvas_measure(const char* text, int length, int font_pixels, int* extent);
void kintrel_canvas_glyphs(int x, int y, const char* text, int length, int font_pixels,
                           std::uint32_t color);
}

namespace kintrel::web {

namespace {

// The page's canvas works in CSS pixels, 96 to the inch.
constexpr int css_dpi = 96;

} // namespace

void canvas_context::add(const gfx::rect& r, gfx::color fill) {
    if (r.empty())
        return;
    if (!pending_.empty() && fill != pending_colour_)
        flush();
    pending_colour_ = fill;
    pending_.insert(pending_.end(), {r.x, r.y, r.w, r.h});
}

void canvas_context::fill_rect(const gfx::rect& r, gfx::color fill) {
    add(r, fill);
}

void canvas_context::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    coverage_.clear();
    gfx::raster::add_polyline(points, p, coverage_);
    for (const gfx::rect& r : coverage_.ink)
        add(r, p.colour);
    for (const gfx::rect& r : coverage_.gaps)
        add(r, p.gaps);
}

void canvas_context::text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
                          gfx::color cell) {
    const int pixels = point_tenths > 0 ? gfx::point_pixels(point_tenths, css_dpi) : 0;
    const int length = static_cast<int>(text.size());
    int extent[2] = {0, 0};
    kintrel_canvas_measure(text.data(), length, pixels, extent);
    add(gfx::raster::text_cell(at, extent[0], extent[1]), cell);
    flush();
    kintrel_canvas_glyphs(at.x, at.y, text.data(), length, pixels, ink);
}

void canvas_context::flush() {
    if (pending_.empty())
        return;
    kintrel_canvas_fill_rects(pending_.data(), static_cast<int>(pending_.size() / 4),
                              pending_colour_);
    pending_.clear();
}

} // namespace kintrel::web
