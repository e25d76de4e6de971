// The "?" button faces: a shaded disc with a white question mark, on black corners.
#pragma once

#include "canvas.hpp"

namespace kintrel::art {

inline constexpr int face_size = 50;

// main is the disc's colour where the light falls straight on it. The canvas is face_size times
// scale pixels square; at scale 2 the rim and the mark are drawn twice as large.
void draw_help_face(canvas& target, rgb_pixel main, int scale);

} // namespace kintrel::art
