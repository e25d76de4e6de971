// A control colour: light-yellow text on a solid black background, for the level buttons.
#pragma once

#include "framework/gdi_objects.hpp"
#include "framework/wnd.hpp"
#include "session/control_layout.hpp"

namespace kintrel::ui {

class level_select_backgnd : public framework::CWnd {
  public:
    level_select_backgnd() = default;

    // Answers the colour request that the parent reflects to this control. The brush of the
    // previous request is deleted first, so at most one brush is held.
    HBRUSH CtlColor(HDC dc, UINT ctl_type);

    static const framework::message_map* class_message_map();
    const framework::message_map* GetMessageMap() const override { return class_message_map(); }

    // The drawing interface's colours are COLORREFs already.
    COLORREF text_color = session::level_text_colour;
    COLORREF backgnd_color = session::level_background_colour;
    framework::CBrush backgnd_brush;
};

} // namespace kintrel::ui
