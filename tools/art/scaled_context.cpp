// Draws the paint pass at a whole-number scale onto the game's own memory DC.
#include "scaled_context.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace kintrel::art {

scaled_context::scaled_context(framework::CDC& inner, int scale) : inner_(inner), scale_(scale) {}

// The cached fonts live as long as the context. text() puts the DC's previous font back after each
// use, so none of these is still selected when it is deleted.
scaled_context::~scaled_context() {
    for (const auto& [tenths, font] : fonts_)
        DeleteObject(font);
}

gfx::pen scaled_context::scaled(const gfx::pen& p) const {
    gfx::pen wide = p;
    wide.width = p.width * scale_;
    return wide;
}

void scaled_context::fill_rect(const gfx::rect& r, gfx::color fill) {
    inner_.fill_rect({r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}, fill);
}

// A pen of width 1 or less needs nothing from the inner DC, since polyline() paints it as filled
// blocks. A wider one is asked for at its scaled width, the width polyline() passes on.
bool scaled_context::pen_ready(const gfx::pen& p) {
    return p.width <= 1 || inner_.pen_ready(scaled(p));
}

void scaled_context::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    if (p.width <= 1) {
        coverage_.clear();
        gfx::raster::add_polyline(points, p, coverage_);
        // The coverage is in unscaled pixels, and this class's own fill_rect() does the one
        // multiplication: at scale 2 a pixel at (3, 5) becomes a 2 by 2 block at (6, 10).
        for (const gfx::rect& r : coverage_.ink)
            fill_rect(r, p.colour);
        for (const gfx::rect& r : coverage_.gaps)
            fill_rect(r, p.gaps);
        return;
    }
    std::vector<gfx::point> wide(points.begin(), points.end());
    for (gfx::point& q : wide)
        q = {q.x * scale_, q.y * scale_};
    inner_.polyline(wide, scaled(p));
}

// Size 0 is the DC's stock font: the same face at scale times its height and width.
HFONT scaled_context::font_for(int point_tenths) {
    // The unscaled size is enough of a key because the scale never changes within a context.
    const auto found = fonts_.find(point_tenths);
    if (found != fonts_.end())
        return found->second;
    LOGFONTW font{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    if (point_tenths > 0) {
        // A negative height asks GDI for character height rather than cell height. The size is
        // scaled before it is converted to pixels, so 80 tenths at scale 2 is converted as 16
        // points; width 0 lets GDI choose the matching width.
        font.lfHeight = -gfx::point_pixels(point_tenths * scale_, 96);
        font.lfWidth = 0;
    } else {
        font.lfHeight *= scale_;
        font.lfWidth *= scale_;
    }
    font.lfQuality = NONANTIALIASED_QUALITY;
    HFONT made = CreateFontIndirectW(&font);
    if (made == nullptr)
        throw std::runtime_error("cannot make a font for a scaled board");
    fonts_.emplace(point_tenths, made);
    return made;
}

void scaled_context::text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
                          gfx::color cell) {
    const HDC dc = inner_.GetSafeHdc();
    const HGDIOBJ previous = SelectObject(dc, font_for(point_tenths));
    SetTextColor(dc, ink);
    SetBkColor(dc, cell);
    const std::string narrow(text);
    ExtTextOutA(dc, at.x * scale_, at.y * scale_, ETO_OPAQUE, nullptr, narrow.data(),
                static_cast<UINT>(narrow.size()), nullptr);
    SelectObject(dc, previous);
}

} // namespace kintrel::art
