// Start and end of the program: the level read from the settings, the game window run modally,
// the level written back.
#include "kintrel_app.hpp"

#include "game_window.hpp"
#include "level_settings.hpp"

#include <QMessageBox>
#include <QSettings>

#include <cstdio>

namespace kintrel::qt {

int run_game(QSettings& settings, game_window& window) {
    window.session.load_level(read_level(settings));
    if (!window.session.start()) {
        QMessageBox::critical(nullptr, QStringLiteral("kintrel"),
                              QString::fromLatin1(session::start_failure_text));
        return 1;
    }
    window.exec();
    if (const std::optional<std::int32_t> level = window.session.level_to_store()) {
        if (!write_level(settings, *level)) {
            // The player loses nothing else; say it once where a desktop program says such things.
            std::fprintf(stderr, "kintrel: the level could not be saved to %s\n",
                         settings.fileName().toLocal8Bit().constData());
        }
    }
    return 0;
}

} // namespace kintrel::qt
