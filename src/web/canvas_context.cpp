// The drawing-context interface on the page's canvas 2D context, through the JavaScript bridge.
#include "web/canvas_context.hpp"

#include <cstdint>
#include <cstdlib>

// The bridge, canvas_bridge.js: each call draws at once on the page's canvas.
extern "C" {
void kintrel_canvas_fill_rect(int x, int y, int w, int h, std::uint32_t color);
void kintrel_canvas_stroke(const int* segments, int count, int width, std::uint32_t color,
                           int dotted, std::uint32_t background);
void kintrel_canvas_fill_rects(const int* rects, int count, std::uint32_t color);
void kintrel_canvas_dotted_runs(const int* runs, int count, std::uint32_t color,
                                std::uint32_t background);
void kintrel_canvas_text(int x, int y, const char* text, int length, int font_pixels,
                         std::uint32_t color, std::uint32_t background);
}

namespace kintrel::web {

namespace {

void add_rect(std::vector<int>& rects, int x, int y, int w, int h) {
    rects.insert(rects.end(), {x, y, w, h});
}

// m pixels from (x, y) along the unit step (dx, dy), as one rectangle.
void add_run(std::vector<int>& rects, int x, int y, int dx, int dy, int m) {
    if (dx != 0)
        add_rect(rects, dx > 0 ? x : x - m + 1, y, m, 1);
    else
        add_rect(rects, x, dy > 0 ? y : y - m + 1, 1, m);
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

// The half-width of a round end's row dy pixels beyond the end, for a pen of odd width: the
// pixels whose centres lie within the end's disc.
int cap_half_width(int width, int dy) {
    const int r2 = width * width; // (2r)^2 with r = width / 2
    int half = 0;
    while (4 * ((half + 1) * (half + 1) + dy * dy) <= r2)
        ++half;
    return half;
}

} // namespace

int point_font_pixels(int tenths_of_point) {
    // GDI's -MulDiv(tenths, 96, 720): rounded half away from zero.
    return (tenths_of_point * 96 + 360) / 720;
}

void canvas_context::fill_solid_rect(int x, int y, int w, int h, gfx::color fill) {
    flush();
    kintrel_canvas_fill_rect(x, y, w, h, fill);
    background_ = fill;
}

bool canvas_context::push_pen(gfx::pen_style style, int width, gfx::color stroke) {
    flush();
    pens_.push_back({style, width < 1 ? 1 : width, stroke});
    return true;
}

void canvas_context::pop_pen() {
    flush();
    if (!pens_.empty())
        pens_.pop_back();
}

void canvas_context::move_to(int x, int y) {
    x_ = x;
    y_ = y;
}

void canvas_context::line_to(int x, int y) {
    if (mode_ == line_mode::whole_pixels) {
        rasterise(x_, y_, x, y, current_pen().width);
    } else {
        pending_.insert(pending_.end(), {x_, y_, x, y});
    }
    x_ = x;
    y_ = y;
}

void canvas_context::set_text_color(gfx::color text) {
    text_ = text;
}

void canvas_context::set_bk_color(gfx::color background) {
    // The gaps of a dotted pen take the background colour of the moment they were drawn.
    flush();
    background_ = background;
}

bool canvas_context::push_point_font(int tenths_of_point) {
    fonts_.push_back(point_font_pixels(tenths_of_point));
    return true;
}

void canvas_context::pop_font() {
    if (!fonts_.empty())
        fonts_.pop_back();
}

void canvas_context::text_out(int x, int y, std::string_view text) {
    flush();
    kintrel_canvas_text(x, y, text.data(), static_cast<int>(text.size()),
                        fonts_.empty() ? 0 : fonts_.back(), text_, background_);
}

void canvas_context::flush() {
    if (pending_.empty())
        return;
    const pen& p = current_pen();
    if (mode_ == line_mode::whole_pixels)
        kintrel_canvas_fill_rects(pending_.data(), static_cast<int>(pending_.size() / 4), p.stroke);
    else
        flush_browser(p);
    pending_.clear();
}

void canvas_context::flush_browser(const pen& p) {
    dotted_.clear();
    runs_.clear();
    strokes_.clear();
    // GDI draws a wide dotted pen solid.
    const bool dotted = p.style == gfx::pen_style::dot && p.width == 1;
    const int half = p.width / 2;
    for (std::size_t i = 0; i < pending_.size(); i += 4) {
        const int x0 = pending_[i];
        const int y0 = pending_[i + 1];
        const int x1 = pending_[i + 2];
        const int y1 = pending_[i + 3];
        const bool straight = x0 == x1 || y0 == y1;
        if (!straight || p.width % 2 == 0) {
            strokes_.insert(strokes_.end(), {x0, y0, x1, y1});
            continue;
        }
        const int dx = sign(x1 - x0);
        const int dy = sign(y1 - y0);
        const int length = std::abs(x1 - x0) + std::abs(y1 - y0);
        if (p.width == 1) {
            // The cosmetic pen leaves the last pixel out. A dotted one sets 3 pixels on, 3 off
            // from the first, its gaps in the background colour (opaque mode).
            if (length == 0)
                continue;
            if (dotted)
                dotted_.insert(dotted_.end(), {x0, y0, dx, dy, length});
            else
                add_run(runs_, x0, y0, dx, dy, length);
            continue;
        }
        // Odd width: the body, both ends included, then a round end beyond each end.
        const int left = (x0 < x1 ? x0 : x1);
        const int top = (y0 < y1 ? y0 : y1);
        const bool vertical = x0 == x1 && y0 != y1;
        if (vertical)
            add_rect(runs_, left - half, top, p.width, length + 1);
        else
            add_rect(runs_, left, top - half, length + 1, p.width);
        for (int beyond = 1; beyond <= half; ++beyond) {
            const int w = cap_half_width(p.width, beyond);
            if (vertical) {
                add_rect(runs_, left - w, top - beyond, 2 * w + 1, 1);
                add_rect(runs_, left - w, top + length + beyond, 2 * w + 1, 1);
            } else {
                add_rect(runs_, left - beyond, top - w, 1, 2 * w + 1);
                add_rect(runs_, left + length + beyond, top - w, 1, 2 * w + 1);
            }
        }
    }
    if (!dotted_.empty())
        kintrel_canvas_dotted_runs(dotted_.data(), static_cast<int>(dotted_.size() / 5), p.stroke,
                                   background_);
    if (!runs_.empty())
        kintrel_canvas_fill_rects(runs_.data(), static_cast<int>(runs_.size() / 4), p.stroke);
    if (!strokes_.empty())
        kintrel_canvas_stroke(strokes_.data(), static_cast<int>(strokes_.size() / 4), p.width,
                              p.stroke, dotted ? 1 : 0, background_);
}

// A square brush of the pen's width at every point of the line, both ends included. Straight
// runs become one rectangle each.
void canvas_context::rasterise(int x0, int y0, int x1, int y1, int width) {
    const int half = width / 2;
    if (x0 == x1 || y0 == y1) {
        const int left = (x0 < x1 ? x0 : x1) - half;
        const int top = (y0 < y1 ? y0 : y1) - half;
        pending_.insert(pending_.end(),
                        {left, top, std::abs(x1 - x0) + width, std::abs(y1 - y0) + width});
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int step_x = x0 < x1 ? 1 : -1;
    const int step_y = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int x = x0, y = y0;;) {
        pending_.insert(pending_.end(), {x - half, y - half, width, width});
        if (x == x1 && y == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

} // namespace kintrel::web
