// The page's game: the session, the canvas it paints on, and the help picture's visit. The page
// calls the session directly (bindings.cpp); only what needs the canvas or outlives a call is here.
#pragma once

#include "session/game_session.hpp"
#include "web/canvas_context.hpp"

#include <memory>

namespace kintrel::web {

class web_game : public session::game_session {
  public:
    explicit web_game(model::random_source source);

    // The whole board on the page's canvas, for the client size in CSS pixels.
    void paint(int client_width, int client_height);
    // The hover arrows for a pointer position, straight onto the canvas.
    view::hover_result hover(double x, double y);

    // True when the help picture may open; it stays marked open until close_help().
    bool open_help();
    void close_help();

  private:
    // The paint and the hover figures draw on the one canvas.
    canvas_context canvas_;
    std::unique_ptr<session::help_visit> help_;
};

} // namespace kintrel::web
