// Where the game window's and the help picture's controls sit, in dialog units, and the rule that
// turns dialog units into pixels from the dialog font's metrics.
#pragma once

#include <functional>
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

// What a control is, which decides how a front end makes it.
enum class control_kind { radio, push_button, default_push_button, text, picture };

struct control {
    int id; // its place in its table: a game_control_id or a help_control_id
    control_kind kind;
    std::string_view text; // its caption, UTF-8
    dialog_rect place;     // where the template puts it
};

// --- the game window ---

// The order is the template's, so the level buttons' ids are the levels 0, 1 and 2.
enum game_control_id : int { easy, medium, hard, exit_button, new_button, reset_button, notice };

inline constexpr dialog_rect game_client = {0, 0, 421, 480};

inline constexpr control game_controls[] = {
    {easy, control_kind::radio, "Easy", {7, 32, 31, 10}},
    {medium, control_kind::radio, "Medium", {7, 44, 40, 10}},
    {hard, control_kind::radio, "Hard", {7, 56, 31, 10}},
    {exit_button, control_kind::default_push_button, "Exit", {253, 459, 50, 14}},
    {new_button, control_kind::push_button, "New", {185, 459, 50, 14}},
    {reset_button, control_kind::push_button, "Reset", {117, 459, 50, 14}},
    {notice, control_kind::text, "\xc2\xa9 Tallow Brightmesh", {7, 465, 81, 8}},
};

constexpr const control& game_control(game_control_id id) {
    return game_controls[id];
}

// The "?" button is no part of the template: it is made at start in pixels, and never moves.
inline constexpr pixel_rect help_button_pixels = {80, 10, 50, 50};

// --- the help picture ---

enum help_control_id : int { help_ok, help_picture, help_copyright, help_web_address };

inline constexpr dialog_rect help_client = {0, 0, 367, 376};

// The picture control takes the picture's own size, not the template's.
inline constexpr control help_controls[] = {
    {help_ok, control_kind::default_push_button, "OK", {159, 355, 50, 14}},
    {help_picture, control_kind::picture, "", {7, 7, 353, 329}},
    {help_copyright, control_kind::text, "\xc2\xa9 Tallow Brightmesh", {245, 361, 74, 8}},
    {help_web_address, control_kind::text, "Play online: kintrel.example.org", {17, 361, 121, 8}},
};

constexpr const control& help_control(help_control_id id) {
    return help_controls[id];
}

// --- the Win32 program's figures ---

// The base units of the template's 8-point font as the Win32 program gets them at 96 dpi. A
// front end whose own dialog font is wider condenses it to this proportion, so that its
// controls land where the Win32 ones do and their texts fit as they do there. The Win32 tests
// check these figures against a real dialog.
inline constexpr base_units win32_base_units_96dpi = {6, 13};

// The narrowest horizontal stretch, in percent, that a dialog font is condensed to.
inline constexpr int narrowest_dialog_font_stretch = 50;

// The widest stretch (100 when none is needed) at which a font of this height, whose extent over
// base_unit_letters at a stretch letters_extent answers, has base units no wider for their
// height than the Win32 program's. Falls back to the narrowest when even that is too wide.
int dialog_font_stretch(int font_height, const std::function<int(int stretch)>& letters_extent);

} // namespace kintrel::session
