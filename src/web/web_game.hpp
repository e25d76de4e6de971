// The page's game: the session, the canvas it paints on, and the help picture's visit. The page
// calls the session directly (bindings.cpp); only what needs the canvas or outlives a call is here.
#pragma once

#include "session/game_session.hpp"
#include "session/statistics.hpp"
#include "web/canvas_context.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kintrel::web {

class web_game : public session::game_session {
  public:
    explicit web_game(model::random_source source);

    // The whole board on the page's canvas, for the client size in CSS pixels.
    void paint(int client_width, int client_height);
    // The hover arrows for a pointer position, straight onto the canvas.
    view::hover_result hover(double x, double y);

    // The page's canvas keeps a copy of its pixels from now on, for this game and the next
    // (canvas_context::keep_pixels); the page asks for it once its first board is on show.
    static void keep_pixels();

    // The player's statistics, counted from every game this one reports; the page keeps their
    // record in its storage.
    const session::statistics& statistics() const { return statistics_; }
    // The kept record read in place of the statistics so far; nothing changes where it cannot be
    // read, and the answer says why.
    std::optional<session::record_problem> read_statistics(std::string_view record);
    // The record to keep, once for each change since the last call; none without a change.
    std::optional<std::string> take_statistics();
    // Every figure back to zero.
    void reset_statistics();

    // True when the help picture may open; it stays marked open until close_help().
    bool open_help();
    void close_help();

  private:
    // The paint and the hover figures of every game draw on the page's one canvas.
    static canvas_context& canvas();

    std::unique_ptr<session::help_visit> help_;
    session::statistics statistics_;
    bool statistics_changed_ = false;
};

} // namespace kintrel::web
