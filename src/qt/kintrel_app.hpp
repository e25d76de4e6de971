// Start and end of the program: the level read from the settings, the game window run modally,
// the level written back.
#pragma once

class QSettings;

namespace kintrel::qt {

class game_window;

// Runs the game window once; returns the process exit code.
int run_game(QSettings& settings, game_window& window);

} // namespace kintrel::qt
