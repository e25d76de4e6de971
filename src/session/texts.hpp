// Every text the game shows, in UTF-8, so that no front end spells one again.
#pragma once

#include "view/board_painter.hpp"

#include <cstdint>
#include <string>

namespace kintrel::session::texts {

// The game window's caption.
inline constexpr const char* title = "kintrel";
// The game window's caption on the Linux desktop, where the task bar and the window switcher show
// it as the program's name: spelt as the menu entry spells it.
inline constexpr const char* desktop_title = "Kintrel";
// The help picture's caption.
inline constexpr const char* help_title = "Kintrel";
// Under the level buttons until the window's first size change.
inline constexpr const char* notice = "\u00a9 Tallow Brightmesh";

// The level buttons, for levels 0, 1 and 2.
inline constexpr const char* level_names[] = {"Easy", "Medium", "Hard"};
inline constexpr const char* reset_button = "Reset";
inline constexpr const char* new_button = "New";
inline constexpr const char* exit_button = "Exit";
// The "?" button's accessible name.
inline constexpr const char* help_button = "Help";
inline constexpr const char* help_ok_button = "OK";

// Shown when no puzzle could be drawn at the start; the game then closes and stores nothing.
inline constexpr const char* start_failure =
    "kintrel could not draw a puzzle: the system's random number source failed.";

// The web page's texts once a game has ended there: the page stays, a window would close.
inline constexpr const char* ended_level_kept = "Your level is kept for the next game.";
inline constexpr const char* ended_cannot_start = "Kintrel could not start in this browser.";

// The board's own texts (its title, the banner's lines) are the view's, which paints them:
// view::title_text, view::congratulations_text, view::solved_in_text.

// A status line (the web's live region) for a solved board; empty while unsolved.
inline std::string solved_status(std::int32_t seconds) {
    return "Congratulations! " + view::solved_in_text(seconds) + ".";
}

} // namespace kintrel::session::texts
