// The level kept from one run to the next: "Level" in the group "Configure" of the per-user
// settings of the company "Tallow Brightmesh" and this program's name.
#pragma once

#include <QString>

#include <cstdint>

class QSettings;

namespace kintrel::qt {

inline constexpr const char* company_key = "Tallow Brightmesh";
inline constexpr const char* settings_section = "Configure";
inline constexpr const char* level_entry = "Level";

// The stored level, whatever integer it is. 0 when it is missing, is not an integer, or the
// file cannot be read or parsed.
std::int32_t read_level(QSettings& settings);

// False when the value did not reach the file.
bool write_level(QSettings& settings, std::int32_t level);

} // namespace kintrel::qt
