// The browser's game window: page events become session calls, responses become repaints.
#include "web/web_game.hpp"

namespace kintrel::web {

web_game::web_game(model::random_source source) : session_(std::move(source)) {}

bool web_game::start(std::int32_t stored_level) {
    return session_.start(stored_level);
}

view::button_row_layout web_game::resize(int width, int height, int reset_width, int new_width) {
    width_ = width;
    height_ = height;
    repaint();
    return session_.layout(width, height, reset_width, new_width);
}

void web_game::repaint() {
    session_.paint(board_, width_, height_);
    board_.flush();
}

int web_game::apply(session::response response) {
    int flags = 0;
    if (response.repaint) {
        repaint();
        flags |= repainted;
    }
    if (response.show_level)
        flags |= show_level;
    return flags;
}

int web_game::press(int x, int y) {
    return apply(session_.press(x, y));
}

int web_game::hover(int x, int y) {
    const view::hover_result result = session_.hover(hover_, x, y);
    hover_.flush();
    return static_cast<int>(result);
}

int web_game::character(std::uint32_t code) {
    const session::response response = session_.key(
        {.name = session::key_name::character, .character = code}, session::focus_place::other);
    return response.handled ? apply(response) : -1;
}

int web_game::reset() {
    return apply(session_.reset());
}

int web_game::new_game() {
    return apply(session_.new_game());
}

int web_game::choose_level(std::int32_t level) {
    return apply(session_.choose_level(level));
}

void web_game::tick() {
    session_.tick();
}

bool web_game::open_help() {
    auto visit = std::make_unique<session::help_visit>(session_);
    if (!*visit)
        return false;
    help_ = std::move(visit);
    return true;
}

void web_game::close_help() {
    help_.reset();
}

std::int32_t web_game::level_button() const {
    return session_.level_button();
}

void web_game::read_back_level(std::int32_t checked_button) {
    checked_on_exit_ = checked_button;
}

std::optional<std::int32_t> web_game::level_to_store() {
    if (checked_on_exit_)
        return session_.end_game(session::ending::confirmed, *checked_on_exit_);
    return session_.end_game(session::ending::dismissed);
}

} // namespace kintrel::web
