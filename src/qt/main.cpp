// Entry point of the native desktop game.
#include "command_line.hpp"
#include "font_preload.hpp"
#include "game_statistics.hpp"
#include "game_window.hpp"
#include "kintrel_app.hpp"
#include "level_settings.hpp"
#include "player_language.hpp"
#include "statistics_store.hpp"
#include "window_fit.hpp"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Answered before Qt starts: --help and --version need no display.
    const kintrel::qt::command_line_answer answer = kintrel::qt::read_command_line(
        std::vector<std::string>(argv + 1, argv + argc), kintrel::qt::player_language());
    if (!answer.play) {
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.err.c_str(), stderr);
        return answer.exit_code;
    }
    kintrel::qt::font_preload fonts;
    QApplication app(argc, argv);
    // The window's controls resolve the first font as they are made.
    fonts.finish();
    // The desktop entry's name without ".desktop": Wayland compositors and task bars find the
    // entry, and with it the name and icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(KINTREL_APP_ID));
    // The application's name is the executable's, so a copy under another name keeps its own level.
    QSettings settings(kintrel::qt::company_key, QCoreApplication::applicationName());
    // Made before the window, which reports its last game as it ends.
    kintrel::qt::statistics_keeper statistics(kintrel::qt::default_statistics_path(),
                                              kintrel::qt::player_language());
    kintrel::qt::game_window window;
    kintrel::qt::keep_statistics(window, statistics);
    kintrel::qt::fit_to_screen(window);
    return kintrel::qt::run_game(settings, window, answer.puzzle);
}
