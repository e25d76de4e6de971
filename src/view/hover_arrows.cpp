// The hover feedback: green change arrows over the columns a press would change, or their erasure.
#include "view/hover_arrows.hpp"

namespace kintrel::view {

namespace {

void arrow_pass(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                const hover_target& target) {
    const std::uint32_t other =
        target.which == model::factor::yellow ? game.cyan_bits : game.yellow_bits;
    // Here j is a bit number of the other factor, not a line index; line_count() serves as the
    // bound because bits 0 to degree match the lines one to one.
    for (int j = 0; j < g.line_count(); ++j)
        if (model::bit_set(other, j))
            draw_change_arrow(dc, arrow_column_x(g, target.t, j), g.arrow_top(), arrow_pen);
}

// Covers every column because no record is kept of which ones hold arrows.
void erase_pass(gfx::draw_context& dc, const board_geometry& g) {
    for (int k = 0; k < g.column_count(); ++k)
        draw_change_arrow(dc, g.column_x(k), g.arrow_top(), erase_pen);
}

} // namespace

// With the default geometry, t = 2 and j = 3 give 50 + 80 + 320 - 120 = 330, which is column t + n
// - j = 7.
int arrow_column_x(const board_geometry& g, int t, int j) {
    return g.origin_x + t * g.cell_size + g.half_size() - j * g.cell_size;
}

// For an arrow top of 720 the band starts at 719 and is 32 high, so its last row is 750, the
// shaft's end point.
rect arrow_band(const board_geometry& g, int client_width) {
    return {0, g.arrow_top() - arrow_pen_width / 2, client_width,
            arrow_shaft_length + arrow_pen_width};
}

hover_result paint_hover(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                         std::optional<hover_target> target, std::optional<hover_target> resting) {
    if (game.solved)
        return hover_result::nothing;
    // Without the arrow pen a move over a blob erases, as a move off the blobs does.
    if (dc.pen_ready(arrow_pen) && target) {
        arrow_pass(dc, game, g, *target);
        return hover_result::arrows;
    }
    if (!dc.pen_ready(erase_pen))
        return hover_result::nothing;
    erase_pass(dc, g);
    // Must follow the erase pass, which blackens the resting line's columns too. The result stays
    // 'erased', since the pointer itself is over no blob.
    if (resting && dc.pen_ready(arrow_pen))
        arrow_pass(dc, game, g, *resting);
    return hover_result::erased;
}

void draw_change_arrow(gfx::draw_context& dc, int x, int arrow_top, const gfx::pen& pen) {
    const gfx::point top{x, arrow_top};
    const gfx::point end{x, arrow_top + arrow_shaft_length};
    dc.line(top, end, pen);
    // Repeating the tip as the last point closes the triangle.
    const gfx::point upper_head[] = {top, {x + 3, arrow_top + 5}, {x - 3, arrow_top + 5}, top};
    dc.polyline(upper_head, pen);
    const gfx::point lower_head[] = {end, {x + 3, end.y - 5}, {x - 3, end.y - 5}, end};
    dc.polyline(lower_head, pen);
}

} // namespace kintrel::view
