// Where the game window's and the help picture's controls sit, in dialog units, and the rule that
// turns dialog units into pixels from the dialog font's metrics.
#pragma once

#include "gfx/draw_context.hpp"
#include "model/levels.hpp"
#include "session/commands.hpp"
#include "session/texts.hpp"
#include "view/board_geometry.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace kintrel::session {

// A rectangle in dialog units: a quarter of the font's average character width across, an
// eighth of its height down.
struct dialog_rect {
    int x;
    int y;
    int cx;
    int cy;
    friend bool operator==(const dialog_rect&, const dialog_rect&) = default;
};

// A rectangle in client pixels: left, top, width and height.
struct pixel_rect {
    int x;
    int y;
    int width;
    int height;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    // Half-open, as a window's rectangle: x <= px < right, y <= py < bottom.
    bool contains(int px, int py) const {
        return x <= px && px < right() && y <= py && py < bottom();
    }
    friend bool operator==(const pixel_rect&, const pixel_rect&) = default;
};

// The dialog font's base units in pixels: its average character width and its height.
struct base_units {
    int cx;
    int cy;
    friend bool operator==(const base_units&, const base_units&) = default;
};

// The average width is taken over these letters; a front end measures their extent in its dialog
// font and passes it to base_units_of with the font's height (ascent plus descent).
inline constexpr std::string_view base_unit_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The extent over 26 is twice the average; halving with one added rounds it half up.
constexpr base_units base_units_of(int letters_extent, int font_height) {
    return {(letters_extent / 26 + 1) / 2, font_height};
}

// value * numerator / denominator, rounded half away from zero, as the platform's own scaling
// does when it makes a dialog's controls.
constexpr int scale_rounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

constexpr int dialog_x_to_pixels(int x, base_units units) {
    return scale_rounded(x, units.cx, 4);
}
constexpr int dialog_y_to_pixels(int y, base_units units) {
    return scale_rounded(y, units.cy, 8);
}

// Position and size are scaled apart, so a right edge can differ by one pixel from the scaled
// sum of position and size.
constexpr pixel_rect to_pixels(dialog_rect r, base_units units) {
    return {dialog_x_to_pixels(r.x, units), dialog_y_to_pixels(r.y, units),
            dialog_x_to_pixels(r.cx, units), dialog_y_to_pixels(r.cy, units)};
}

// Both templates name an 8-point font; the platform makes it -points * dpi / 72 pixels high
// (the character height, without internal leading), rounded.
inline constexpr int dialog_font_points = 8;

constexpr int dialog_font_pixels(int logical_dpi) {
    return scale_rounded(dialog_font_points, logical_dpi, 72);
}

// The level buttons and the notice lie on the board: light-yellow text on its black.
inline constexpr gfx::color level_text_colour = gfx::rgb(255, 255, 100);
inline constexpr gfx::color level_background_colour = gfx::rgb(0, 0, 0);

// What a control is, which decides how a front end makes it.
enum class control_kind { radio, push_button, default_push_button, text, picture };

struct control {
    int id; // its place in its table: a game_control_id or a help_control_id
    control_kind kind;
    std::string_view text; // its caption, UTF-8
    dialog_rect place;     // where the template puts it
    // A push button's command, whose front ends alone make the button.
    std::optional<command> does = std::nullopt;
    // The page's id for it, and the behaviour table's word.
    std::string_view name = {};
    // The widest it may grow, in dialog units, where a translation's caption needs more than its
    // place; 0 where it never grows. Grown to its room, no control reaches another or the board.
    int room = 0;
    // Whether it keeps its distance from the client's right edge as the window's size changes,
    // rather than its place from the left.
    bool right_anchored = false;
};

// The width in pixels a control takes for a caption that needs `needed` pixels: its place's
// width, grown as far as its room allows. The push buttons' row stands below the board, so they
// take this width wherever the row moves them.
constexpr int room_width(const control& c, int needed, base_units units) {
    const int place = dialog_x_to_pixels(c.place.cx, units);
    if (needed <= place || c.room <= 0)
        return place;
    const int room = dialog_x_to_pixels(c.room, units);
    return needed < room ? needed : room;
}

// The same for a control that stays at its place, such as a level button, where the board can
// reach it: never grown over a blob (of the board as it lies now) that the place leaves
// uncovered. On a window so small that the board runs under the control a long caption may be
// cut; at the window's start size every caption has its room.
int grown_width(const control& c, int needed, base_units units, const view::board_geometry& board);

// Whether this front end makes the control.
constexpr bool makes(front_end which, const control& c) {
    return !c.does || offers(which, *c.does);
}

// A push button of a command, with the command's caption and name.
constexpr control command_button(int id, command what, control_kind kind, dialog_rect place,
                                 int room = 0, bool right_anchored = false) {
    return {id, kind, info(what).caption, place, what, info(what).name, room, right_anchored};
}

// --- the game window ---

// The order is the template's, so the level buttons' ids are the levels 0, 1 and 2; the buttons
// that the Win32 dialog leaves out come last. The order is also the tab order, with the board's
// focus stop after the level buttons where a front end has one.
enum game_control_id : int {
    easy,
    medium,
    hard,
    exit_button,
    new_button,
    reset_button,
    notice,
    undo_button,
    redo_button,
    menu_button,
};

