// GDI object creation and release, with the live count and injected faults.
#include "framework/gdi_objects.hpp"

#include "framework/gdi_tracking.hpp"
#include "gfx/draw_context.hpp"

namespace kintrel::framework {

CGdiObject& CGdiObject::operator=(CGdiObject&& other) noexcept {
    // Without this test, self-assignment would delete the object's own handle.
    if (this != &other) {
        DeleteObject();
        handle_ = other.handle_;
        // Ownership moves without touching the live count, which still holds one for this handle.
        other.handle_ = nullptr;
    }
    return *this;
}

BOOL CGdiObject::DeleteObject() {
    if (handle_ == nullptr)
        return FALSE;
    ::DeleteObject(handle_);
    // Clearing the handle makes a second call, such as the one in the destructor, return FALSE
    // without counting the release twice.
    handle_ = nullptr;
    gdi_object_released();
    return TRUE;
}

BOOL CGdiObject::attach(HGDIOBJ handle) {
    // The old object goes even when the new handle is null, so a failed creation never leaves the
    // previous object in place.
    DeleteObject();
    if (handle == nullptr)
        return FALSE;
    handle_ = handle;
    gdi_object_made();
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    if (gdi_faults::take_pen_fault()) {
        // Leaves the same state as a real failure, where attach() gets a null handle.
        DeleteObject();
        return FALSE;
    }
    return attach(::CreatePen(style, width, color));
}

namespace {

int screen_dpi_y() {
    HDC screen = ::GetDC(nullptr);
    // Falls back to 96, the standard Windows resolution, when there is no screen DC.
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

BOOL CFont::CreatePointFont(int tenths_of_point) {
    // The program is system-DPI aware, so the screen's resolution is fixed for its whole run;
    // reading it once keeps a screen DC out of every paint.
    static const int dpi = screen_dpi_y();
    LOGFONTW font{};
    // A negative height asks GDI to match the character height; a positive one would mean the cell
    // height, which includes internal leading.
    font.lfHeight = -gfx::point_pixels(tenths_of_point, dpi);
    font.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirect(font);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW& font) {
    if (gdi_faults::take_font_fault()) {
        DeleteObject();
        return FALSE;
    }
    return attach(::CreateFontIndirectW(&font));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return attach(::CreateSolidBrush(color));
}

BOOL CBitmap::LoadBitmap(UINT resource_id) {
    return attach(::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource_id)));
}

BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    return attach(::CreateCompatibleBitmap(dc, width, height));
}

SIZE CBitmap::GetSize() const {
    BITMAP info{};
    // An empty object or a failed query gives 0 by 0.
    if (GetSafeHandle() == nullptr || ::GetObjectW(GetSafeHandle(), sizeof info, &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace kintrel::framework
