// A fixed board painted by the Qt back end into an image at 96 dpi, at a device pixel ratio, with
// or without its text cells marked: what the Win32 renderings and the scale-2 board are compared
// with.
#pragma once

#include "fixed_boards.hpp"
#include "qt_draw_context.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"

#include <QImage>
#include <QPainter>

namespace kintrel::testing {

inline QImage painted_fixed_board(const fixed_board& board, int ratio, bool marked) {
    const model::puzzle game = fixed_game(board);
    QImage image(board.client_width * ratio, board.client_height * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(3780); // 96 dpi, as the Win32 renderings
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    qt::qt_draw_context dc(painter);
    const view::board_geometry g{
        50, 30, view::cell_size_rule(board.client_width, board.client_height, board.degree, 50, 30),
        board.degree};
    if (marked) {
        text_cell_marker marker(dc);
        view::paint_board(marker, game, g, board.client_width, board.client_height);
    } else {
        view::paint_board(dc, game, g, board.client_width, board.client_height);
    }
    return image;
}

} // namespace kintrel::testing
