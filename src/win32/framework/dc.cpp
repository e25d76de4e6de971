// GDI implementation of the drawing-context interface and the DC lifetimes.
#include "framework/dc.hpp"

#include "framework/gdi_tracking.hpp"
#include "framework/wnd.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace kintrel::framework {

CDC::~CDC() {
    restore_selections();
}

void CDC::restore_selections() {
    pens_.restore(m_hDC);
    fonts_.restore(m_hDC);
}

HPEN CDC::pen_for(const gfx::pen& p) {
    if (HGDIOBJ kept = pens_.find(p))
        return static_cast<HPEN>(kept);
    CPen pen;
    // GDI draws a dotted pen wider than one pixel solid by itself.
    if (!pen.CreatePen(p.style == gfx::pen_style::dot ? PS_DOT : PS_SOLID, p.width, p.colour))
        return nullptr;
    return static_cast<HPEN>(pens_.keep(m_hDC, p, std::move(pen)));
}

HFONT CDC::font_for(int tenths) {
    if (HGDIOBJ kept = fonts_.find(tenths))
        return static_cast<HFONT>(kept);
    CFont font;
    if (!font.CreatePointFont(tenths))
        return nullptr;
    return static_cast<HFONT>(fonts_.keep(m_hDC, tenths, std::move(font)));
}

void CDC::fill_rect(const gfx::rect& r, gfx::color fill) {
    if (r.empty())
        return;
    FillSolidRect(RECT{r.x, r.y, r.x + r.w, r.y + r.h}, fill);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF fill) {
    // An opaque empty text fills the rectangle in the background colour.
    ::SetBkColor(m_hDC, fill);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

bool CDC::pen_ready(const gfx::pen& p) {
    return pen_for(p) != nullptr;
}

void CDC::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    if (points.size() < 2)
        return;
    HPEN pen = pen_for(p);
    if (pen == nullptr)
        return;
    pens_.select(m_hDC, pen);
    // The gaps of a dotted one-pixel pen are drawn in the background colour (opaque mode).
    if (p.style == gfx::pen_style::dot && p.width <= 1) {
        ::SetBkMode(m_hDC, OPAQUE);
        ::SetBkColor(m_hDC, p.gaps);
    }
    ::MoveToEx(m_hDC, points[0].x, points[0].y, nullptr);
    for (std::size_t i = 1; i < points.size(); ++i)
        ::LineTo(m_hDC, points[i].x, points[i].y);
}

void CDC::text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
               gfx::color cell) {
    // Size 0, or a font that cannot be made: the DC's own font, the stock system font.
    HFONT font = point_tenths > 0 ? font_for(point_tenths) : nullptr;
    if (font != nullptr)
        fonts_.select(m_hDC, font);
    else if (fonts_.original != nullptr)
        ::SelectObject(m_hDC, fonts_.original);
    ::SetTextColor(m_hDC, ink);
    ::SetBkColor(m_hDC, cell);
    const auto length =
        static_cast<UINT>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
    ::ExtTextOutA(m_hDC, at.x, at.y, ETO_OPAQUE, nullptr, text.data(), length, nullptr);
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
