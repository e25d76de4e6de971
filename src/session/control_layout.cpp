// The control tables' invariants, the room a longer caption may take, and the spacing that brings
// a wide dialog font to the Win32 program's proportion.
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
static_assert(to_pixels(game_client, win32_base_units_96dpi) == pixel_rect{0, 0, 632, 720});

bool covers_a_blob(const pixel_rect& r, const view::board_geometry& board) {
    for (const view::blob_row row : view::hit_test_order)
        for (int t = 0; t < board.line_count(); ++t) {
            const view::rect b = board.blob(row, t);
            if (b.x < r.x + r.width && r.x < b.x + b.w && b.y < r.y + r.height && r.y < b.y + b.h)
                return true;
        }
    return false;
}

} // namespace

int grown_width(const control& c, int needed, base_units units, const view::board_geometry& board) {
    const pixel_rect place = to_pixels(c.place, units);
    int width = room_width(c, needed, units);
    // Only what the growth adds is measured: the place itself may lie over the board already.
    while (
        width > place.width &&
        covers_a_blob({place.x + place.width, place.y, width - place.width, place.height}, board))
        --width;
    return width;
}

int dialog_font_spacing(int font_height, const std::function<int(int spacing)>& letters_extent) {
    // The widest average character that still keeps the Win32 proportion at this height.
    const int widest =
        scale_rounded(font_height, win32_base_units_96dpi.cx, win32_base_units_96dpi.cy);
    for (int spacing = 100; spacing > closest_dialog_font_spacing; --spacing)
        if (base_units_of(letters_extent(spacing), font_height).cx <= widest)
            return spacing;
    return closest_dialog_font_spacing;
}

} // namespace kintrel::session
