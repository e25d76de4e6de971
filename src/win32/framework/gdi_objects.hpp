// RAII owners of GDI pens, fonts, brushes and bitmaps, counted while they live.
#pragma once

#include <windows.h>

namespace kintrel::framework {

// Owns at most one GDI object; deleting happens in the destructor or on replacement.
class CGdiObject {
  public:
    CGdiObject() = default;
    ~CGdiObject() { DeleteObject(); }
    CGdiObject(CGdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    CGdiObject& operator=(CGdiObject&& other) noexcept;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Releases the held object, if any. Returns TRUE when one was deleted.
    BOOL DeleteObject();

  protected:
    // Takes ownership; a null handle (failed creation) leaves the object empty.
    BOOL attach(HGDIOBJ handle);

  private:
    HGDIOBJ handle_ = nullptr;
};

class CPen : public CGdiObject {
  public:
    // Honours gdi_faults: an injected fault fails the creation as the system would.
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
};

class CFont : public CGdiObject {
  public:
    // Height from the screen's vertical resolution, default charset, default face.
    BOOL CreatePointFont(int tenths_of_point);
    BOOL CreateFontIndirect(const LOGFONTW& font);
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
};

class CBrush : public CGdiObject {
  public:
    BOOL CreateSolidBrush(COLORREF color);
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
};

class CBitmap : public CGdiObject {
  public:
    BOOL LoadBitmap(UINT resource_id);
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height);
    // Takes ownership of a bitmap made elsewhere.
    BOOL Attach(HBITMAP bitmap) { return attach(bitmap); }
    SIZE GetSize() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
};

} // namespace kintrel::framework
