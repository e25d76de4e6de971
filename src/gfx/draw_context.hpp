// The drawing-context interface that the board painter and the hover feedback draw on.
#pragma once

#include <cstdint>
#include <string_view>

namespace kintrel::gfx {

// A colour as the platform stores it: 0x00BBGGRR.
using color = std::uint32_t;

constexpr color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return color{r} | (color{g} << 8) | (color{b} << 16);
}

enum class pen_style { solid, dot };

// Shaped like a device context: the painter relies on its side effects (a fill leaves the
// background colour set, text cells are opaque in the current background colour).
class draw_context {
  public:
    virtual ~draw_context() = default;

    // Fills w x h pixels at (x, y) and leaves the background colour set to fill.
    virtual void fill_solid_rect(int x, int y, int w, int h, color fill) = 0;

    // Makes a pen and selects it. False when the pen cannot be made: nothing was selected
    // and the caller skips the layer that needed it.
    virtual bool push_pen(pen_style style, int width, color stroke) = 0;
    // Selects the pen that was current before the matching push_pen back and deletes it.
    virtual void pop_pen() = 0;

    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;

    virtual void set_text_color(color text) = 0;
    virtual void set_bk_color(color background) = 0;

    // Makes a font of the given size in tenths of a point (converted with the screen's
    // vertical resolution, default face) and selects it. False when it cannot be made:
    // nothing was selected and text comes out in the font that is current.
    virtual bool push_point_font(int tenths_of_point) = 0;
    // Selects the previous font back and deletes the one made by push_point_font.
    virtual void pop_font() = 0;

    // Opaque text with its top-left corner at (x, y), the cell filled with the background colour.
    virtual void text_out(int x, int y, std::string_view text) = 0;
};

// Selects a pen for one layer; the layer is skipped when the pen could not be made.
class scoped_pen {
  public:
    scoped_pen(draw_context& dc, pen_style style, int width, color stroke)
        : dc_(dc), ok_(dc.push_pen(style, width, stroke)) {}
    ~scoped_pen() {
        if (ok_)
            dc_.pop_pen();
    }
    scoped_pen(const scoped_pen&) = delete;
    scoped_pen& operator=(const scoped_pen&) = delete;
    explicit operator bool() const { return ok_; }

  private:
    draw_context& dc_;
    bool ok_;
};

// Selects a point-size font for one text; the text still comes out when the font failed.
class scoped_point_font {
  public:
    scoped_point_font(draw_context& dc, int tenths_of_point)
        : dc_(dc), ok_(dc.push_point_font(tenths_of_point)) {}
    ~scoped_point_font() {
        if (ok_)
            dc_.pop_font();
    }
    scoped_point_font(const scoped_point_font&) = delete;
    scoped_point_font& operator=(const scoped_point_font&) = delete;

  private:
    draw_context& dc_;
    bool ok_;
};

} // namespace kintrel::gfx
