// The game window's statistics: every game it reports recorded, its Statistics command answered
// with the statistics window.
#pragma once

namespace kintrel::qt {

class game_window;
class statistics_keeper;

// From now on the window's finished games go to the keeper, and its Statistics command shows the
// keeper's figures on the session's day, the chart of the level in force first. The keeper must
// outlive the window.
void keep_statistics(game_window& window, statistics_keeper& keeper);

} // namespace kintrel::qt
