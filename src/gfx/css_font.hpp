// Text in drawings measured in CSS pixels (the page's canvas, SVG pictures): the pixel's size,
// the face and the stock font, written once for the module and, through the page, its script.
#pragma once

#include "gfx/draw_context.hpp"

#include <string>
#include <string_view>

namespace kintrel::gfx::css {

// CSS pixels to the inch: a size in points becomes pixels at this resolution.
inline constexpr int dpi = 96;
// Every text's face: the browser's own sans-serif.
inline constexpr std::string_view face = "sans-serif";
// The stock font, size 0 of the drawing interface: the bold face at 13 pixels, whose line is the
// 16-pixel cell of the platform's own stock font.
inline constexpr std::string_view stock_weight = "bold";
inline constexpr int stock_pixels = 13;

// The pixels of a size in tenths of a point; 0, the stock font, stays 0.
constexpr int size_pixels(int point_tenths) {
    return point_tenths > 0 ? point_pixels(point_tenths, dpi) : 0;
}

// The stock font as a CSS font, "bold 13px sans-serif": the page's script makes the others from
// their pixels and the face.
inline std::string stock_font() {
    return std::string(stock_weight) + " " + std::to_string(stock_pixels) + "px " +
           std::string(face);
}

} // namespace kintrel::gfx::css
