// The drawing-context interface over a plain GDI device context, for painting board excerpts
// offscreen.
#pragma once

#include "gfx/draw_context.hpp"

#include <windows.h>

#include <string_view>
#include <vector>

namespace kintrel::art {

// Carries out the drawing interface's calls on one device context, keeping separate stacks for the
// pens and the fonts pushed onto it. A second implementation of the same interface wraps another
// context and forwards calls to it, holding back chosen texts. Code that draws through the
// interface can be given either, and a filter can wrap the GDI context or another filter.
class gdi_context : public gfx::draw_context {
  public:
    explicit gdi_context(HDC dc) : dc_(dc) {}
    ~gdi_context() override;
    // A copy would hold the same GDI handles in its stacks, leaving two objects answerable for one
    // set of pens and fonts.
    gdi_context(const gdi_context&) = delete;
    gdi_context& operator=(const gdi_context&) = delete;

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

  private:
    // GDI objects must not be deleted while selected into a context, so the displaced object is
    // kept to be selected back first.
    struct selection {
        HGDIOBJ made;
        HGDIOBJ previous;
    };
    static void release(HDC dc, std::vector<selection>& stack);

    HDC dc_;
    std::vector<selection> pens_;
    std::vector<selection> fonts_;
};

// Passes everything on except the texts it is told to leave out, so that an excerpt shows only
// the part of the board it is about.
class text_filter : public gfx::draw_context {
  public:
    // Only a reference and views are stored: the inner context and the characters behind the
    // dropped texts must outlive the filter.
    text_filter(gfx::draw_context& inner, std::vector<std::string_view> dropped)
        : inner_(inner), dropped_(std::move(dropped)) {}

    void fill_solid_rect(int x, int y, int w, int h, gfx::color fill) override {
        inner_.fill_solid_rect(x, y, w, h, fill);
    }
    // Pushes and pops go through even around a dropped text, so the inner context sees the
    // caller's nesting unchanged.
    bool push_pen(gfx::pen_style style, int width, gfx::color stroke) override {
        return inner_.push_pen(style, width, stroke);
    }
    void pop_pen() override { inner_.pop_pen(); }
    void move_to(int x, int y) override { inner_.move_to(x, y); }
    void line_to(int x, int y) override { inner_.line_to(x, y); }
    void set_text_color(gfx::color text) override { inner_.set_text_color(text); }
    void set_bk_color(gfx::color background) override { inner_.set_bk_color(background); }
    bool push_point_font(int tenths_of_point) override {
        return inner_.push_point_font(tenths_of_point);
    }
    void pop_font() override { inner_.pop_font(); }
    void text_out(int x, int y, std::string_view text) override;

  private:
    gfx::draw_context& inner_;
    std::vector<std::string_view> dropped_;
};

} // namespace kintrel::art
