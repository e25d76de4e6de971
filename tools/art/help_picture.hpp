// The help picture: how the board works, drawn on a white sheet with excerpts of the real board.
#pragma once

#include "canvas.hpp"

namespace kintrel::art {

inline constexpr int help_picture_width = 530;
inline constexpr int help_picture_height = 520;

// The sheet is help_picture_width by help_picture_height times scale; at scale 2 the texts,
// pointers and board excerpts are drawn twice as large.
void draw_help_picture(canvas& sheet, int scale);

} // namespace kintrel::art
