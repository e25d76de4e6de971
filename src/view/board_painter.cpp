// Paints the board, the Total/Error/Target panel, the banner and the title in layer order.
#include "view/board_painter.hpp"

namespace kintrel::view {

namespace {

gfx::point at(point p) {
    return {p.x, p.y};
}

void draw(gfx::draw_context& dc, const segment& s, const gfx::pen& pen) {
    dc.line(at(s.from), at(s.to), pen);
}

void fill(gfx::draw_context& dc, const rect& r, gfx::color colour) {
    dc.fill_rect({r.x, r.y, r.w, r.h}, colour);
}

// Numbers and labels: the default font, white on black cells.
void label(gfx::draw_context& dc, point p, std::string_view text) {
    dc.text(at(p), text, 0, palette::text, palette::background);
}

void draw_grid(gfx::draw_context& dc, const board_geometry& g) {
    if (!dc.pen_ready(pens::grid))
        return;
    for (int t = 0; t < g.line_count(); ++t)
        draw(dc, g.yellow_line(t), pens::grid);
    for (int t = 0; t < g.line_count(); ++t)
        draw(dc, g.cyan_line(t), pens::grid);
}

void draw_factor_lines(gfx::draw_context& dc, const board_geometry& g, std::uint32_t mask,
                       const gfx::pen& pen, segment (board_geometry::*line)(int) const) {
    if (!dc.pen_ready(pen))
        return;
    for (int t = 0; t < g.line_count(); ++t)
        if (model::bit_set(mask, g.bit_of_line(t)))
            draw(dc, (g.*line)(t), pen);
}

void draw_columns(gfx::draw_context& dc, const board_geometry& g) {
    if (!dc.pen_ready(pens::column))
        return;
    for (int k = 0; k < g.column_count(); ++k)
        draw(dc, g.column_line(k), pens::column);
}

// The numbers and labels belong to the error-bar pen's layer and go with it when it fails.
void draw_error_strip(gfx::draw_context& dc, const board_geometry& g, const model::puzzle& game,
                      const board_words& words) {
    if (!dc.pen_ready(pens::error_bar))
        return;
    for (int k = 0; k < g.column_count(); ++k) {
        const int p = g.power_of_column(k);
        if (!game.solved)
            draw(dc, g.error_bar(k, game.target_coeffs[p], game.total_coeffs[p]), pens::error_bar);
        label(dc, g.number_position(k, g.total_row_y()), std::to_string(game.total_coeffs[p]));
        label(dc, g.number_position(k, g.target_row_y()), std::to_string(game.target_coeffs[p]));
    }
    const int x = g.label_x();
    label(dc, {x, g.total_row_y()}, words.total);
    label(dc, {x, g.plus_label_y()}, "+");
    label(dc, {x, g.error_label_y()}, words.error);
    label(dc, {x, g.minus_label_y()}, "-");
    label(dc, {x, g.target_row_y()}, words.target);
}

void draw_baseline(gfx::draw_context& dc, const board_geometry& g) {
    if (!dc.pen_ready(pens::baseline))
        return;
    draw(dc, g.baseline(), pens::baseline);
}

// Both texts sit on dark green cells. At a cell size of 0 or less the banner has no width, so
// it is not filled at all (its formula would give a width of 0 or less); the texts still come
// out where the formulas put them, on their green cells.
void draw_banner(gfx::draw_context& dc, const board_geometry& g, const board_words& words) {
    if (g.cell_size > 0)
        fill(dc, g.banner(), palette::banner);
    dc.text({g.banner_text_x(), g.congratulations_y()}, words.congratulations + ' ',
            congratulations_tenths, palette::text, palette::banner);
    dc.text({g.banner_text_x(), g.solved_in_y()}, words.solved_in, 0, palette::text,
            palette::banner);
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

void draw_title(gfx::draw_context& dc, const board_geometry& g, const board_words& words) {
    dc.text(at(g.title_position()), title_text, words.title_size, palette::text,
            palette::background);
}

} // namespace

std::string solved_in_text(std::int32_t elapsed_seconds) {
    return "Solved in " + std::to_string(elapsed_seconds) + " seconds";
}

board_words english_words(std::int32_t elapsed_seconds) {
    board_words words;
    words.solved_in = solved_in_text(elapsed_seconds);
    return words;
}

void paint_board(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                 int client_width, int client_height) {
    paint_board(dc, game, g, client_width, client_height, english_words(game.elapsed_seconds));
}

void paint_board(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                 int client_width, int client_height, const board_words& words) {
    dc.fill_rect({0, 0, client_width, client_height}, palette::background);
    draw_grid(dc, g);
    draw_factor_lines(dc, g, game.yellow_bits, pens::yellow, &board_geometry::yellow_line);
    draw_factor_lines(dc, g, game.cyan_bits, pens::cyan, &board_geometry::cyan_line);
    draw_columns(dc, g);
    draw_error_strip(dc, g, game, words);
    if (game.solved)
        draw_banner(dc, g, words);
    else
        draw_baseline(dc, g);
    if (words.title_under_blobs)
        draw_title(dc, g, words);
    draw_blobs(dc, g);
    draw_squares(dc, g, game);
    if (!words.title_under_blobs)
        draw_title(dc, g, words);
}

} // namespace kintrel::view
