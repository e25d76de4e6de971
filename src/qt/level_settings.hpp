// The level kept from one run to the next: "Level" in the group "Configure" of the per-user
// settings of the company "Tallow Brightmesh" and this program's name.
#pragma once

#include "session/game_session.hpp"

#include <QString>

#include <cstdint>

class QSettings;

namespace kintrel::qt {

// The session's names for where the level is kept.
inline const QString company_key = QString::fromLatin1(session::stored_level_key::company);
inline const QString program_key = QString::fromLatin1(session::stored_level_key::program);
inline const QString settings_section = QString::fromLatin1(session::stored_level_key::section);
inline const QString level_entry = QString::fromLatin1(session::stored_level_key::value);

// The stored level, whatever integer it is. 0 when it is missing, is not an integer, or the
// file cannot be read or parsed.
std::int32_t read_level(QSettings& settings);

// False when the value did not reach the file.
bool write_level(QSettings& settings, std::int32_t level);

} // namespace kintrel::qt
