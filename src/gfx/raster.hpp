// The pixels of a line in a pen, computed once as whole-pixel rectangles that any back end fills.
#pragma once

#include "gfx/draw_context.hpp"

#include <map>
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

// Lines' pixels kept by their geometry. A line moved by whole pixels covers the same pixels moved
// alike, so the board's parallel lines of one length share one shape, computed once and written
// where each lies.
class shape_cache {
  public:
    // The pixels of the polyline in pen p with its first point at the origin: add that point to
    // place them. Valid until the next call.
    const coverage& at_origin(std::span<const point> points, const pen& p);

  private:
    // The pen's style and width, then every point's x and y from the first point. Colours and
    // place are not part of it.
    std::map<std::vector<int>, coverage> kept_;
    std::vector<int> key_;
    std::vector<point> moved_;
};

// The opaque cell of a text at 'at' whose advance and font height the back end measured.
constexpr rect text_cell(point at, int advance, int height) {
    return {at.x, at.y, advance, height};
}

} // namespace kintrel::gfx::raster
