// The level kept from one run to the next, read and written through QSettings.
#include "level_settings.hpp"

#include <QSettings>

namespace kintrel::qt {

namespace {

QString level_key() {
    return QStringLiteral("%1/%2").arg(QLatin1String(settings_section), QLatin1String(level_entry));
}

} // namespace

std::int32_t read_level(QSettings& settings) {
    if (settings.status() != QSettings::NoError)
        return 0;
    bool ok = false;
    const int level = settings.value(level_key(), 0).toInt(&ok);
    return ok ? level : 0;
}

bool write_level(QSettings& settings, std::int32_t level) {
    settings.setValue(level_key(), level);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kintrel::qt
