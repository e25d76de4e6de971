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
    // The GDI objects of one kind (pens or fonts) made for this DC, by the key they were made
    // for, and what the DC held before the first of them was selected.
    template <typename Key, typename Object> struct kept_objects {
        struct kept {
            Key key;
            Object object;
        };
        std::vector<kept> made;
        HGDIOBJ original = nullptr;

        HGDIOBJ find(const Key& key) const {
            for (const kept& k : made)
                if (k.key == key)
                    return k.object;
            return nullptr;
        }
        HGDIOBJ keep(HDC dc, const Key& key, Object object) {
            // More than a paint and a hover pass ask for: a caller that keeps asking for new
            // ones starts the set afresh.
            if (made.size() >= 16)
                restore(dc);
            made.push_back({key, std::move(object)});
            return made.back().object;
        }
        void select(HDC dc, HGDIOBJ object) {
            HGDIOBJ previous = ::SelectObject(dc, object);
            if (original == nullptr)
                original = previous;
        }
        // Selects the DC's own object back; the kept ones can then be deleted.
        void restore(HDC dc) {
            if (original != nullptr)
                ::SelectObject(dc, original);
            original = nullptr;
            made.clear();
        }
    };

    // The kept pen for p, made now if need be; null when it cannot be made.
    HPEN pen_for(const gfx::pen& p);
    // The kept font of that size; null when it cannot be made.
    HFONT font_for(int tenths);

    kept_objects<gfx::pen, CPen> pens_;
    kept_objects<int, CFont> fonts_;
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
