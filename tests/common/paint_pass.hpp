// The game session's paint and hover passes over a board that a test sets up by hand: the Total
// row and the solved flag, the cell size for the client, then the board; the hit-test, then the
// hover figures.
#pragma once

#include "gfx/draw_context.hpp"
#include "input/pointer.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"
#include "view/hover_arrows.hpp"

#include <cstdint>
#include <optional>

namespace kintrel::test {

struct paint_pass {
    model::puzzle game{[] { return std::optional<std::uint32_t>(7); }};
    int origin_x = 50;
    int origin_y = 30;
    int cell_size = 40;

    view::board_geometry geometry() const { return {origin_x, origin_y, cell_size, game.degree}; }
    void paint(gfx::draw_context& dc, int client_width, int client_height) {
        game.update_total();
        cell_size =
            view::cell_size_rule(client_width, client_height, game.degree, origin_x, origin_y);
        view::paint_board(dc, game, geometry(), client_width, client_height);
    }
    view::hover_result hover(gfx::draw_context& dc, int x, int y) const {
        std::optional<view::hover_target> target;
        if (const std::optional<input::blob_hit> hit = input::find_blob(geometry(), x, y))
            target = view::hover_target{hit->which, hit->t};
        return view::paint_hover(dc, game, geometry(), target);
    }
};

} // namespace kintrel::test
