// The drawing interface on the page's canvas 2D context, through the JavaScript bridge.
#include "web/canvas_context.hpp"

#include "gfx/css_font.hpp"

#include <cstddef>
#include <cstdint>

// The bridge, canvas_bridge.js: each call acts at once on the page's canvas.
extern "C" {
// Writes the backing store's width and height to size[0..1], the context's scale to scale[0..1].
void kintrel_canvas_geometry(int* size, double* scale);
// Copies the area x, y, w, h of the pixels (width x height, RGBA) to the canvas.
void kintrel_canvas_put(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
                        int h);
// Fills the boxes, x, y, w, h each, in device pixels.
void kintrel_canvas_fill_boxes(const int* boxes, int count, std::uint32_t color);
// Writes the text's advance and its font's height, in pixels, to extent[0] and extent[1].
void kintrel_canvas_measure(const char* text, int length, int font_pixels, int* extent);
void kintrel_canvas_glyphs(int x, int y, const char* text, int length, int font_pixels,
                           std::uint32_t color);
}

namespace kintrel::web {

gfx::pixel_mirror& canvas_context::mirror() {
    if (!in_pass_) {
        int size[2] = {0, 0};
        double scale[2] = {1, 1};
        kintrel_canvas_geometry(size, scale);
        mirror_.begin(size[0], size[1], scale[0], scale[1]);
        in_pass_ = true;
    }
    return mirror_;
}

void canvas_context::fill_rect(const gfx::rect& r, gfx::color fill) {
    mirror().fill(std::span<const gfx::rect>(&r, 1), {0, 0}, fill, canvas_);
}

void canvas_context::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    if (points.empty())
        return;
    const gfx::raster::coverage& line = shapes_.at_origin(points, p);
    mirror().fill(line.ink, points.front(), p.colour, canvas_);
    mirror().fill(line.gaps, points.front(), p.gaps, canvas_);
}

void canvas_context::text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
                          gfx::color cell) {
    const int pixels = gfx::css::size_pixels(point_tenths);
    int extent[2] = {0, 0};
    kintrel_canvas_measure(text.data(), static_cast<int>(text.size()), pixels, extent);
    mirror().text(gfx::raster::text_cell(at, extent[0], extent[1]), cell,
                  {at, std::string(text), pixels, ink}, canvas_);
}

void canvas_context::flush() {
    if (!in_pass_)
        return;
    mirror_.end(canvas_);
    in_pass_ = false;
}

void canvas_context::bridge::put(std::span<const std::uint32_t> pixels, int width, int height,
                                 const gfx::rect& area) {
    kintrel_canvas_put(pixels.data(), width, height, area.x, area.y, area.w, area.h);
}

void canvas_context::bridge::fill(std::span<const gfx::rect> boxes, gfx::color fill) {
    boxes_.clear();
    for (const gfx::rect& b : boxes)
        boxes_.insert(boxes_.end(), {b.x, b.y, b.w, b.h});
    kintrel_canvas_fill_boxes(boxes_.data(), static_cast<int>(boxes.size()), fill);
}

void canvas_context::bridge::glyphs(const gfx::glyph_run& run) {
    kintrel_canvas_glyphs(run.at.x, run.at.y, run.text.data(), static_cast<int>(run.text.size()),
                          run.font_pixels, run.ink);
}

} // namespace kintrel::web
