// The help picture: how the board works, drawn on a white sheet with excerpts of the real board.
#pragma once

#include "canvas.hpp"

namespace kintrel::art {

inline constexpr int help_picture_width = 530;
inline constexpr int help_picture_height = 520;

void draw_help_picture(canvas& sheet);

} // namespace kintrel::art
