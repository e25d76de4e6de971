// The browser's game window: the session, the canvas it paints on, and what the page's events
// become. It holds no game rule; the page (page.js) holds the controls and the settings store.
#pragma once

#include "session/game_session.hpp"
#include "web/canvas_context.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace kintrel::web {

// What the page does after a call, as flag bits: the board was repainted already.
enum response_flag : int {
    repainted = 1,
    // Check the level button that level_button() names again.
    show_level = 2,
};

class web_game {
  public:
    explicit web_game(model::random_source source = model::system_random);

    // The stored level comes into force and the first puzzle is drawn. False when no puzzle
    // could be drawn: the page shows session::texts::start_failure and stores nothing.
    bool start(std::int32_t stored_level);

    // A new client size: a full repaint, then the button row for the push buttons' widths.
    view::button_row_layout resize(int width, int height, int reset_width, int new_width);
    void repaint();

    int press(int x, int y);
    // view::hover_result as an int: 1 arrows (the page shows the hand cursor), 2 erased.
    int hover(int x, int y);
    // -1 when the character is no game key (the page lets the browser have it).
    int character(std::uint32_t code);
    int reset();
    int new_game();
    int choose_level(std::int32_t level);
    void tick();

    // True when the help picture may open; it stays marked open until close_help().
    bool open_help();
    void close_help();

    std::int32_t level_button() const;
    // Exit: the checked level button, or session::no_level, is read back first.
    void read_back_level(std::int32_t checked_button);
    std::optional<std::int32_t> level_to_store();

    const session::game_session& session() const { return session_; }

  private:
    int apply(session::response response);

    session::game_session session_;
    canvas_context board_{line_mode::browser};
    canvas_context hover_{line_mode::whole_pixels};
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<session::help_visit> help_;
    std::optional<std::int32_t> checked_on_exit_;
};

} // namespace kintrel::web
