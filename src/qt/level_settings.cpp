// The level kept from one run to the next, read and written through QSettings.
#include "level_settings.hpp"

#include "session/game_session.hpp"

#include <QFile>
#include <QSettings>
#include <QVariant>

namespace kintrel::qt {

namespace {

QString level_key() {
    return QStringLiteral("%1/%2").arg(settings_section, level_entry);
}

} // namespace

std::int32_t read_level(QSettings& settings) {
    // Sections are parsed when first needed: parse all of them so a corrupt file shows at once.
    settings.allKeys();
    if (settings.status() != QSettings::NoError)
        return 0;
    const QVariant value = settings.value(level_key());
    // A list or any other kind of value is no integer; a number beyond 32 bits is none either.
    if (value.typeId() != QMetaType::QString)
        return 0;
    return session::parse_stored_level(value.toString().toStdString());
}

bool write_level(QSettings& settings, std::int32_t level) {
    if (settings.status() == QSettings::FormatError) {
        // A file that cannot be parsed was read as the default; a fresh one takes the level, or
        // the player could never store a level again.
        const QString file = settings.fileName();
        QFile::remove(file);
        QSettings fresh(file, settings.format());
        fresh.setValue(level_key(), level);
        fresh.sync();
        return fresh.status() == QSettings::NoError;
    }
    settings.setValue(level_key(), level);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kintrel::qt
