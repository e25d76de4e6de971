// The application icon: the top corner of the board, in every size and colour depth the shell asks
// for.
#pragma once

#include "canvas.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kintrel::art {

// Renders the icon image for target's size (square) divided by scale, drawn scale times as large.
void draw_icon_image(canvas& target, int scale);

// The icon for launchers that cut it to any shape: black to every edge, the board's corner within
// the central 80% circle.
void draw_maskable_icon(canvas& target);

// The scalable icon: the large icon's window of the board as SVG, size pixels square.
std::string icon_svg(int size);

// 16, 24, 32 and 48 pixels at 16 and 256 colours, then 128 and 256 in true colour as the given
// PNG streams: compressed, the two largest images cost kilobytes instead of a quarter megabyte.
void write_icon_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& png128,
                     const std::vector<std::uint8_t>& png256);

} // namespace kintrel::art
