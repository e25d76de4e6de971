// The stateless drawing interface that the board painter and the hover feedback draw on.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kintrel::gfx {

// A colour as the platform stores it: 0x00BBGGRR.
using color = std::uint32_t;

constexpr color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return color{r} | (color{g} << 8) | (color{b} << 16);
}

struct point {
    int x;
    int y;
    friend bool operator==(const point&, const point&) = default;
};

// Half-open: covers x <= px < x + w and y <= py < y + h; empty when w or h is 0 or less.
struct rect {
    int x;
    int y;
    int w;
    int h;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const rect&, const rect&) = default;
};

enum class pen_style { solid, dot };

// How a line is drawn. A dotted pen one pixel wide runs 3 pixels in colour and 3 in gaps; a
// dotted pen wider than one pixel draws solid, and gaps then plays no part.
struct pen {
    pen_style style;
    int width;
    color colour;
    color gaps = 0;
    friend bool operator==(const pen&, const pen&) = default;
};

// Every call carries all it needs: nothing is left set from one call to the next. The shapes
// come from raster.hpp, so that every back end covers the same pixels.
class draw_context {
  public:
    virtual ~draw_context() = default;

    // Fills the rectangle; an empty one fills nothing.
    virtual void fill_rect(const rect& r, color fill) = 0;

    // Whether lines in this pen can be drawn. A back end that must make an object for the pen
    // (a GDI pen) makes it here and keeps it for the lines that follow; false when it cannot,
    // and the caller leaves out the layer that needed the pen.
    virtual bool pen_ready(const pen& p) = 0;

    // The segments between consecutive points, each drawn as a line of its own: a width-1 line
    // leaves out its last pixel and starts its dots afresh, a wider one has a round end at each
    // point.
    virtual void polyline(std::span<const point> points, const pen& p) = 0;

    void line(point from, point to, const pen& p) {
        const point both[] = {from, to};
        polyline(both, p);
    }

    // Opaque UTF-8 text with its top-left corner at 'at': its cell, as wide as the text's advance
    // and as high as the font, is filled with 'cell', the glyphs drawn in 'ink'. The size is in
    // tenths of a point at the screen's resolution (point_pixels); 0 is the platform's stock
    // font, and so is any size whose font the back end cannot make.
    virtual void text(point at, std::string_view text, int point_tenths, color ink, color cell) = 0;
};

// Pixels of a font of the given size in tenths of a point at dots_per_inch, rounded to the
// nearest pixel, halves up: the one rule every back end sizes its fonts by.
constexpr int point_pixels(int tenths_of_point, int dots_per_inch) {
    const long long scaled = static_cast<long long>(tenths_of_point) * dots_per_inch;
    return static_cast<int>((scaled + 360) / 720);
}

} // namespace kintrel::gfx
