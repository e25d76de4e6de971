// A game state painted offscreen by the game's own painter, for cutting excerpts out of.
#pragma once

#include "canvas.hpp"
#include "gfx/draw_context.hpp"
#include "model/puzzle.hpp"
#include "session/catalog.hpp"
#include "view/board_geometry.hpp"

namespace kintrel::art {

// Paints game at the given cell size onto a canvas just large enough for it, drawn scale times as
// large (the geometry stays the game's; the canvas's pixels are scale times its pixels). The
// title is left out: it belongs to the game window, not to an excerpt of the board. The words by
// the rows (Total, Error, Target) are the language's, from the catalog.
class board_shot {
  public:
    board_shot(model::puzzle& game, int cell_size, int scale = 1,
               session::language lang = session::language::en);

    // The geometry a shot at this cell size has, and its paint pass (title left out) on any
    // context: the scalable icon is written from the same pass.
    static view::board_geometry geometry_for(int degree, int cell_size);
    static void paint(gfx::draw_context& dc, model::puzzle& game, const view::board_geometry& g,
                      session::language lang = session::language::en);

    const canvas& pixels() const { return canvas_; }
    const view::board_geometry& geometry() const { return geometry_; }
    int scale() const { return scale_; }

  private:
    view::board_geometry geometry_;
    int scale_;
    canvas canvas_;
};

} // namespace kintrel::art
