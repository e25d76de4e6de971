// A drawing context that passes everything on except the texts it is told to leave out, and
// shows the texts it is given other words for in those words.
#pragma once

#include "gfx/draw_context.hpp"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace kintrel::art {

// Lets an excerpt show only the part of the board it is about, such as the board without the
// window's title, and in the language of the picture it goes into.
class text_filter : public gfx::draw_context {
  public:
    using replacement = std::pair<std::string_view, std::string_view>; // text, shown instead
    text_filter(gfx::draw_context& inner, std::vector<std::string_view> dropped,
                std::vector<replacement> replaced = {})
        : inner_(inner), dropped_(std::move(dropped)), replaced_(std::move(replaced)) {}

    void fill_rect(const gfx::rect& r, gfx::color fill) override { inner_.fill_rect(r, fill); }
    bool pen_ready(const gfx::pen& p) override { return inner_.pen_ready(p); }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override {
        inner_.polyline(points, p);
    }
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override {
        if (std::find(dropped_.begin(), dropped_.end(), text) != dropped_.end())
            return;
        const auto swap = std::find_if(replaced_.begin(), replaced_.end(),
                                       [text](const replacement& r) { return r.first == text; });
        inner_.text(at, swap == replaced_.end() ? text : swap->second, point_tenths, ink, cell);
    }

  private:
    gfx::draw_context& inner_;
    std::vector<std::string_view> dropped_;
    std::vector<replacement> replaced_;
};

} // namespace kintrel::art
