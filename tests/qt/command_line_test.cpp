// The program's command line as a table: what each argument list prints, where, and the exit code.
#include "command_line.hpp"

#include "kintrel_version.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kintrel::qt::read_command_line;

// Feeds lists of arguments to read_command_line and checks the result's play flag, puzzle, out and
// err texts and exit code. The answer in each table row picks the branch of the parameterized test
// that says what those fields must hold. A separate test pins the first line of the message for an
// option that lacks its value.
enum class answer { play, help, version, misuse };

// Only the play branch compares puzzle. No value means no board was named, which differs from an
// empty name: {"--puzzle", ""} must give "" and not nullopt.
struct command_case {
    std::vector<std::string> args;
    answer expected;
    // The board a played game starts with, as the command line names it.
    std::optional<std::string> puzzle = std::nullopt;
};

// Options match as whole words, so near misses such as "--Help" and "--versions" are misuse. A
// date after --daily is joined to the name: "2026-12-18" gives "daily-2026-12-18".
const command_case command_cases[] = {
    {{}, answer::play},
    {{"--help"}, answer::help},
    {{"--version"}, answer::version},
    {{"-h"}, answer::misuse},
    {{"--Help"}, answer::misuse},
    {{"help"}, answer::misuse},
    {{"--versions"}, answer::misuse},
    {{"--version=1"}, answer::misuse},
    {{""}, answer::misuse},
    {{"--help", "--version"}, answer::misuse},
    {{"--version", "extra"}, answer::misuse},
    {{"-platform", "offscreen"}, answer::misuse},
    {{"--puzzle", "WABA-9NYS"}, answer::play, "WABA-9NYS"},
    // Read by the game, which says what is wrong with it and deals a puzzle of its own.
    {{"--puzzle", ""}, answer::play, ""},
    {{"--puzzle", "--help"}, answer::play, "--help"},
    {{"--puzzle"}, answer::misuse},
    {{"--puzzle", "WABA-9NYS", "RGRZ-JYJB"}, answer::misuse},
    {{"--puzzle=WABA-9NYS"}, answer::misuse},
    {{"WABA-9NYS"}, answer::misuse},
    {{"--daily"}, answer::play, "daily"},
    {{"--daily", "2026-12-18"}, answer::play, "daily-2026-12-18"},
    {{"--daily", "2026-12-18", "hard"}, answer::misuse},
};

class command_line : public ::testing::TestWithParam<command_case> {};

TEST_P(command_line, answers_as_the_usage_says) {
    const command_case& c = GetParam();
    const auto got = read_command_line(c.args);
    switch (c.expected) {
    case answer::play:
        EXPECT_TRUE(got.play);
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.puzzle, c.puzzle);
        break;
    case answer::help:
        EXPECT_FALSE(got.play);
        EXPECT_EQ(got.exit_code, 0);
        // With position 0, rfind can match only at the very start, so 0 means the text begins with
        // this line. The help text after it is left open.
        EXPECT_EQ(
            got.out.rfind(
                "Usage: kintrel [--puzzle ID | --daily [YYYY-MM-DD] | --help | --version]\n", 0),
            0u)
            << got.out;
        EXPECT_EQ(got.err, "");
        break;
    case answer::version:
        EXPECT_FALSE(got.play);
        EXPECT_EQ(got.exit_code, 0);
        EXPECT_EQ(got.out, std::string("kintrel ") + KINTREL_VERSION_TEXT + "\n");
        EXPECT_EQ(got.err, "");
        break;
    case answer::misuse:
        EXPECT_FALSE(got.play);
        EXPECT_EQ(got.exit_code, 2);
        EXPECT_EQ(got.out, "");
        // The complaint must come first, after the program's name; the usage may follow anywhere
        // in the text.
        EXPECT_EQ(got.err.rfind("kintrel: ", 0), 0u) << got.err;
        EXPECT_NE(got.err.find("Usage: kintrel"), std::string::npos) << got.err;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(table, command_line, ::testing::ValuesIn(command_cases));

TEST(command_line_misuse, names_the_option_that_lacks_its_value) {
    EXPECT_EQ(read_command_line({"--puzzle"}).err.rfind("kintrel: '--puzzle' needs a value\n", 0),
              0u);
}

} // namespace
