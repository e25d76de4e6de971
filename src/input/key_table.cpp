// The letter keys that give game commands.
#include "input/key_table.hpp"

namespace kintrel::input {

game_key_code game_key_for_char(std::uint64_t character) {
    switch (character) {
    case 'H':
    case 'h':
        return GAME_KEY_HINT;
    case 'R':
    case 'r':
        return GAME_KEY_RESET;
    case 'N':
    case 'n':
        return GAME_KEY_NEW;
    default:
        return GAME_KEY_NONE;
    }
}

} // namespace kintrel::input