inline constexpr dialog_rect game_client = {0, 0, 421, 480};

// The push buttons' places are where the window starts them; the button row moves them with
// every size. Undo and Redo continue the row to Exit's right, on the board's empty side. The
// puzzle menu's button stands over the title, as far from the right edge as the level buttons are
// from the left, in the corner that the board's upper-right edge leaves empty at every size. The
// level buttons may grow up to the "?" button; Reset, the row's first, by as much as the row
// keeps within the window at its start size.
inline constexpr int level_button_room = 44;
inline constexpr control game_controls[] = {
    {easy,
     control_kind::radio,
     model::levels[0].name,
     {7, 32, 31, 10},
     {},
     "easy",
     level_button_room},
    {medium,
     control_kind::radio,
     model::levels[1].name,
     {7, 44, 40, 10},
     {},
     "medium",
     level_button_room},
    {hard,
     control_kind::radio,
     model::levels[2].name,
     {7, 56, 31, 10},
     {},
     "hard",
     level_button_room},
    command_button(exit_button, command::exit, control_kind::default_push_button,
                   {253, 459, 50, 14}),
    command_button(new_button, command::new_game, control_kind::push_button, {185, 459, 50, 14}),
    command_button(reset_button, command::reset, control_kind::push_button, {117, 459, 50, 14}, 60),
    {notice, control_kind::text, texts::notice, {7, 465, 81, 8}, {}, "notice"},
    command_button(undo_button, command::undo, control_kind::push_button, {309, 459, 50, 14}),
    command_button(redo_button, command::redo, control_kind::push_button, {363, 459, 50, 14}),
    command_button(menu_button, command::puzzle_menu, control_kind::push_button, {350, 7, 64, 14},
                   72, true),
};

// The level buttons come first, one for each level, their ids the levels.
constexpr bool one_radio_per_level() {
    int radios = 0;
    for (const control& c : game_controls)
        if (c.kind == control_kind::radio && c.id != radios++)
            return false;
    return radios == model::level_count;
}
static_assert(one_radio_per_level(), "the level table and the level buttons agree");

// How many controls the Win32 dialog makes: the table's first rows, before those it leaves out.
constexpr std::size_t dialog_control_count() {
    std::size_t n = 0;
    while (n < std::size(game_controls) && makes(front_end::win32, game_controls[n]))
        ++n;
    return n;
}
static_assert(
    [] {
        for (std::size_t i = dialog_control_count(); i < std::size(game_controls); ++i)
            if (makes(front_end::win32, game_controls[i]))
                return false;
        return true;
    }(),
    "the Win32 dialog's controls come first, so that its template's order is the table's");

// The left edge of a control `width` pixels wide in a client this wide: its place's, or for a
// right-anchored control as far from the right edge as its place is at the start size.
constexpr int anchored_x(const control& c, int client_width, int width, base_units units) {
    if (!c.right_anchored)
        return dialog_x_to_pixels(c.place.x, units);
    return client_width - dialog_x_to_pixels(game_client.cx - c.place.x - c.place.cx, units) -
           width;
}

// The control that runs a command, or none.
constexpr const control* button_for(command what) {
    for (const control& c : game_controls)
        if (c.does == what)
            return &c;
    return nullptr;
}

constexpr const control& game_control(game_control_id id) {
    return game_controls[id];
}

// The "?" button is no part of the template: it is made at start in pixels, and never moves.
inline constexpr pixel_rect help_button_pixels = {80, 10, 50, 50};

// --- the help picture ---

// The game has no web home of its own yet, so the help picture names no address.
enum help_control_id : int { help_ok, help_picture, help_copyright };

inline constexpr dialog_rect help_client = {0, 0, 367, 376};

// The picture control takes the picture's own size, not the template's.
inline constexpr control help_controls[] = {
    {help_ok, control_kind::default_push_button, texts::help_ok_button, {159, 355, 50, 14}},
    {help_picture, control_kind::picture, "", {7, 7, 353, 329}},
    {help_copyright, control_kind::text, texts::notice, {245, 361, 74, 8}},
};

constexpr const control& help_control(help_control_id id) {
    return help_controls[id];
}

// --- the Win32 program's figures ---

// The base units of the template's 8-point font as the Win32 program gets them at 96 dpi. The
// Qt front end's dialog font is a face with the same measures where one is installed; a wider
// face has its letters drawn closer, to this proportion, so that its controls land where the
// Win32 ones do. The Win32 tests check these figures against a real dialog.
inline constexpr base_units win32_base_units_96dpi = {6, 12};

// The closest spacing a dialog font is drawn with: each letter's advance in percent of its own.
inline constexpr int closest_dialog_font_spacing = 50;

// The widest spacing in percent (100 when the font needs none) at which a font of this height,
// whose extent over base_unit_letters at a spacing letters_extent answers, has base units no
// wider for their height than the Win32 program's. The closest spacing when none is enough.
int dialog_font_spacing(int font_height, const std::function<int(int spacing)>& letters_extent);

} // namespace kintrel::session
