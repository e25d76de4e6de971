// The game window's behaviour without a window: start, commands, keys, clock, pointer, layout,
// paint and the level-setting rules.
#include "session/game_session.hpp"

#include "input/pointer.hpp"
#include "view/board_painter.hpp"

#include <stdexcept>

namespace kintrel::session {

namespace {

constexpr response repaint_board{.repaint = true};

} // namespace

help_visit::help_visit(game_session& session) : owner_(session.help_open_ ? nullptr : &session) {
    if (owner_ != nullptr)
        owner_->help_open_ = true;
}

help_visit::~help_visit() {
    if (owner_ != nullptr)
        owner_->help_open_ = false;
}

game_session::game_session(model::random_source source) : game(std::move(source)) {}

void game_session::load_level(std::int32_t stored) {
    game.current_level = stored;
}

bool game_session::start() {
    game.degree = model::degree_for_level(game.current_level);
    for (int attempt = 0; attempt < start_draw_attempts && !started_; ++attempt) {
        try {
            game.new_puzzle();
            started_ = true;
        } catch (const std::out_of_range&) {
            // An empty target would count as solved by two empty masks; never show that.
        }
    }
    return started_;
}

std::int32_t game_session::level_button() const {
    const std::int32_t level = game.current_level;
    return level >= 0 && level < level_button_count ? level : no_level_checked;
}

void game_session::read_back_level(std::int32_t checked_button) {
    game.current_level = checked_button;
}

std::optional<std::int32_t> game_session::level_to_store() const {
    if (!started_)
        return std::nullopt;
    return game.current_level;
}

response game_session::new_game() {
    try {
        game.new_puzzle();
    } catch (const std::out_of_range&) {
        // The draw changed nothing: the player keeps the puzzle on the board.
    }
    return repaint_board;
}

response game_session::reset() {
    game.reset_puzzle();
    return repaint_board;
}

response game_session::hint() {
    return {.repaint = game.give_hint()};
}

response game_session::choose_level(std::int32_t level) {
    try {
        game.set_level(level);
    } catch (const std::out_of_range&) {
        // The level stays as it was, but the click already checked the new button.
        return {.repaint = true, .show_level = true};
    }
    return repaint_board;
}

response game_session::game_key(input::game_key_code code) {
    switch (code) {
    case input::GAME_KEY_HINT:
        return hint();
    case input::GAME_KEY_RESET:
        return reset();
    case input::GAME_KEY_NEW:
        return new_game();
    case input::GAME_KEY_NONE:
        break;
    }
    return repaint_board;
}

std::optional<response> game_session::character(std::uint64_t code) {
    const input::game_key_code key = input::game_key_for_char(code);
    if (key == input::GAME_KEY_NONE)
        return std::nullopt;
    return game_key(key);
}

void game_session::tick() {
    game.tick_second();
}

response game_session::press(int x, int y) {
    if (const std::optional<input::blob_hit> hit = input::find_blob(geometry(), x, y))
        game.toggle_bit(hit->which, hit->bit);
    return repaint_board;
}

view::hover_result game_session::hover(gfx::draw_context& dc, int x, int y) const {
    const view::board_geometry g = geometry();
    std::optional<view::hover_target> target;
    if (const std::optional<input::blob_hit> hit = input::find_blob(g, x, y))
        target = view::hover_target{hit->which, hit->t};
    return view::paint_hover(dc, game, g, target);
}

view::button_row_layout game_session::layout(int client_width, int client_height, int reset_width,
                                             int new_width) {
    cell_size = view::cell_size_rule(client_width, client_height, game.degree, origin_x, origin_y);
    return view::layout_button_row(client_width, game.degree, cell_size, origin_y, reset_width,
                                   new_width);
}

void game_session::paint(gfx::draw_context& dc, int client_width, int client_height) {
    game.update_total();
    cell_size = view::cell_size_rule(client_width, client_height, game.degree, origin_x, origin_y);
    view::paint_board(dc, game, geometry(), client_width, client_height);
}

} // namespace kintrel::session
