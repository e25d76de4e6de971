// Antialiased GDI text on a canvas, in the face that Wine and Windows both ship.
#pragma once

#include "canvas.hpp"

#include <string>
#include <string_view>

namespace kintrel::art {

struct font_spec {
    int pixel_height;
    int weight = FW_NORMAL;
};

enum class text_align { left_wrapped, centre_wrapped, centre_single };

// Draws text inside box, the wrapped alignments broken into lines at the box's width; returns the
// height the text took. Nothing is clipped: a box smaller than its text lets the text run over,
// so measure first (measure_text) where the text is not known beforehand.
int draw_text_box(canvas& target, const font_spec& font, rgb_pixel colour, std::wstring_view text,
                  RECT box, text_align align);

struct text_size {
    int width; // of the widest line, which is more than the width asked for when a word is
    int height;
};

// The size draw_text_box gives the text in a box of the given width.
text_size measure_text(canvas& target, const font_spec& font, std::wstring_view text, int width,
                       text_align align);

// UTF-8, as the catalog holds its texts, to the UTF-16 that GDI takes; throws on bad UTF-8.
std::wstring widen(std::string_view utf8);

} // namespace kintrel::art
