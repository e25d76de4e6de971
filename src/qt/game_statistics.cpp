// The game window's finished games and its Statistics command, tied to the statistics' keeper.
#include "game_statistics.hpp"

#include "game_window.hpp"
#include "statistics_dialog.hpp"
#include "statistics_store.hpp"

namespace kintrel::qt {

void keep_statistics(game_window& window, statistics_keeper& keeper) {
    window.session.set_result_sink(
        [&keeper](const session::game_result& result) { keeper.record(result); });
    QObject::connect(&window, &game_window::statistics_requested, &window, [&window, &keeper] {
        show_statistics(&window, keeper, window.session.language(), window.session.level(),
                        window.session.today());
    });
}

} // namespace kintrel::qt
