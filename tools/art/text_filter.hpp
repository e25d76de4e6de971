// A drawing context that passes everything on except the texts it is told to leave out.
#pragma once

#include "gfx/draw_context.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace kintrel::art {

// Lets an excerpt show only the part of the board it is about, such as the board without the
// window's title.
class text_filter : public gfx::draw_context {
  public:
    text_filter(gfx::draw_context& inner, std::vector<std::string_view> dropped)
        : inner_(inner), dropped_(std::move(dropped)) {}

    void fill_solid_rect(int x, int y, int w, int h, gfx::color fill) override {
        inner_.fill_solid_rect(x, y, w, h, fill);
    }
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
    void text_out(int x, int y, std::string_view text) override {
        if (std::find(dropped_.begin(), dropped_.end(), text) == dropped_.end())
            inner_.text_out(x, y, text);
    }

  private:
    gfx::draw_context& inner_;
    std::vector<std::string_view> dropped_;
};

} // namespace kintrel::art
