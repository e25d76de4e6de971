// Blob hit-testing, the press toggle and the hover arrows of the game window's pointer.
#include "input/pointer.hpp"

namespace kintrel::input {

namespace {

bool is_yellow(view::blob_row row) {
    return row == view::blob_row::upper_left_yellow || row == view::blob_row::lower_right_yellow;
}

// Flipping bit b of one factor changes the Total of power b + j for every set bit j of the
// other factor; that column stands at X0 + t*c + N - j*c.
void arrow_pass(gfx::draw_context& dc, const model::puzzle& game, const view::board_geometry& g,
                const blob_hit& hit) {
    const std::uint32_t other =
        hit.which == model::factor::yellow ? game.cyan_bits : game.yellow_bits;
    for (int j = 0; j < g.line_count(); ++j)
        if (model::bit_set(other, j))
            draw_change_arrow(dc,
                              g.origin_x + hit.t * g.cell_size + g.half_size() - j * g.cell_size,
                              g.arrow_top());
}

bool erase_pass(gfx::draw_context& dc, const view::board_geometry& g) {
    const gfx::scoped_pen pen(dc, gfx::pen_style::dot, arrow_pen_width, erase_color);
    if (!pen)
        return false;
    for (int k = 0; k < g.column_count(); ++k)
        draw_change_arrow(dc, g.column_x(k), g.arrow_top());
    return true;
}

} // namespace

std::optional<blob_hit> find_blob(const view::board_geometry& g, int x, int y) {
    for (const view::blob_row row : view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t)
            if (g.blob(row, t).contains(x, y))
                return blob_hit{row, t,
                                is_yellow(row) ? model::factor::yellow : model::factor::cyan,
                                g.bit_of_line(t)};
    return std::nullopt;
}

bool press_blob(model::puzzle& game, const view::board_geometry& g, int x, int y) {
    const std::optional<blob_hit> hit = find_blob(g, x, y);
    if (!hit)
        return false;
    game.toggle_bit(hit->which, hit->bit);
    return true;
}

hover_result hover(gfx::draw_context& dc, const model::puzzle& game, const view::board_geometry& g,
                   int x, int y) {
    if (game.solved)
        return hover_result::nothing;
    // The arrow pen stays selected under the erase pen until the move is done.
    const gfx::scoped_pen arrow_pen(dc, gfx::pen_style::dot, arrow_pen_width, arrow_color);
    if (arrow_pen) {
        if (const std::optional<blob_hit> hit = find_blob(g, x, y)) {
            arrow_pass(dc, game, g, *hit);
            return hover_result::arrows;
        }
    }
    return erase_pass(dc, g) ? hover_result::erased : hover_result::nothing;
}

void draw_change_arrow(gfx::draw_context& dc, int x, int arrow_top) {
    const int top = arrow_top;
    const int end = arrow_top + 30;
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

} // namespace kintrel::input
