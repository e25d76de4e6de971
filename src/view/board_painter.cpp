// Paints the board, the Total/Error/Target panel, the banner and the title in layer order.
#include "view/board_painter.hpp"

namespace kintrel::view {

namespace {

void draw(gfx::draw_context& dc, const segment& s) {
    dc.move_to(s.from.x, s.from.y);
    dc.line_to(s.to.x, s.to.y);
}

void fill(gfx::draw_context& dc, const rect& r, gfx::color colour) {
    dc.fill_solid_rect(r.x, r.y, r.w, r.h, colour);
}

void draw_grid(gfx::draw_context& dc, const board_geometry& g) {
    const gfx::scoped_pen pen(dc, gfx::pen_style::solid, grid_pen_width, palette::grid);
    if (!pen)
        return;
    for (int t = 0; t < g.line_count(); ++t)
        draw(dc, g.yellow_line(t));
    for (int t = 0; t < g.line_count(); ++t)
        draw(dc, g.cyan_line(t));
}

void draw_factor_lines(gfx::draw_context& dc, const board_geometry& g, std::uint32_t mask,
                       gfx::color colour, segment (board_geometry::*line)(int) const) {
    const gfx::scoped_pen pen(dc, gfx::pen_style::solid, factor_pen_width, colour);
    if (!pen)
        return;
    for (int t = 0; t < g.line_count(); ++t)
        if (model::bit_set(mask, g.bit_of_line(t)))
            draw(dc, (g.*line)(t));
}

void draw_columns(gfx::draw_context& dc, const board_geometry& g) {
    // The gaps between the dots take the background colour, black since the background fill.
    const gfx::scoped_pen pen(dc, gfx::pen_style::dot, column_pen_width, palette::column);
    if (!pen)
        return;
    for (int k = 0; k < g.column_count(); ++k)
        draw(dc, g.column_line(k));
}

// The numbers and labels belong to the error-bar pen's layer and go with it when it fails.
void draw_error_strip(gfx::draw_context& dc, const board_geometry& g, const model::puzzle& game) {
    const gfx::scoped_pen pen(dc, gfx::pen_style::solid, error_pen_width, palette::error_bar);
    if (!pen)
        return;
    for (int k = 0; k < g.column_count(); ++k) {
        const int p = g.power_of_column(k);
        if (!game.solved)
            draw(dc, g.error_bar(k, game.target_coeffs[p], game.total_coeffs[p]));
        const point total = g.number_position(k, g.total_row_y());
        dc.text_out(total.x, total.y, std::to_string(game.total_coeffs[p]));
        const point target = g.number_position(k, g.target_row_y());
        dc.text_out(target.x, target.y, std::to_string(game.target_coeffs[p]));
    }
    const int x = g.label_x();
    dc.text_out(x, g.total_row_y(), "Total");
    dc.text_out(x, g.plus_label_y(), "+");
    dc.text_out(x, g.error_label_y(), "Error");
    dc.text_out(x, g.minus_label_y(), "-");
    dc.text_out(x, g.target_row_y(), "Target");
}

void draw_baseline(gfx::draw_context& dc, const board_geometry& g) {
    const gfx::scoped_pen pen(dc, gfx::pen_style::solid, baseline_pen_width, palette::baseline);
    if (!pen)
        return;
    draw(dc, g.baseline());
}

// Both texts sit on dark green cells: the banner fill leaves the background colour set.
void draw_banner(gfx::draw_context& dc, const board_geometry& g, std::int32_t elapsed_seconds) {
    fill(dc, g.banner(), palette::banner);
    {
        const gfx::scoped_point_font font(dc, congratulations_tenths);
        dc.text_out(g.banner_text_x(), g.congratulations_y(), congratulations_text);
    }
    dc.text_out(g.banner_text_x(), g.solved_in_y(), solved_in_text(elapsed_seconds));
}

void draw_blobs(gfx::draw_context& dc, const board_geometry& g) {
    struct painted_row {
        blob_row row;
        gfx::color colour;
    };
    static constexpr painted_row rows[] = {{blob_row::upper_left_yellow, palette::yellow},
                                           {blob_row::upper_right_cyan, palette::cyan},
                                           {blob_row::lower_right_yellow, palette::yellow},
                                           {blob_row::lower_left_cyan, palette::cyan}};
    for (const painted_row& r : rows)
        for (int t = 0; t < g.line_count(); ++t)
            fill(dc, g.blob(r.row, t), r.colour);
}

void draw_squares(gfx::draw_context& dc, const board_geometry& g, const model::puzzle& game) {
    // r is the yellow bit number, u the cyan line index; yellow line n - r crosses cyan line u.
    for (int r = 0; r < g.line_count(); ++r)
        for (int u = 0; u < g.line_count(); ++u)
            if (model::bit_set(game.yellow_bits, r) &&
                model::bit_set(game.cyan_bits, g.bit_of_line(u)))
                fill(dc, g.intersection_square(g.degree - r, u), palette::square);
}

void draw_title(gfx::draw_context& dc, const board_geometry& g) {
    // The blob and square fills have left the background colour white or cyan.
    dc.set_bk_color(palette::background);
    const gfx::scoped_point_font font(dc, title_tenths);
    const point p = g.title_position();
    dc.text_out(p.x, p.y, title_text);
}

} // namespace

std::string solved_in_text(std::int32_t elapsed_seconds) {
    return "Solved in " + std::to_string(elapsed_seconds) + " seconds";
}

void paint_board(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                 int client_width, int client_height) {
    dc.fill_solid_rect(0, 0, client_width, client_height, palette::background);
    draw_grid(dc, g);
    draw_factor_lines(dc, g, game.yellow_bits, palette::yellow, &board_geometry::yellow_line);
    draw_factor_lines(dc, g, game.cyan_bits, palette::cyan, &board_geometry::cyan_line);
    draw_columns(dc, g);
    dc.set_text_color(palette::text);
    draw_error_strip(dc, g, game);
    if (game.solved)
        draw_banner(dc, g, game.elapsed_seconds);
    else
        draw_baseline(dc, g);
    draw_blobs(dc, g);
    draw_squares(dc, g, game);
    draw_title(dc, g);
}

} // namespace kintrel::view
