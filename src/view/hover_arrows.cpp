// The hover feedback: green change arrows over the columns a press would change, or their erasure.
#include "view/hover_arrows.hpp"

namespace kintrel::view {

namespace {

void arrow_pass(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                const hover_target& target) {
    const std::uint32_t other =
        target.which == model::factor::yellow ? game.cyan_bits : game.yellow_bits;
    for (int j = 0; j < g.line_count(); ++j)
        if (model::bit_set(other, j))
            draw_change_arrow(dc, arrow_column_x(g, target.t, j), g.arrow_top());
}

bool erase_pass(gfx::draw_context& dc, const board_geometry& g) {
    const gfx::scoped_pen pen(dc, gfx::pen_style::dot, arrow_pen_width, erase_color);
    if (!pen)
        return false;
    for (int k = 0; k < g.column_count(); ++k)
        draw_change_arrow(dc, g.column_x(k), g.arrow_top());
    return true;
}

} // namespace

int arrow_column_x(const board_geometry& g, int t, int j) {
    return g.origin_x + t * g.cell_size + g.half_size() - j * g.cell_size;
}

rect arrow_band(const board_geometry& g, int client_width) {
    return {0, g.arrow_top() - arrow_pen_width / 2, client_width,
            arrow_shaft_length + arrow_pen_width};
}

hover_result paint_hover(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                         std::optional<hover_target> target) {
    if (game.solved)
        return hover_result::nothing;
    // The arrow pen stays selected under the erase pen until the move is done.
    const gfx::scoped_pen arrow_pen(dc, gfx::pen_style::dot, arrow_pen_width, arrow_color);
    if (arrow_pen && target) {
        arrow_pass(dc, game, g, *target);
        return hover_result::arrows;
    }
    return erase_pass(dc, g) ? hover_result::erased : hover_result::nothing;
}

void draw_change_arrow(gfx::draw_context& dc, int x, int arrow_top) {
    const int top = arrow_top;
    const int end = arrow_top + arrow_shaft_length;
    dc.move_to(x, top);
    dc.line_to(x, end);
    dc.move_to(x, top);
    dc.line_to(x + 3, top + 5);
    dc.line_to(x - 3, top + 5);
    dc.line_to(x, top);
    dc.move_to(x, end);
    dc.line_to(x + 3, end - 5);
    dc.line_to(x - 3, end - 5);
    dc.line_to(x, end);
}

} // namespace kintrel::view
