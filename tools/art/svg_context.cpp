// SVG text for the parts of the paint pass that fall inside the icon's window.
#include "svg_context.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace kintrel::art {

namespace {

std::string hex(gfx::color c) {
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", static_cast<unsigned>(c & 0xFF),
                  static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
    return out;
}

// Half-pixel positions are written as such; everything else is a whole number.
std::string number(double v) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", v);
    return out;
}

} // namespace

bool svg_context::touches(int left, int top, int right, int bottom) const {
    return left < window_.x + window_.w && right > window_.x && top < window_.y + window_.h &&
           bottom > window_.y;
}

void svg_context::fill_rect(const gfx::rect& r, gfx::color fill) {
    if (r.empty() || !touches(r.x, r.y, r.x + r.w, r.y + r.h))
        return;
    body_ += "<rect x=\"" + number(r.x - window_.x) + "\" y=\"" + number(r.y - window_.y) +
             "\" width=\"" + number(r.w) + "\" height=\"" + number(r.h) + "\" fill=\"" + hex(fill) +
             "\"/>\n";
}

void svg_context::segment(gfx::point from, gfx::point to, const gfx::pen& p) {
    const int reach = std::max(1, p.width);
    if (!touches(std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                 std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach))
        return;
    // A one-pixel line runs through pixel centres and stops short of its last pixel, as the
    // bitmap's does; a wider one is centred on its points and has round ends.
    const bool thin = p.width <= 1;
    const double shift = thin ? 0.5 : 0.0;
    const auto line = [&](gfx::color colour, const std::string& extra) {
        body_ += "<line x1=\"" + number(from.x - window_.x + shift) + "\" y1=\"" +
                 number(from.y - window_.y + shift) + "\" x2=\"" +
                 number(to.x - window_.x + shift) + "\" y2=\"" + number(to.y - window_.y + shift) +
                 "\" stroke=\"" + hex(colour) + "\" stroke-width=\"" +
                 number(std::max(1, p.width)) + "\"" + extra + "/>\n";
    };
    if (!thin) {
        line(p.colour, " stroke-linecap=\"round\"");
    } else if (p.style == gfx::pen_style::dot) {
        // The gaps are drawn too: they cover whatever lay under the line before.
        line(p.gaps, "");
        line(p.colour, " stroke-dasharray=\"3 3\"");
    } else {
        line(p.colour, "");
    }
}

void svg_context::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i], p);
}

void svg_context::text(gfx::point at, std::string_view text, int, gfx::color, gfx::color) {
    if (touches(at.x, at.y, at.x + 1, at.y + 1))
        throw std::runtime_error("the icon's window holds the text \"" + std::string(text) +
                                 "\", which its SVG does not draw");
}

std::string svg_context::document() const {
    const std::string w = number(window_.w);
    const std::string h = number(window_.h);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"" + hex(background_) + "\"/>\n" + body_ + "</svg>\n";
}

} // namespace kintrel::art
