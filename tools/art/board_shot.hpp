// A game state painted offscreen by the game's own painter, for cutting excerpts out of.
#pragma once

#include "canvas.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"

namespace kintrel::art {

// Paints game at the given cell size onto a canvas just large enough for it. The title is left
// out: it belongs to the game window, not to an excerpt of the board.
class board_shot {
  public:
    board_shot(model::puzzle& game, int cell_size);

    const canvas& pixels() const { return canvas_; }
    const view::board_geometry& geometry() const { return geometry_; }

  private:
    view::board_geometry geometry_;
    canvas canvas_;
};

} // namespace kintrel::art
