// The player's language on the desktop: the first of the locale's preferred languages that the
// catalog holds, else English.
#pragma once

#include "session/catalog.hpp"

namespace kintrel::qt {

// From the default locale's user-interface languages: the system's (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG on Linux) unless QLocale::setDefault chose another.
session::language player_language();

} // namespace kintrel::qt
