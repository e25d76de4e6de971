// The fixed boards painted through the canvas back end, one call per board, for the page test
// that compares them with the Win32 renderings.
#include "fixed_boards.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"
#include "web/canvas_context.hpp"

#include <string>
#include <vector>

namespace {

const std::vector<kintrel::testing::fixed_board>& boards() {
    static const std::vector<kintrel::testing::fixed_board> all = kintrel::testing::fixed_boards();
    return all;
}

// The page's drawing context once its first board is on show.
struct board_canvas : kintrel::web::canvas_context {
    board_canvas() { keep_pixels(); }
};

} // namespace

extern "C" {

int kintrel_fixed_board_count() {
    return static_cast<int>(boards().size());
}

const char* kintrel_fixed_board_name(int i) {
    return boards().at(static_cast<std::size_t>(i)).name.c_str();
}

int kintrel_fixed_board_width(int i) {
    return boards().at(static_cast<std::size_t>(i)).client_width;
}

int kintrel_fixed_board_height(int i) {
    return boards().at(static_cast<std::size_t>(i)).client_height;
}

// Paints board i on Module.canvasContext, its text cells in the sentinel colour when marked.
void kintrel_render_fixed_board(int i, int marked) {
    const kintrel::testing::fixed_board& b = boards().at(static_cast<std::size_t>(i));
    const kintrel::model::puzzle game = kintrel::testing::fixed_game(b);
    const kintrel::view::board_geometry g{
        50, 30, kintrel::view::cell_size_rule(b.client_width, b.client_height, b.degree, 50, 30),
        b.degree};
    // One context for every board, as the page keeps one, and keeping the canvas's pixels, as
    // the page's does from its second paint on: the plain paint after the marked one draws
    // with the lines' shapes and the pixels kept from it.
    static board_canvas dc;
    if (marked != 0) {
        kintrel::testing::text_cell_marker marker(dc);
        kintrel::view::paint_board(marker, game, g, b.client_width, b.client_height);
    } else {
        kintrel::view::paint_board(dc, game, g, b.client_width, b.client_height);
    }
    dc.flush();
}
}
