// GDI calls behind the generators' drawing context.
#include "gdi_context.hpp"

#include <algorithm>

namespace kintrel::art {

// Draws on a DC that it does not delete, keeping the pens and fonts it creates on two stacks. A
// push creates an object, selects it and remembers what it replaced; a pop selects that back and
// deletes the object. Whatever is still pushed at destruction is undone here, so the DC is not
// left holding a pen or font of this class. The text filter at the end passes text on to another
// context unless it is on its list.
gdi_context::~gdi_context() {
    release(dc_, pens_);
    release(dc_, fonts_);
}

// Unwinds from the newest entry, since each one's previous object may be the one made by the entry
// below it.
void gdi_context::release(HDC dc, std::vector<selection>& stack) {
    while (!stack.empty()) {
        SelectObject(dc, stack.back().previous);
        DeleteObject(stack.back().made);
        stack.pop_back();
    }
}

void gdi_context::fill_solid_rect(int x, int y, int w, int h, gfx::color fill) {
    // The same side effect as the game's paint context: the fill colour stays the background
    // colour.
    SetBkColor(dc_, fill);
    const RECT r{x, y, x + w, y + h};
    // With no text, the opaque option just fills the rectangle with the background colour. The
    // right and bottom edges are excluded, so x 10 and w 5 cover columns 10 to 14.
    ExtTextOutA(dc_, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

bool gdi_context::push_pen(gfx::pen_style style, int width, gfx::color stroke) {
    // GDI draws dotted pens only at a width of 1 or less; a wider one comes out solid.
    HPEN pen = CreatePen(style == gfx::pen_style::dot ? PS_DOT : PS_SOLID, width, stroke);
    // Nothing has been selected or stacked yet, so a caller should pop only after a push that
    // returned true.
    if (pen == nullptr)
        return false;
    pens_.push_back({pen, SelectObject(dc_, pen)});
    return true;
}

void gdi_context::pop_pen() {
    if (pens_.empty())
        return;
    SelectObject(dc_, pens_.back().previous);
    DeleteObject(pens_.back().made);
    pens_.pop_back();
}

void gdi_context::move_to(int x, int y) {
    MoveToEx(dc_, x, y, nullptr);
}
void gdi_context::line_to(int x, int y) {
    LineTo(dc_, x, y);
}
void gdi_context::set_text_color(gfx::color text) {
    SetTextColor(dc_, text);
}
void gdi_context::set_bk_color(gfx::color background) {
    SetBkColor(dc_, background);
}

bool gdi_context::push_point_font(int tenths_of_point) {
    // Point sizes are converted at the screen's resolution, as the game does.
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    LOGFONTA lf{};
    // An inch has 720 tenths of a point: 120 at 96 dpi gives -16. The negative sign asks for
    // character height rather than cell height.
    lf.lfHeight = -MulDiv(tenths_of_point, dpi, 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontIndirectA(&lf);
    if (font == nullptr)
        return false;
    fonts_.push_back({font, SelectObject(dc_, font)});
    return true;
}

void gdi_context::pop_font() {
    if (fonts_.empty())
        return;
    SelectObject(dc_, fonts_.back().previous);
    DeleteObject(fonts_.back().made);
    fonts_.pop_back();
}

void gdi_context::text_out(int x, int y, std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a zero.
    ExtTextOutA(dc_, x, y, ETO_OPAQUE, nullptr, text.data(), static_cast<UINT>(text.size()),
                nullptr);
}

void text_filter::text_out(int x, int y, std::string_view text) {
    // Only an exact match of the whole text is dropped; a longer text that contains a listed one
    // is still drawn.
    if (std::find(dropped_.begin(), dropped_.end(), text) == dropped_.end())
        inner_.text_out(x, y, text);
}

} // namespace kintrel::art
