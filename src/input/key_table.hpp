// The letter keys that give game commands.
#pragma once

#include <cstdint>

namespace kintrel::input {

enum game_key_code : int {
    GAME_KEY_NONE = 0,
    GAME_KEY_HINT = 1,
    GAME_KEY_RESET = 2,
    GAME_KEY_NEW = 3
};

// The whole character code is compared, so Ctrl and Alt letters give no command.
game_key_code game_key_for_char(std::uint64_t character);

} // namespace kintrel::input
