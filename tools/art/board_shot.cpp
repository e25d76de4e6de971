// Runs the game's paint pass into a memory canvas sized so that the cell-size rule picks the wanted
// cell.
#include "board_shot.hpp"

#include "framework/dc.hpp"
#include "scaled_context.hpp"
#include "text_filter.hpp"
#include "view/board_painter.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kintrel::art {

namespace {

// The cell-size rule takes 3 origins off the width, and 3 origins and the button band off the
// height.
int client_width(const view::board_geometry& g) {
    return 3 * g.origin_x + 2 * g.degree * g.cell_size;
}
int client_height(const view::board_geometry& g) {
    return 3 * g.origin_y + 200 + 2 * g.degree * g.cell_size;
}

// The row's word in the language. The game's DC draws 8-bit text, in which only ASCII reads the
// same in every code page: a word with other letters would come out garbled, so it stops the run.
std::string_view row_word(session::language lang, const char* english) {
    const std::string_view word = session::translate(lang, english);
    if (std::any_of(word.begin(), word.end(), [](char c) { return (c & 0x80) != 0; }))
        throw std::runtime_error(std::string("the board cannot draw the word \"") +
                                 std::string(word) + "\" for \"" + english + "\" in " +
                                 session::language_code(lang));
    return word;
}

} // namespace

view::board_geometry board_shot::geometry_for(int degree, int cell_size) {
    view::board_geometry g;
    g.degree = degree;
    g.cell_size = cell_size;
    return g;
}

void board_shot::paint(gfx::draw_context& dc, model::puzzle& game, const view::board_geometry& g,
                       session::language lang) {
    const int width = client_width(g);
    const int height = client_height(g);
    text_filter without_title(dc, {view::title_text},
                              {{view::total_label, row_word(lang, view::total_label)},
                               {view::error_label, row_word(lang, view::error_label)},
                               {view::target_label, row_word(lang, view::target_label)}});
    game.update_total();
    if (view::cell_size_rule(width, height, game.degree, g.origin_x, g.origin_y) != g.cell_size)
        throw std::runtime_error("the board would be painted at another cell size");
    view::paint_board(without_title, game, g, width, height);
}

board_shot::board_shot(model::puzzle& game, int cell_size, int scale, session::language lang)
    : geometry_(geometry_for(game.degree, cell_size)), scale_(scale),
      canvas_(client_width(geometry_) * scale, client_height(geometry_) * scale) {
    // The game's own memory DC, so the excerpt is drawn exactly as the game window draws.
    framework::CMemoryDC memory(canvas_.width(), canvas_.height());
    if (!memory)
        throw std::runtime_error("cannot make a memory DC for the board");
    scaled_context scaled(memory, scale);
    gfx::draw_context& target = scale == 1 ? static_cast<gfx::draw_context&>(memory) : scaled;
    paint(target, game, geometry_, lang);
    GdiFlush();
    BitBlt(canvas_.dc(), 0, 0, canvas_.width(), canvas_.height(), memory.GetSafeHdc(), 0, 0,
           SRCCOPY);
    canvas_.flush();
}

} // namespace kintrel::art
