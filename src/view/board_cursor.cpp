// The keyboard cursor on the board: its ring and its line's change arrows.
#include "view/board_cursor.hpp"

namespace kintrel::view {

// Worked example: a 10 by 10 blob at (30, 330) has a reach of 4, so the outer square is 18 by 18
// at (26, 326) and the side bands are 14 high from y 328.
std::array<rect, 4> cursor_ring(const rect& blob) {
    const int reach = cursor_ring_gap + cursor_ring_width;
    const rect outer{blob.x - reach, blob.y - reach, blob.w + 2 * reach, blob.h + 2 * reach};
    // The top and bottom bands own the corners; the side bands fit between them, so no pixel is
    // filled twice.
    const int side = outer.h - 2 * cursor_ring_width;
    return {rect{outer.x, outer.y, outer.w, cursor_ring_width},
            rect{outer.x, outer.y + outer.h - cursor_ring_width, outer.w, cursor_ring_width},
            rect{outer.x, outer.y + cursor_ring_width, cursor_ring_width, side},
            rect{outer.x + outer.w - cursor_ring_width, outer.y + cursor_ring_width,
                 cursor_ring_width, side}};
}

std::array<rect, 2> cursor_blobs(const board_geometry& g, const hover_target& line) {
    if (line.which == model::factor::yellow)
        return {g.blob(blob_row::upper_left_yellow, line.t),
                g.blob(blob_row::lower_right_yellow, line.t)};
    return {g.blob(blob_row::upper_right_cyan, line.t), g.blob(blob_row::lower_left_cyan, line.t)};
}

void paint_cursor(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                  const hover_target& line) {
    // Valid indices run from 0 to the degree inclusive. With a cell size of 0 or less,
    // line_count() is 0 and every line is turned away here.
    if (line.t < 0 || line.t >= g.line_count())
        return;
    for (const rect& blob : cursor_blobs(g, line))
        for (const rect& band : cursor_ring(blob))
            dc.fill_rect({band.x, band.y, band.w, band.h}, cursor_color);
    (void)paint_hover(dc, game, g, line);
}

} // namespace kintrel::view
