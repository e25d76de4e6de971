// Antialiased GDI text on a canvas, in the face that Wine and Windows both ship.
#pragma once

#include "canvas.hpp"

#include <string_view>

namespace kintrel::art {

struct font_spec {
    int pixel_height;
    int weight = FW_NORMAL;
};

enum class text_align { left_wrapped, centre_wrapped, centre_single };

// Draws text inside box; returns the height the text took.
int draw_text_box(canvas& target, const font_spec& font, rgb_pixel colour, std::wstring_view text,
                  RECT box, text_align align);

} // namespace kintrel::art
