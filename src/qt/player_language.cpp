// Reads the locale's preferred languages into the catalog's choice.
#include "player_language.hpp"

#include <QLocale>
#include <QStringList>

#include <string>
#include <vector>

namespace kintrel::qt {

session::language player_language() {
    std::vector<std::string> tags;
    for (const QString& tag : QLocale().uiLanguages())
        tags.push_back(tag.toStdString());
    return session::language_for(tags);
}

} // namespace kintrel::qt
