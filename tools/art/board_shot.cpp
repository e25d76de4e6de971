// Runs the game's paint pass into a memory canvas sized so that the cell-size rule picks the wanted
// cell.
#include "board_shot.hpp"

#include "framework/dc.hpp"
#include "text_filter.hpp"
#include "view/board_painter.hpp"

#include <stdexcept>

namespace kintrel::art {

namespace {

view::board_geometry geometry_for(int degree, int cell_size) {
    view::board_geometry g;
    g.degree = degree;
    g.cell_size = cell_size;
    return g;
}

// The cell-size rule takes 3 origins off the width, and 3 origins and the button band off the
// height.
int client_width(const view::board_geometry& g) {
    return 3 * g.origin_x + 2 * g.degree * g.cell_size;
}
int client_height(const view::board_geometry& g) {
    return 3 * g.origin_y + 200 + 2 * g.degree * g.cell_size;
}

} // namespace

board_shot::board_shot(model::puzzle& game, int cell_size)
    : geometry_(geometry_for(game.degree, cell_size)),
      canvas_(client_width(geometry_), client_height(geometry_)) {
    // The game's own memory DC, so the excerpt is drawn exactly as the game window draws.
    framework::CMemoryDC memory(canvas_.width(), canvas_.height());
    if (!memory)
        throw std::runtime_error("cannot make a memory DC for the board");
    text_filter without_title(memory, {view::title_text});
    game.update_total();
    if (view::cell_size_rule(canvas_.width(), canvas_.height(), game.degree, geometry_.origin_x,
                             geometry_.origin_y) != cell_size)
        throw std::runtime_error("the board would be painted at another cell size");
    view::paint_board(without_title, game, geometry_, canvas_.width(), canvas_.height());
    GdiFlush();
    BitBlt(canvas_.dc(), 0, 0, canvas_.width(), canvas_.height(), memory.GetSafeHdc(), 0, 0,
           SRCCOPY);
    canvas_.flush();
}

} // namespace kintrel::art
