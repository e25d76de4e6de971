// GDI implementation of the drawing-context interface and the DC lifetimes.
#include "framework/dc.hpp"

#include "framework/gdi_tracking.hpp"
#include "framework/wnd.hpp"

#include <limits>

namespace kintrel::framework {

CDC::~CDC() {
    restore_selections();
}

void CDC::restore_selections() {
    while (!fonts_.empty())
        pop_font();
    while (!pens_.empty())
        pop_pen();
}

void CDC::fill_solid_rect(int x, int y, int w, int h, gfx::color fill) {
    const RECT rect{x, y, x + w, y + h};
    FillSolidRect(rect, fill);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF fill) {
    // An opaque empty text fills the rectangle and leaves the background colour set, which
    // the text cells drawn later rely on.
    ::SetBkColor(m_hDC, fill);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

bool CDC::push_pen(gfx::pen_style style, int width, gfx::color stroke) {
    CPen pen;
    if (!pen.CreatePen(style == gfx::pen_style::dot ? PS_DOT : PS_SOLID, width, stroke))
        return false;
    HGDIOBJ previous = ::SelectObject(m_hDC, pen);
    pens_.push_back({std::move(pen), previous});
    return true;
}

void CDC::pop_pen() {
    if (pens_.empty())
        return;
    ::SelectObject(m_hDC, pens_.back().previous);
    pens_.pop_back();
}

void CDC::move_to(int x, int y) {
    ::MoveToEx(m_hDC, x, y, nullptr);
}

void CDC::line_to(int x, int y) {
    ::LineTo(m_hDC, x, y);
}

void CDC::set_text_color(gfx::color text) {
    ::SetTextColor(m_hDC, text);
}

void CDC::set_bk_color(gfx::color background) {
    ::SetBkColor(m_hDC, background);
}

bool CDC::push_point_font(int tenths_of_point) {
    CFont font;
    if (!font.CreatePointFont(tenths_of_point))
        return false;
    HGDIOBJ previous = ::SelectObject(m_hDC, font);
    fonts_.push_back({std::move(font), previous});
    return true;
}

void CDC::pop_font() {
    if (fonts_.empty())
        return;
    ::SelectObject(m_hDC, fonts_.back().previous);
    fonts_.pop_back();
}

void CDC::text_out(int x, int y, std::string_view text) {
    const auto length =
        static_cast<UINT>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
    ::ExtTextOutA(m_hDC, x, y, ETO_OPAQUE, nullptr, text.data(), length, nullptr);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
    if (m_hDC)
        gdi_object_made();
}

CPaintDC::~CPaintDC() {
    restore_selections();
    if (m_hDC) {
        ::EndPaint(m_hWnd, &m_ps);
        gdi_object_released();
    }
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) {
    m_hDC = ::GetDC(m_hWnd);
    if (m_hDC)
        gdi_object_made();
}

CClientDC::~CClientDC() {
    restore_selections();
    if (m_hDC) {
        ::ReleaseDC(m_hWnd, m_hDC);
        gdi_object_released();
    }
}

CMemoryDC::CMemoryDC(int width, int height) {
    m_hDC = ::CreateCompatibleDC(nullptr);
    if (!m_hDC)
        return;
    gdi_object_made();
    HDC screen = ::GetDC(nullptr);
    // A DC made from no window holds a 1x1 monochrome bitmap; the board needs screen colours.
    bitmap_.CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    if (bitmap_)
        previous_bitmap_ = ::SelectObject(m_hDC, bitmap_);
}

CMemoryDC::~CMemoryDC() {
    restore_selections();
    if (!m_hDC)
        return;
    if (previous_bitmap_)
        ::SelectObject(m_hDC, previous_bitmap_);
    ::DeleteDC(m_hDC);
    gdi_object_released();
}

} // namespace kintrel::framework
