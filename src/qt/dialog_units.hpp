// Where the controls of the game window and the help picture sit: the template positions in
// dialog units, turned into pixels with the base units of the 8-point dialog font at 96 dpi.
#pragma once

#include <QRect>

namespace kintrel::qt {

inline constexpr int base_unit_x = 6;
inline constexpr int base_unit_y = 13;

// Multiply, then divide with rounding half away from zero, as the platform's dialog mapping does.
constexpr int scale_rounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

constexpr int dlu_x(int x) {
    return scale_rounded(x, base_unit_x, 4);
}
constexpr int dlu_y(int y) {
    return scale_rounded(y, base_unit_y, 8);
}

// Position and size are converted apart, as when the platform makes the controls.
constexpr QRect dialog_rect(int x, int y, int cx, int cy) {
    return QRect(dlu_x(x), dlu_y(y), dlu_x(cx), dlu_y(cy));
}

namespace game_template {
inline constexpr QRect client = dialog_rect(0, 0, 421, 480);
inline constexpr QRect easy = dialog_rect(7, 32, 31, 10);
inline constexpr QRect medium = dialog_rect(7, 44, 40, 10);
inline constexpr QRect hard = dialog_rect(7, 56, 31, 10);
inline constexpr QRect exit = dialog_rect(253, 459, 50, 14);
inline constexpr QRect new_game = dialog_rect(185, 459, 50, 14);
inline constexpr QRect reset = dialog_rect(117, 459, 50, 14);
inline constexpr QRect notice = dialog_rect(7, 465, 81, 8);
// The "?" button is made in pixels and never moves.
inline constexpr QRect help_button = QRect(80, 10, 50, 50);
} // namespace game_template

namespace help_template {
inline constexpr QRect client = dialog_rect(0, 0, 367, 376);
inline constexpr QRect ok = dialog_rect(159, 355, 50, 14);
inline constexpr QRect picture = dialog_rect(7, 7, 353, 329);
inline constexpr QRect copyright = dialog_rect(245, 361, 74, 8);
inline constexpr QRect web_address = dialog_rect(17, 361, 121, 8);
} // namespace help_template

} // namespace kintrel::qt
