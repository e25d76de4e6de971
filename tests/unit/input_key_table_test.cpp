// The letter keys: six characters give commands, every other character code none.
#include "input/key_table.hpp"

#include <gtest/gtest.h>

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
    // Ctrl-H, Ctrl-R, Ctrl-N; the letters with high bits set are other characters.
    for (unsigned c : {0x08u, 0x12u, 0x0Eu, 0x148u, 0x10068u, 0xFFFFFF4Eu})
        EXPECT_EQ(game_key_for_char(c), GAME_KEY_NONE) << c;
}

TEST(key_table, message_and_codes) {
    EXPECT_EQ(game_key_message, 0x0400u + 100u);
    EXPECT_EQ(game_key_wparam, 2u);
    EXPECT_EQ(GAME_KEY_HINT, 1);
    EXPECT_EQ(GAME_KEY_RESET, 2);
    EXPECT_EQ(GAME_KEY_NEW, 3);
}

} // namespace
