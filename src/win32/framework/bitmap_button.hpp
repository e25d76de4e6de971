// Owner-drawn push button that shows one of up to four bitmaps, chosen by its state.
#pragma once

#include "framework/gdi_objects.hpp"
#include "framework/wnd.hpp"

namespace kintrel::framework {

class CBitmapButton : public CWnd {
  public:
    BOOL Create(const wchar_t* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Resource ids; 0 leaves that face unloaded. FALSE when the normal face failed to load.
    BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focus = 0, UINT disabled = 0);
    // Faces made elsewhere (tests); the button takes ownership.
    void set_faces(CBitmap normal, CBitmap selected, CBitmap focus, CBitmap disabled);

    // Pressed before focus before disabled, each only when loaded; otherwise the normal face.
    const CBitmap& choose_face(UINT item_state) const;
    // Copies the chosen face unscaled to the top-left corner of the item rectangle.
    virtual void DrawItem(const DRAWITEMSTRUCT& item);

    static const message_map* class_message_map();
    const message_map* GetMessageMap() const override { return class_message_map(); }

  private:
    LRESULT on_reflected_draw_item(WPARAM wparam, LPARAM lparam);

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};

} // namespace kintrel::framework
