// A control colour: light-yellow text on a solid black background, for the level buttons.
#pragma once

#include "framework/gdi_objects.hpp"
#include "framework/wnd.hpp"

namespace kintrel::ui {

class level_select_backgnd : public framework::CWnd {
  public:
    level_select_backgnd() = default;

    // Answers the colour request that the parent reflects to this control. The brush of the
    // previous request is deleted first, so at most one brush is held.
    HBRUSH CtlColor(HDC dc, UINT ctl_type);

    static const framework::message_map* class_message_map();
    const framework::message_map* GetMessageMap() const override { return class_message_map(); }

    COLORREF text_color = RGB(255, 255, 100);
    COLORREF backgnd_color = RGB(0, 0, 0);
    framework::CBrush backgnd_brush;
};

} // namespace kintrel::ui
