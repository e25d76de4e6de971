// The page's game: painting and hovering go to the canvas, the help picture's visit is kept.
#include "web/web_game.hpp"

namespace kintrel::web {

web_game::web_game(model::random_source source)
    : game_session(std::move(source), session::steady_milliseconds, session::front_end::web) {}

canvas_context& web_game::canvas() {
    static canvas_context page_canvas;
    return page_canvas;
}

void web_game::keep_pixels() {
    canvas().keep_pixels();
}

void web_game::paint(int client_width, int client_height) {
    game_session::paint(canvas(), client_width, client_height);
    canvas().flush();
}

view::hover_result web_game::hover(double x, double y) {
    const view::hover_result result = game_session::hover(canvas(), x, y);
    canvas().flush();
    return result;
}

bool web_game::open_help() {
    auto visit = std::make_unique<session::help_visit>(*this);
    if (!*visit)
        return false;
    help_ = std::move(visit);
    return true;
}

void web_game::close_help() {
    help_.reset();
}

} // namespace kintrel::web
