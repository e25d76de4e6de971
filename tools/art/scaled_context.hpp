// A drawing context that draws the game's paint pass at a whole-number scale: a real larger
// drawing (wider pens, larger fonts), not a magnified one.
#pragma once

#include "framework/dc.hpp"
#include "gfx/draw_context.hpp"
#include "gfx/raster.hpp"

#include <map>

namespace kintrel::art {

// Coordinates, rectangles, pen widths and font sizes are multiplied by scale before they reach
// the memory DC. A one-pixel line has no wider pen of the same look (a wide dotted pen draws
// solid), so its pixels are worked out at the game's scale and each becomes a scale-sized block.
class scaled_context : public gfx::draw_context {
  public:
    scaled_context(framework::CDC& inner, int scale);
    ~scaled_context() override;
    scaled_context(const scaled_context&) = delete;
    scaled_context& operator=(const scaled_context&) = delete;

    void fill_rect(const gfx::rect& r, gfx::color fill) override;
    bool pen_ready(const gfx::pen& p) override;
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override;
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override;

  private:
    gfx::pen scaled(const gfx::pen& p) const;
    HFONT font_for(int point_tenths);

    framework::CDC& inner_;
    int scale_;
    gfx::raster::coverage coverage_;
    std::map<int, HFONT> fonts_;
};

} // namespace kintrel::art
