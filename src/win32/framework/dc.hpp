// Device contexts on GDI (paint, client, memory) that the board painter draws on.
#pragma once

#include "framework/gdi_objects.hpp"
#include "gfx/draw_context.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace kintrel::framework {

class CWnd;

// The drawing calls on an HDC it does not own; subclasses acquire and release the HDC. Every
// call sets the colours it needs. The pens and fonts the calls ask for are made once and kept
// for later calls on the same DC (a repaint asks for the same few over and over); they are
// selected back out and deleted when the DC closes.
class CDC : public gfx::draw_context {
  public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() override;

    HDC GetSafeHdc() const { return m_hDC; }
    explicit operator bool() const { return m_hDC != nullptr; }

    void fill_rect(const gfx::rect& r, gfx::color fill) override;
    bool pen_ready(const gfx::pen& p) override;
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override;
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override;

    void FillSolidRect(const RECT& rect, COLORREF fill);
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  protected:
    CDC() = default;
    // Selects the DC's own pen and font back and deletes the kept ones; subclasses call it
    // before releasing the HDC.
    void restore_selections();

    HDC m_hDC = nullptr;

  private:
    struct kept_pen {
        gfx::pen key;
        CPen pen;
    };
    struct kept_font {
        int tenths;
        CFont font;
    };
    // More than a paint and a hover pass ask for: a caller that keeps asking for new ones
    // starts the set afresh.
    static constexpr std::size_t most_kept = 16;

    // The kept pen for p, made now if need be; null when it cannot be made.
    HPEN pen_for(const gfx::pen& p);
    // The kept font of that size; null when it cannot be made.
    HFONT font_for(int tenths);
    void select_pen(HPEN pen);
    void select_font(HFONT font);

    std::vector<kept_pen> pens_;
    std::vector<kept_font> fonts_;
    // What the DC held before the first selection of ours; null while we selected nothing.
    HGDIOBJ own_pen_ = nullptr;
    HGDIOBJ own_font_ = nullptr;
};

// BeginPaint/EndPaint around one WM_PAINT.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    const PAINTSTRUCT& paint_struct() const { return m_ps; }

  private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
};

// A DC on a window's client area outside painting.
class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

  private:
    HWND m_hWnd;
};

// An off-screen DC with its own screen-compatible bitmap of the given size.
class CMemoryDC : public CDC {
  public:
    CMemoryDC(int width, int height);
    ~CMemoryDC() override;

  private:
    CBitmap bitmap_;
    HGDIOBJ previous_bitmap_ = nullptr;
};

} // namespace kintrel::framework
