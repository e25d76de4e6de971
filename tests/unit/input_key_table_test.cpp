// The letter keys: six characters give commands, every other character code none.
#include "input/key_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace kintrel::input;

TEST(key_table, the_six_letters) {
    EXPECT_EQ(game_key_for_char('H'), GAME_KEY_HINT);
    EXPECT_EQ(game_key_for_char('h'), GAME_KEY_HINT);
    EXPECT_EQ(game_key_for_char('R'), GAME_KEY_RESET);
    EXPECT_EQ(game_key_for_char('r'), GAME_KEY_RESET);
    EXPECT_EQ(game_key_for_char('N'), GAME_KEY_NEW);
    EXPECT_EQ(game_key_for_char('n'), GAME_KEY_NEW);
}

TEST(key_table, no_other_character_code) {
    int commands = 0;
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        commands += game_key_for_char(c) != GAME_KEY_NONE;
    EXPECT_EQ(commands, 6);
    // Ctrl-H, Ctrl-R, Ctrl-N; the letters with high bits set, in 32 or 64 bits, are other
    // characters.
    for (std::uint64_t c : {0x08ull, 0x12ull, 0x0Eull, 0x148ull, 0x10068ull, 0xFFFFFF4Eull,
                            0x100000068ull, 0xFFFFFFFF0000006Eull})
        EXPECT_EQ(game_key_for_char(c), GAME_KEY_NONE) << c;
}

} // namespace
