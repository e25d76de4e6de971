// The drawing interface as an SVG picture: the same rectangles every back end fills, written as
// markup, for a page that shows a drawing in its document rather than on a canvas.
#pragma once

#include "gfx/draw_context.hpp"
#include "gfx/raster.hpp"

#include <string>
#include <string_view>

namespace kintrel::gfx {

// Text as markup (SVG, HTML): the characters markup gives a meaning become references.
std::string markup_text(std::string_view text);

class svg_draw_context final : public draw_context {
  public:
    void fill_rect(const rect& r, color fill) override;
    bool pen_ready(const pen&) override { return true; }
    void polyline(std::span<const point> points, const pen& p) override;
    // The glyphs at the text's top-left corner in the CSS face and size of gfx/css_font.hpp (size
    // 0: the stock font). A picture has no measure of its text before it is shown, so the cell is
    // not filled: draw text only where its cell's colour already lies.
    void text(point at, std::string_view text, int point_tenths, color ink, color cell) override;

    // The picture, width by height pixels, shapes in the order they were drawn. Hidden from
    // screen readers: the page gives its words as text beside it.
    std::string picture(int width, int height) const;

  private:
    std::string shapes_;
    raster::coverage coverage_;
};

} // namespace kintrel::gfx
