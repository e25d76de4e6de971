// Blob hit-testing, the press toggle and the hover arrows of the game window's pointer.
#pragma once

#include "gfx/draw_context.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"

#include <optional>

namespace kintrel::input {

inline constexpr gfx::color arrow_color = gfx::rgb(128, 255, 128);
inline constexpr gfx::color erase_color = gfx::rgb(0, 0, 0);
// At this width the platform draws a dotted pen solid, so an erase figure covers an arrow.
inline constexpr int arrow_pen_width = 2;

struct blob_hit {
    view::blob_row row;
    int t;
    model::factor which;
    int bit;
};

// The first blob, in hit-test order and t ascending, whose rectangle holds the point. None when
// cell_size <= 0.
std::optional<blob_hit> find_blob(const view::board_geometry& g, int x, int y);

// Flips the bit of the blob under the point; true when a blob was hit. Solved or not.
bool press_blob(model::puzzle& game, const view::board_geometry& g, int x, int y);

// 'arrows': the pointer is over a blob and the caller shows the hand cursor.
// 'erased': the black figures were drawn at every column. 'nothing': nothing was drawn.
enum class hover_result { nothing, arrows, erased };

// The move handler's drawing: nothing while solved; else arrow pen, find_blob, arrows at the
// columns that a press would change, or the erase pass.
hover_result hover(gfx::draw_context& dc, const model::puzzle& game, const view::board_geometry& g,
                   int x, int y);

// A 30-pixel shaft at x from arrow_top down, with a 5-pixel, 6-pixel-wide head at each end, in
// the selected pen.
void draw_change_arrow(gfx::draw_context& dc, int x, int arrow_top);

} // namespace kintrel::input
