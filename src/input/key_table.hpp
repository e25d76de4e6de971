// The letter keys that give game commands, and the private message that carries them.
#pragma once

namespace kintrel::input {

inline constexpr unsigned game_key_message = 0x0464; // WM_USER + 100
inline constexpr unsigned game_key_wparam = 2;

enum game_key_code : int {
    GAME_KEY_NONE = 0,
    GAME_KEY_HINT = 1,
    GAME_KEY_RESET = 2,
    GAME_KEY_NEW = 3
};

// The whole character code is compared, so Ctrl and Alt letters give no command.
game_key_code game_key_for_char(unsigned character);

} // namespace kintrel::input
