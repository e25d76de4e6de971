// The keyboard cursor on the board: a ring around both blobs of its line, and its line's change
// arrows, drawn only while the board has the keyboard focus.
#pragma once

#include "gfx/draw_context.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"
#include "view/hover_arrows.hpp"

#include <array>

namespace kintrel::view {

// Light magenta: at least 3:1 against the black background and against the yellow and cyan
// blobs it stands beside (relative luminance about 0.20, between the 0.10 that black needs and
// the 0.23 that cyan allows).
inline constexpr gfx::color cursor_color = gfx::rgb(220, 0, 220);
inline constexpr int cursor_ring_width = 2;
// Black pixels between a blob and its ring, so that the ring never touches the blob's colour.
inline constexpr int cursor_ring_gap = 2;

// The ring around one blob as four filled bands (top, bottom, left, right), so that every
// back end covers the same pixels.
std::array<rect, 4> cursor_ring(const rect& blob);

// The two blobs of the cursor's line, upper row first.
std::array<rect, 2> cursor_blobs(const board_geometry& g, const hover_target& line);

// The ring around both blobs of the line, then, unless the puzzle is solved, the change arrows
// that a toggle of the line would give, as a hover over its blob draws them.
void paint_cursor(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                  const hover_target& line);

} // namespace kintrel::view
