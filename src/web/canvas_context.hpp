// The drawing-context interface on the page's canvas 2D context, through the JavaScript bridge.
#pragma once

#include "gfx/draw_context.hpp"

#include <vector>

namespace kintrel::web {

// How line_to's segments reach the canvas.
enum class line_mode {
    // Straight runs of odd width in whole pixels as GDI draws them (the last pixel left out at
    // width 1, round ends sampled at pixel centres wider); diagonals and even widths as the
    // browser strokes them, antialiased. The board is painted this way.
    browser,
    // Whole pixels only, the way GDI draws: an antialiased edge would survive the black figure
    // that is meant to cover it, so the hover arrows and their erasure are drawn this way.
    whole_pixels,
};

// Segments of one pen are collected and stroked together; anything that draws in another way
// (a fill, a text, another pen, another background colour) strokes them first, so the order of
// the layers is the order of the calls.
class canvas_context : public gfx::draw_context {
  public:
    explicit canvas_context(line_mode mode) : mode_(mode) {}
    ~canvas_context() override = default;
    canvas_context(const canvas_context&) = delete;
    canvas_context& operator=(const canvas_context&) = delete;

    void fill_solid_rect(int x, int y, int w, int h, gfx::color fill) override;
    bool push_pen(gfx::pen_style style, int width, gfx::color stroke) override;
    void pop_pen() override;
    void move_to(int x, int y) override;
    void line_to(int x, int y) override;
    void set_text_color(gfx::color text) override;
    void set_bk_color(gfx::color background) override;
    bool push_point_font(int tenths_of_point) override;
    void pop_font() override;
    void text_out(int x, int y, std::string_view text) override;

    // Strokes what is still collected; call it when a paint or a hover pass is done.
    void flush();

  private:
    struct pen {
        gfx::pen_style style;
        int width;
        gfx::color stroke;
    };
    // The stock pen a device context starts with.
    static constexpr pen default_pen{gfx::pen_style::solid, 1, 0x000000};

    const pen& current_pen() const { return pens_.empty() ? default_pen : pens_.back(); }
    void rasterise(int x0, int y0, int x1, int y1, int width);
    void flush_browser(const pen& p);

    line_mode mode_;
    std::vector<pen> pens_;
    // Pixel heights of the fonts made by push_point_font; empty: the stock system font.
    std::vector<int> fonts_;
    gfx::color text_ = 0x000000;
    gfx::color background_ = 0xFFFFFF;
    int x_ = 0;
    int y_ = 0;
    // x0, y0, x1, y1 per segment (browser), or x, y, w, h per pixel rectangle (whole_pixels).
    std::vector<int> pending_;
    // Scratch space of flush_browser: dotted runs (x, y, step x, step y, length), rectangles in
    // the pen colour, and the segments left to the browser's strokes.
    std::vector<int> dotted_;
    std::vector<int> runs_;
    std::vector<int> strokes_;
};

// A point size in tenths of a point, in CSS pixels (96 per inch), rounded as GDI rounds it.
int point_font_pixels(int tenths_of_point);

} // namespace kintrel::web
