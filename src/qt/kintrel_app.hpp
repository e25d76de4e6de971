// Start and end of the program: the level read from the settings, the game window run modally,
// the level written back.
#pragma once

#include <optional>
#include <string>

class QSettings;

namespace kintrel::qt {

class game_window;

// Runs the game window once, on the board a reference names where the command line gave one;
// returns the process exit code.
int run_game(QSettings& settings, game_window& window,
             const std::optional<std::string>& puzzle = std::nullopt);

} // namespace kintrel::qt
