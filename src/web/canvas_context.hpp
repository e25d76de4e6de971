// The drawing interface on the page's canvas 2D context, through the JavaScript bridge.
#pragma once

#include "gfx/draw_context.hpp"
#include "gfx/raster.hpp"

#include <vector>

namespace kintrel::web {

// Fills the portable shapes as whole-pixel rectangles and draws text. Rectangles of one colour
// in a row are sent to the canvas together; anything else (another colour, a text) sends them
// first, so the order of the layers is the order of the calls.
class canvas_context : public gfx::draw_context {
  public:
    canvas_context() = default;
    ~canvas_context() override = default;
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

    // x, y, w, h per rectangle, all in pending_colour_.
    std::vector<int> pending_;
    gfx::color pending_colour_ = 0;
    gfx::raster::coverage coverage_;
};

} // namespace kintrel::web
