// Text output of the artwork generators: one font made and released per call.
#include "text.hpp"

#include <stdexcept>

namespace kintrel::art {

namespace {

// Selects a font into a DC for one scope and deletes it afterwards.
class scoped_font {
  public:
    // If the font cannot be made, font_ stays null, the text goes out in whatever font the DC
    // already holds, and the destructor has nothing to undo.
    scoped_font(HDC dc, const font_spec& style) : dc_(dc) {
        font_ = CreateFontW(-style.pixel_height, 0, 0, 0, style.weight, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                            ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Tahoma");
        if (font_ != nullptr)
            previous_ = SelectObject(dc_, font_);
    }
    // The previous font goes back first, because GDI does not delete a font properly while a DC
    // still has it selected.
    ~scoped_font() {
        if (font_ != nullptr) {
            SelectObject(dc_, previous_);
            DeleteObject(font_);
        }
    }
    // A copy would restore and delete the same font a second time.
    scoped_font(const scoped_font&) = delete;
    scoped_font& operator=(const scoped_font&) = delete;

  private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// DT_NOPREFIX keeps an ampersand as a character instead of underlining the next one. DT_VCENTER
// takes effect only together with DT_SINGLELINE, so only the single-line alignment centres
// vertically.
UINT format_of(text_align align) {
    UINT format = DT_NOPREFIX | DT_NOCLIP;
    switch (align) {
    case text_align::left_wrapped:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    case text_align::centre_wrapped:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case text_align::centre_single:
        format |= DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        break;
    }
    return format;
}

} // namespace

int draw_text_box(canvas& target, const font_spec& font, rgb_pixel colour, std::wstring_view text,
                  RECT box, text_align align) {
    HDC dc = target.dc();
    const scoped_font selected(dc, font);
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_colour = SetTextColor(dc, RGB(colour.r, colour.g, colour.b));
    const int height =
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, format_of(align));
    SetTextColor(dc, old_colour);
    SetBkMode(dc, old_mode);
    target.flush();
    return height;
}

// DT_CALCRECT draws nothing and rewrites box to the extent of the text. Sharing format_of() with
// draw_text_box() makes both break lines alike. A word 130 pixels wide measured at width 100
// widens the box, so the result is 130.
text_size measure_text(canvas& target, const font_spec& font, std::wstring_view text, int width,
                       text_align align) {
    HDC dc = target.dc();
    const scoped_font selected(dc, font);
    RECT box{0, 0, width, 0};
    const int height = DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box,
                                 format_of(align) | DT_CALCRECT);
    return {static_cast<int>(box.right - box.left), height};
}

std::wstring widen(std::string_view utf8) {
    // MultiByteToWideChar fails on a length of zero, which would be taken below for bad UTF-8.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // This first call only counts the UTF-16 units, and returns 0 on malformed input because of
    // MB_ERR_INVALID_CHARS. The explicit size means no terminator is counted: a two-byte é gives
    // length 1.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        throw std::runtime_error("a text is not UTF-8");
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

} // namespace kintrel::art
