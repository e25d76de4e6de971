// A drawing context that records every call, with the pen, font and background colour in force.
#pragma once

#include "gfx/draw_context.hpp"
#include "view/board_geometry.hpp"

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kintrel::view {
inline void PrintTo(const point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const segment& s, std::ostream* os) {
    PrintTo(s.from, os);
    *os << "-";
    PrintTo(s.to, os);
}
inline void PrintTo(const rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ") " << r.w << "x" << r.h;
}
} // namespace kintrel::view

namespace kintrel::testing {

// Colours as the platform writes them, 0xBBGGRR.
inline std::string hex(gfx::color c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06x", static_cast<unsigned>(c));
    return buffer;
}

struct pen_info {
    gfx::pen_style style;
    int width;
    gfx::color stroke;
    friend bool operator==(const pen_info&, const pen_info&) = default;
};

struct drawn_line {
    view::segment where;
    pen_info pen;
    gfx::color background; // fills the gaps of a dotted pen
};

struct drawn_text {
    int x;
    int y;
    std::string text;
    gfx::color text_color;
    gfx::color background;
    int font_tenths; // 0: the context's default font
};

struct drawn_fill {
    view::rect where;
    gfx::color fill;
    friend bool operator==(const drawn_fill&, const drawn_fill&) = default;
};

class recording_dc : public gfx::draw_context {
  public:
    // Pens and fonts for which these answer true cannot be made.
    std::function<bool(const pen_info&)> pen_fails = [](const pen_info&) { return false; };
    bool fonts_fail = false;

    // Every call as one line of text, in order; failed pushes are not logged.
    std::vector<std::string> log;
    std::vector<drawn_line> lines;
    std::vector<drawn_text> texts;
    std::vector<drawn_fill> fills;

    // A fresh device context starts with white text cells.
    gfx::color background = 0xFFFFFF;
    gfx::color text_color = 0x000000;
    std::vector<pen_info> pens;
    std::vector<int> fonts;

    void fill_solid_rect(int x, int y, int w, int h, gfx::color fill) override {
        fills.push_back({{x, y, w, h}, fill});
        background = fill;
        log.push_back("fill " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(w) + " " + std::to_string(h) + " " + hex(fill));
    }
    bool push_pen(gfx::pen_style style, int width, gfx::color stroke) override {
        const pen_info pen{style, width, stroke};
        if (pen_fails(pen))
            return false;
        pens.push_back(pen);
        log.push_back("pen " + describe(pen));
        return true;
    }
    void pop_pen() override {
        pens.pop_back();
        log.push_back("pop pen");
    }
    void move_to(int x, int y) override {
        position_ = {x, y};
        log.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void line_to(int x, int y) override {
        lines.push_back({{position_, {x, y}}, current_pen(), background});
        position_ = {x, y};
        log.push_back("line " + std::to_string(x) + " " + std::to_string(y));
    }
    void set_text_color(gfx::color c) override {
        text_color = c;
        log.push_back("text colour " + hex(c));
    }
    void set_bk_color(gfx::color c) override {
        background = c;
        log.push_back("background " + hex(c));
    }
    bool push_point_font(int tenths) override {
        if (fonts_fail)
            return false;
        fonts.push_back(tenths);
        log.push_back("font " + std::to_string(tenths));
        return true;
    }
    void pop_font() override {
        fonts.pop_back();
        log.push_back("pop font");
    }
    void text_out(int x, int y, std::string_view text) override {
        texts.push_back(
            {x, y, std::string(text), text_color, background, fonts.empty() ? 0 : fonts.back()});
        log.push_back("text_out " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::string(text));
    }

    static std::string describe(const pen_info& pen) {
        return std::string(pen.style == gfx::pen_style::dot ? "dot " : "solid ") +
               std::to_string(pen.width) + " " + hex(pen.stroke);
    }

    std::vector<view::segment> lines_in(const pen_info& pen) const {
        std::vector<view::segment> out;
        for (const drawn_line& l : lines)
            if (l.pen == pen)
                out.push_back(l.where);
        return out;
    }
    std::vector<view::rect> fills_of(gfx::color c) const {
        std::vector<view::rect> out;
        for (const drawn_fill& f : fills)
            if (f.fill == c)
                out.push_back(f.where);
        return out;
    }
    const drawn_text* find_text(const std::string& text) const {
        for (const drawn_text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

  private:
    pen_info current_pen() const {
        // The stock pen of a fresh context: solid, 1 pixel, black.
        return pens.empty() ? pen_info{gfx::pen_style::solid, 1, 0x000000} : pens.back();
    }
    view::point position_{0, 0};
};

} // namespace kintrel::testing
