// The page's game: painting and hovering go to the canvas, the help picture's visit is kept.
#include "web/web_game.hpp"

namespace kintrel::web {

web_game::web_game(model::random_source source) : game_session(std::move(source)) {}

void web_game::paint(int client_width, int client_height) {
    game_session::paint(canvas_, client_width, client_height);
    canvas_.flush();
}

view::hover_result web_game::hover(double x, double y) {
    const view::hover_result result = game_session::hover(canvas_, x, y);
    canvas_.flush();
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
