// The drawing interface on the page's canvas 2D context, through the JavaScript bridge.
#include "web/canvas_context.hpp"

#include <cstddef>
#include <cstdint>

// The bridge, canvas_bridge.js: each call draws at once on the page's canvas.
extern "C" {
void kintrel_canvas_fill_rects(const int* rects, int count, std::uint32_t color);
// Keeps the rectangles as one path and returns its id, never one given before.
int kintrel_canvas_make_path(const int* rects, int count);
// Fills the kept path moved by (dx, dy).
void kintrel_canvas_fill_path(int id, std::uint32_t color, int dx, int dy);
void kintrel_canvas_drop_path(int id);
// Writes the text's advance and its font's height, in pixels, to extent[0] and extent[1].
void kintrel_canvas_measure(const char* text, int length, int font_pixels, int* extent);
void kintrel_canvas_glyphs(int x, int y, const char* text, int length, int font_pixels,
                           std::uint32_t color);
}

namespace kintrel::web {

namespace {

// The page's canvas works in CSS pixels, 96 to the inch.
constexpr int css_dpi = 96;

// A board shows well under a thousand lines; when a change of size has left this many shapes
// kept, they all go and the lines now on show are kept afresh.
constexpr std::size_t most_kept_lines = 4096;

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

canvas_context::~canvas_context() {
    drop_kept();
}

void canvas_context::drop_kept() {
    for (const auto& [key, line] : kept_)
        for (const int id : {line.ink, line.gaps})
            if (id >= 0)
                kintrel_canvas_drop_path(id);
    kept_.clear();
}

int canvas_context::keep(const std::vector<gfx::rect>& rects) {
    spans_.clear();
    for (const gfx::rect& r : rects)
        if (!r.empty())
            spans_.insert(spans_.end(), {r.x, r.y, r.w, r.h});
    if (spans_.empty())
        return -1;
    return kintrel_canvas_make_path(spans_.data(), static_cast<int>(spans_.size() / 4));
}

void canvas_context::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    if (points.empty())
        return;
    const gfx::point origin = points.front();
    at_origin_.clear();
    key_.assign({static_cast<int>(p.style), p.width});
    for (const gfx::point& at : points) {
        at_origin_.push_back({at.x - origin.x, at.y - origin.y});
        key_.insert(key_.end(), {at_origin_.back().x, at_origin_.back().y});
    }
    auto line = kept_.find(key_);
    if (line == kept_.end()) {
        if (kept_.size() >= most_kept_lines)
            drop_kept();
        coverage_.clear();
        gfx::raster::add_polyline(at_origin_, p, coverage_);
        line = kept_.emplace(key_, kept_line{keep(coverage_.ink), keep(coverage_.gaps)}).first;
    }
    flush();
    if (line->second.ink >= 0)
        kintrel_canvas_fill_path(line->second.ink, p.colour, origin.x, origin.y);
    if (line->second.gaps >= 0)
        kintrel_canvas_fill_path(line->second.gaps, p.gaps, origin.x, origin.y);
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
