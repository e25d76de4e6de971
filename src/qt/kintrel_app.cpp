// Start and end of the program: the level read from the settings, the game window run modally,
// the level written back.
#include "kintrel_app.hpp"

#include "game_window.hpp"
#include "level_settings.hpp"

#include <QMessageBox>
#include <QSettings>

#include <cstdio>

namespace kintrel::qt {

int run_game(QSettings& settings, game_window& window, const std::optional<std::string>& puzzle) {
    if (!window.start(read_level(settings))) {
        // The game's keys are not live yet: the message box has the keyboard to itself.
        QMessageBox::critical(
            nullptr, QString::fromUtf8(session::texts::desktop_title),
            QString::fromUtf8(window.session.translated(session::texts::start_failure)));
        return 1;
    }
    if (puzzle) {
        if (const std::optional<QString> problem =
                window.open_reference(QString::fromStdString(*puzzle))) {
            // The game goes on with the puzzle it dealt; the player reads why over its window.
            window.tell(
                *problem + QLatin1Char(' ') +
                QString::fromUtf8(window.session.translated(session::texts::new_puzzle_instead)));
        }
    }
    window.exec();
    if (const std::optional<std::int32_t> level = window.level_to_store()) {
        if (!write_level(settings, *level)) {
            // The player loses nothing else; say it once where a desktop program says such things.
            const std::string where = settings.fileName().toLocal8Bit().toStdString();
            std::fprintf(stderr, "%s\n",
                         session::texts::fill_in(window.session.translated(
                                                     "kintrel: the level could not be saved to %s"),
                                                 {where})
                             .c_str());
        }
    }
    return 0;
}

} // namespace kintrel::qt
