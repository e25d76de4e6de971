// The bitmap button's face choice and unscaled copy.
#include "framework/bitmap_button.hpp"

#include "framework/gdi_tracking.hpp"

#include <algorithm>

namespace kintrel::framework {

namespace {

// A DC compatible with the item's DC that holds one bitmap for the copy.
class bitmap_source_dc {
  public:
    // When no DC can be made, dc_ stays null, nothing is selected or counted, and the destructor
    // does nothing.
    bitmap_source_dc(HDC reference, HBITMAP bitmap) : dc_(::CreateCompatibleDC(reference)) {
        if (dc_ == nullptr)
            return;
        gdi_object_made();
        previous_ = ::SelectObject(dc_, bitmap);
    }
    // The earlier bitmap goes back in before the DC is deleted, because GDI lets a bitmap be
    // selected into only one DC at a time and will not delete it while selected.
    ~bitmap_source_dc() {
        if (dc_ == nullptr)
            return;
        ::SelectObject(dc_, previous_);
        ::DeleteDC(dc_);
        gdi_object_released();
    }
    bitmap_source_dc(const bitmap_source_dc&) = delete;
    bitmap_source_dc& operator=(const bitmap_source_dc&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

} // namespace

const message_map* CBitmapButton::class_message_map() {
    static constexpr message_entry entries[] = {
        on_message<&CBitmapButton::on_reflected_draw_item>(WM_REFLECT_DRAWITEM),
    };
    static constexpr message_map map = make_message_map(&CWnd::class_message_map, entries);
    return &map;
}

BOOL CBitmapButton::Create(const wchar_t* caption, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id) {
    return CreateChild(L"BUTTON", caption, style, rect, parent, id);
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled) {
    // The old face goes first, so an id of 0 leaves that slot empty and choose_face() passes over
    // it.
    const auto load = [](CBitmap& face, UINT id) {
        face.DeleteObject();
        if (id != 0)
            face.LoadBitmap(id);
    };
    load(m_bitmap, normal);
    load(m_bitmapSel, selected);
    load(m_bitmapFocus, focus);
    load(m_bitmapDisabled, disabled);
    // Only the normal face decides the result, since the other three fall back to it.
    return m_bitmap ? TRUE : FALSE;
}

void CBitmapButton::set_faces(CBitmap normal, CBitmap selected, CBitmap focus, CBitmap disabled) {
    m_bitmap = std::move(normal);
    m_bitmapSel = std::move(selected);
    m_bitmapFocus = std::move(focus);
    m_bitmapDisabled = std::move(disabled);
}

// The order of the tests ranks the states. With ODS_SELECTED and ODS_FOCUS both set, the selected
// face wins; if that one is empty, the focus face is used, and failing that the normal one.
const CBitmap& CBitmapButton::choose_face(UINT item_state) const {
    if ((item_state & ODS_SELECTED) && m_bitmapSel)
        return m_bitmapSel;
    if ((item_state & ODS_FOCUS) && m_bitmapFocus)
        return m_bitmapFocus;
    if ((item_state & ODS_DISABLED) && m_bitmapDisabled)
        return m_bitmapDisabled;
    return m_bitmap;
}

void CBitmapButton::DrawItem(const DRAWITEMSTRUCT& item) {
    const CBitmap& face = choose_face(item.itemState);
    if (!face)
        return;
    const SIZE size = face.GetSize();
    // The copy is cropped, never stretched: a face 40 wide in an item 32 wide shows its left 32
    // columns, while one 24 wide leaves the item's right 8 columns untouched.
    const int width = std::min<LONG>(size.cx, item.rcItem.right - item.rcItem.left);
    const int height = std::min<LONG>(size.cy, item.rcItem.bottom - item.rcItem.top);
    bitmap_source_dc source(item.hDC, face);
    if (source.get() == nullptr)
        return;
    ::BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, source.get(), 0, 0,
             SRCCOPY);
}

LRESULT CBitmapButton::on_reflected_draw_item(WPARAM, LPARAM lparam) {
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    // TRUE is the reply WM_DRAWITEM expects from a window that handled it.
    return TRUE;
}

} // namespace kintrel::framework
