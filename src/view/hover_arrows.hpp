// The hover feedback: green change arrows over the columns a press would change, or their erasure.
#pragma once

#include "gfx/draw_context.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"

#include <optional>

namespace kintrel::view {

inline constexpr gfx::color arrow_color = gfx::rgb(128, 255, 128);
inline constexpr gfx::color erase_color = gfx::rgb(0, 0, 0);
// A dotted pen this wide draws solid, so an erase figure in a pen of the same width covers an
// arrow exactly.
inline constexpr int arrow_pen_width = 2;
inline constexpr gfx::pen arrow_pen{gfx::pen_style::dot, arrow_pen_width, arrow_color};
inline constexpr gfx::pen erase_pen{gfx::pen_style::dot, arrow_pen_width, erase_color};
// From the arrow top to the lower head's point.
inline constexpr int arrow_shaft_length = 30;

// The blob under the pointer: its factor and its line index t.
struct hover_target {
    model::factor which;
    int t;
};

// 'arrows': the pointer is over a blob and the caller shows the hand cursor.
// 'erased': the black figures were drawn at every column. 'nothing': nothing was drawn.
enum class hover_result { nothing, arrows, erased };

// The move handler's drawing: nothing while solved; else arrows at the columns that a press on
// the target would change, or the erase pass when there is no target (or no arrow pen). A
// resting line (the keyboard cursor's) keeps its arrows when there is no target: they are drawn
// again after the erase pass.
hover_result paint_hover(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                         std::optional<hover_target> target,
                         std::optional<hover_target> resting = std::nullopt);

// Flipping bit b of one factor changes the Total of power b + j for every set bit j of the other
// factor; that column stands at X0 + t*c + N - j*c.
int arrow_column_x(const board_geometry& g, int t, int j);

// The band of client rows that the arrows and their erasure can touch, across the whole width:
// the shaft's rows widened by the pen's round ends, which reach arrow_pen_width / 2 rows above
// an end point and the rest of the pen's width, less the point's own row, below it.
rect arrow_band(const board_geometry& g, int client_width);

// A 30-pixel shaft at x from arrow_top down, with a 5-pixel, 6-pixel-wide head at each end.
void draw_change_arrow(gfx::draw_context& dc, int x, int arrow_top, const gfx::pen& pen);

} // namespace kintrel::view
