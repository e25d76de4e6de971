// The pixels of a line in a pen, computed once as whole-pixel rectangles that any back end fills.
#pragma once

#include "gfx/draw_context.hpp"

#include <span>
#include <vector>

namespace kintrel::gfx::raster {

// What a line covers: 'ink' in the pen's colour, then 'gaps' in the pen's gap colour (dotted
// one-pixel pens only). Rectangles may overlap within one list, never across the two.
struct coverage {
    std::vector<rect> ink;
    std::vector<rect> gaps;
    void clear() {
        ink.clear();
        gaps.clear();
    }
};

// Appends the pixels of a line from 'from' to 'to' in pen p:
// - width 1 (or less): the cosmetic line, one pixel per step of the longer axis, the last pixel
//   left out so that joined lines touch no pixel twice; a point draws nothing. Dotted, it runs
//   3 pixels in ink and 3 in gaps from its first pixel.
// - wider, dotted or not: a band of the pen's width whose sides are rounded to whole pixels, and
//   a round end (the pixels whose centres lie in the disc inscribed in the pen-wide square around
//   the point) at each point.
void add_line(point from, point to, const pen& p, coverage& out);

// Each segment between consecutive points as add_line draws it.
void add_polyline(std::span<const point> points, const pen& p, coverage& out);

// The opaque cell of a text at 'at' whose advance and font height the back end measured.
constexpr rect text_cell(point at, int advance, int height) {
    return {at.x, at.y, advance, height};
}

} // namespace kintrel::gfx::raster
