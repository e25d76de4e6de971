// The drawing interface on the page's canvas 2D context, through the JavaScript bridge.
#pragma once

#include "gfx/draw_context.hpp"
#include "gfx/pixel_mirror.hpp"
#include "gfx/raster.hpp"

#include <vector>

namespace kintrel::web {

// The shapes go into a mirror of the canvas's pixels, which sends them on as a few blocks; the
// canvas itself draws only the glyphs (gfx/pixel_mirror.hpp). The canvas is this context's
// alone: a block sent later would cover anything else drawn on it. A line's pixels are
// computed once for its geometry (gfx::raster::shape_cache).
class canvas_context : public gfx::draw_context {
  public:
    // Drawn on the canvas directly until keep_pixels().
    canvas_context() : mirror_(0) {}
    canvas_context(const canvas_context&) = delete;
    canvas_context& operator=(const canvas_context&) = delete;

    void fill_rect(const gfx::rect& r, gfx::color fill) override;
    bool pen_ready(const gfx::pen&) override { return true; }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override;
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override;

    // Sends what the canvas does not show yet; call it when a paint or a hover pass is done.
    void flush();
    // From now on the shapes go through the copy of the canvas's pixels (gfx::pixel_mirror::keep).
    void keep_pixels() { mirror_.keep(gfx::pixel_mirror::most_pixels_kept); }

  private:
    // The canvas's size and scale, read when a pass starts.
    gfx::pixel_mirror& mirror();

    // What the mirror sends, handed to the page's canvas.
    class bridge : public gfx::pixel_mirror::canvas {
      public:
        void put(std::span<const std::uint32_t> pixels, int width, int height,
                 const gfx::rect& area) override;
        void fill(std::span<const gfx::rect> boxes, gfx::color fill) override;
        void glyphs(const gfx::glyph_run& run) override;

      private:
        std::vector<int> boxes_;
    };

    bridge canvas_;
    gfx::pixel_mirror mirror_;
    bool in_pass_ = false;
    gfx::raster::shape_cache shapes_;
};

} // namespace kintrel::web
