// Device contexts on GDI (paint, client, memory) that the board painter draws on.
#pragma once

#include "framework/gdi_objects.hpp"
#include "gfx/draw_context.hpp"

#include <vector>

namespace kintrel::framework {

class CWnd;

// The drawing calls on an HDC it does not own; subclasses acquire and release the HDC.
// Pens and fonts pushed through the drawing-context interface are selected back out and
// deleted by the matching pop, or at the latest when the DC closes.
class CDC : public gfx::draw_context {
  public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() override;

    HDC GetSafeHdc() const { return m_hDC; }
    explicit operator bool() const { return m_hDC != nullptr; }

    void fill_solid_rect(int x, int y, int w, int h, gfx::color fill) override;
    bool push_pen(gfx::pen_style style, int width, gfx::color stroke) override;
    void pop_pen() override;
    void move_to(int x, int y) override;
    void line_to(int x, int y) override;
    void set_text_color(gfx::color text) override;
    void set_bk_color(gfx::color background) override;
    bool push_point_font(int tenths_of_point) override;
    void pop_font() override;
    void text_out(int x, int y, std::string_view text) override;

    void FillSolidRect(const RECT& rect, COLORREF fill);
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  protected:
    CDC() = default;
    // Undoes every selection still in place; subclasses call it before releasing the HDC.
    void restore_selections();

    HDC m_hDC = nullptr;

  private:
    template <typename Object> struct selection {
        Object object;
        HGDIOBJ previous;
    };
    std::vector<selection<CPen>> pens_;
    std::vector<selection<CFont>> fonts_;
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
