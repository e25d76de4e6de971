// The drawing interface on the page's canvas 2D context, through the JavaScript bridge.
#pragma once

#include "gfx/draw_context.hpp"
#include "gfx/raster.hpp"

#include <map>
#include <vector>

namespace kintrel::web {

// Fills the portable shapes as whole-pixel rectangles and draws text. Rectangles of one colour
// in a row are sent to the canvas together; anything else (another colour, a line, a text)
// sends them first, so the order of the layers is the order of the calls. A line's pixels are
// thousands of one-row spans: the canvas keeps each line's shape as a path the first time it is
// drawn, and every later paint of the same geometry fills that path in one call. A line's pixels
// move with it by whole pixels, so the board's parallel lines of one length share one shape,
// filled where each lies.
class canvas_context : public gfx::draw_context {
  public:
    canvas_context() = default;
    ~canvas_context() override;
    canvas_context(const canvas_context&) = delete;
    canvas_context& operator=(const canvas_context&) = delete;

    void fill_rect(const gfx::rect& r, gfx::color fill) override;
    bool pen_ready(const gfx::pen&) override { return true; }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override;
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override;

    // Sends what is still collected; call it when a paint or a hover pass is done.
    void flush();

  private:
    void add(const gfx::rect& r, gfx::color fill);
    // The non-empty rectangles as a path the canvas keeps; its id, or -1 when there are none.
    int keep(const std::vector<gfx::rect>& rects);
    // Forgets every kept shape, here and in the canvas.
    void drop_kept();

    // A line's kept shapes: its ink and its gaps (-1: none).
    struct kept_line {
        int ink;
        int gaps;
    };
    // By the line's geometry: the pen's style and width, then every point's x and y from its
    // first point. Colours and place are not part of it: one shape, made at the origin, serves
    // every colour and every place the line is drawn in.
    std::map<std::vector<int>, kept_line> kept_;
    std::vector<int> key_;
    std::vector<gfx::point> at_origin_;
    std::vector<int> spans_;

    // x, y, w, h per rectangle, all in pending_colour_.
    std::vector<int> pending_;
    gfx::color pending_colour_ = 0;
    gfx::raster::coverage coverage_;
};

} // namespace kintrel::web
