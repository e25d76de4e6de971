// The command codes that the Win32 program's private game-key message carries in its lParam.
#pragma once

namespace kintrel::input {

enum game_key_code : int {
    GAME_KEY_NONE = 0,
    GAME_KEY_HINT = 1,
    GAME_KEY_RESET = 2,
    GAME_KEY_NEW = 3
};

} // namespace kintrel::input
