// A drawing context that writes what the game's paint pass draws inside a window of the board as
// SVG elements: the scalable icon comes from the same geometry as the bitmap ones.
#pragma once

#include "gfx/draw_context.hpp"

#include <string>

namespace kintrel::art {

// Fills become rectangles and lines stay lines, with the pen's width and round ends, so the
// picture scales without steps. Whatever lies wholly outside the window is left out; a text
// inside it is an error, since the icon is meant to hold none.
class svg_context : public gfx::draw_context {
  public:
    // background fills the whole window first: the window may reach past the board's client
    // area, where the bitmap icons are black too.
    svg_context(gfx::rect window, gfx::color background)
        : window_(window), background_(background) {}

    void fill_rect(const gfx::rect& r, gfx::color fill) override;
    bool pen_ready(const gfx::pen&) override { return true; }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override;
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override;

    // The whole document, window-sized, with the window's top-left corner at the origin.
    std::string document() const;

  private:
    bool touches(int left, int top, int right, int bottom) const;
    void segment(gfx::point from, gfx::point to, const gfx::pen& p);

    gfx::rect window_;
    gfx::color background_;
    std::string body_;
};

} // namespace kintrel::art
