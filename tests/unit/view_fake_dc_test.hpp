// A drawing context that records every call with the pen, font and colours it carries.
#pragma once

#include "gfx/draw_context.hpp"
#include "view/board_geometry.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <span>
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

using pen_info = gfx::pen;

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
    // Pens for which this answers true cannot be made.
    std::function<bool(const pen_info&)> pen_fails = [](const pen_info&) { return false; };

    // Every call as text, in order: "pen ..." for a pen made ready (a failed one is not logged),
    // "move x y" and "line x y" per polyline, "fill ...", "text_out x y text".
    std::vector<std::string> log;
    std::vector<drawn_line> lines;
    std::vector<drawn_text> texts;
    std::vector<drawn_fill> fills;
    // The pens made ready, in order.
    std::vector<pen_info> pens;
    // Segments drawn in a pen that was never made ready: a layer that skipped its check.
    int unready_lines = 0;

    void fill_rect(const gfx::rect& r, gfx::color fill) override {
        fills.push_back({{r.x, r.y, r.w, r.h}, fill});
        log.push_back("fill " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                      std::to_string(r.w) + " " + std::to_string(r.h) + " " + hex(fill));
    }
    bool pen_ready(const pen_info& pen) override {
        if (pen_fails(pen))
            return false;
        pens.push_back(pen);
        log.push_back("pen " + describe(pen));
        return true;
    }
    void polyline(std::span<const gfx::point> points, const pen_info& pen) override {
        if (std::find(pens.begin(), pens.end(), pen) == pens.end())
            unready_lines += static_cast<int>(points.size()) - 1;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const gfx::point p = points[i];
            if (i > 0)
                lines.push_back({{{points[i - 1].x, points[i - 1].y}, {p.x, p.y}}, pen, pen.gaps});
            log.push_back((i == 0 ? "move " : "line ") + std::to_string(p.x) + " " +
                          std::to_string(p.y));
        }
    }
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override {
        texts.push_back({at.x, at.y, std::string(text), ink, cell, point_tenths});
        log.push_back("text_out " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                      std::string(text));
    }

    static std::string describe(const pen_info& pen) {
        return std::string(pen.style == gfx::pen_style::dot ? "dot " : "solid ") +
               std::to_string(pen.width) + " " + hex(pen.colour);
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
};

} // namespace kintrel::testing
