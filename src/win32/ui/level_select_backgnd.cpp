// The level controls' colour answer.
#include "ui/level_select_backgnd.hpp"

namespace kintrel::ui {

// Routes the colour request that the parent reflects to this control into CtlColor, which rebuilds
// the brush, sets both colours on the context and returns a brush that stays owned by the control.
const framework::message_map* level_select_backgnd::class_message_map() {
    static constexpr framework::message_entry entries[] = {
        framework::on_message<&level_select_backgnd::CtlColor>(framework::WM_REFLECT_CTLCOLOR),
    };
    static constexpr framework::message_map map =
        framework::make_message_map(&CWnd::class_message_map, entries);
    return &map;
}

HBRUSH level_select_backgnd::CtlColor(HDC dc, UINT /*ctl_type*/) {
    backgnd_brush.DeleteObject();
    backgnd_brush.CreateSolidBrush(backgnd_color);
    ::SetBkColor(dc, backgnd_color);
    ::SetTextColor(dc, text_color);
    return backgnd_brush;
}

} // namespace kintrel::ui
