// The control tables' invariants, and the stretch that brings a wide dialog font to the Win32
// program's proportion.
#include "session/control_layout.hpp"

namespace kintrel::session {

namespace {

template <typename Table> constexpr bool ids_follow_the_table(const Table& table) {
    int expected = 0;
    for (const control& c : table)
        if (c.id != expected++)
            return false;
    return true;
}

static_assert(ids_follow_the_table(game_controls));
static_assert(ids_follow_the_table(help_controls));
static_assert(easy == 0 && medium == 1 && hard == 2, "a level button's id is its level");
static_assert(to_pixels(game_client, win32_base_units_96dpi) == pixel_rect{0, 0, 632, 780});

} // namespace

int dialog_font_stretch(int font_height, const std::function<int(int stretch)>& letters_extent) {
    // The widest average character that still keeps the Win32 proportion at this height.
    const int widest =
        scale_rounded(font_height, win32_base_units_96dpi.cx, win32_base_units_96dpi.cy);
    for (int stretch = 100; stretch > narrowest_dialog_font_stretch; --stretch)
        if (base_units_of(letters_extent(stretch), font_height).cx <= widest)
            return stretch;
    return narrowest_dialog_font_stretch;
}

} // namespace kintrel::session
