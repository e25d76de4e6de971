// Entry point of the native desktop game.
#include "game_window.hpp"
#include "kintrel_app.hpp"
#include "level_settings.hpp"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The application's name is the executable's, so a copy under another name keeps its own level.
    QSettings settings(QString::fromLatin1(kintrel::qt::company_key),
                       QCoreApplication::applicationName());
    kintrel::qt::game_window window;
    return kintrel::qt::run_game(settings, window);
}
