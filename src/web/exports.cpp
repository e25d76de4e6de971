// The functions page.js calls: one game window per run of the page, made by kintrel_start.
#include "web/web_game.hpp"

#include <emscripten/emscripten.h>

#include <memory>

namespace {

std::unique_ptr<kintrel::web::web_game> game;
// Top, Reset x, New x, Exit x of the last button row, read by the page from the heap.
int button_row[4] = {};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kintrel_start(std::int32_t stored_level) {
    game = std::make_unique<kintrel::web::web_game>();
    return game->start(stored_level) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* kintrel_start_failure_text() {
    return kintrel::session::texts::start_failure;
}

EMSCRIPTEN_KEEPALIVE int* kintrel_resize(int width, int height, int reset_width, int new_width) {
    const kintrel::view::button_row_layout row =
        game->resize(width, height, reset_width, new_width);
    button_row[0] = row.top;
    button_row[1] = row.reset_x;
    button_row[2] = row.new_x;
    button_row[3] = row.exit_x;
    return button_row;
}

EMSCRIPTEN_KEEPALIVE void kintrel_repaint() {
    game->repaint();
}

EMSCRIPTEN_KEEPALIVE int kintrel_press(int x, int y) {
    return game->press(x, y);
}

EMSCRIPTEN_KEEPALIVE int kintrel_hover(int x, int y) {
    return game->hover(x, y);
}

EMSCRIPTEN_KEEPALIVE int kintrel_character(std::uint32_t code) {
    return game->character(code);
}

EMSCRIPTEN_KEEPALIVE int kintrel_reset() {
    return game->reset();
}

EMSCRIPTEN_KEEPALIVE int kintrel_new() {
    return game->new_game();
}

EMSCRIPTEN_KEEPALIVE int kintrel_choose_level(std::int32_t level) {
    return game->choose_level(level);
}

EMSCRIPTEN_KEEPALIVE void kintrel_tick() {
    game->tick();
}

EMSCRIPTEN_KEEPALIVE int kintrel_open_help() {
    return game->open_help() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kintrel_close_help() {
    game->close_help();
}

EMSCRIPTEN_KEEPALIVE std::int32_t kintrel_level_button() {
    return game->level_button();
}

EMSCRIPTEN_KEEPALIVE void kintrel_read_back_level(std::int32_t checked_button) {
    game->read_back_level(checked_button);
}

EMSCRIPTEN_KEEPALIVE int kintrel_has_level_to_store() {
    return game->level_to_store().has_value() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t kintrel_level_to_store() {
    return game->level_to_store().value_or(0);
}

// For the screen readers' announcement of a solved board.
EMSCRIPTEN_KEEPALIVE int kintrel_solved() {
    return game->session().solved() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t kintrel_elapsed_seconds() {
    return game->session().elapsed_seconds();
}

} // extern "C"
