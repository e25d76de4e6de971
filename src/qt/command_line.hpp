// The program's command line: --help and --version answer without a window; --puzzle and --daily
// name the board the game starts with.
#pragma once

#include "session/catalog.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kintrel::qt {

struct command_line_answer {
    // True when the game starts; otherwise the program prints and exits.
    bool play = false;
    std::string out; // for standard output
    std::string err; // for standard error
    int exit_code = 0;
    // The board to start with, as a reference the session reads ("daily", "daily-2026-12-18",
    // an ID); none for a puzzle of the game's own. Read once the game runs, which alone knows
    // today and can say what is wrong with it.
    std::optional<std::string> puzzle;
};

// ARGS are the arguments after the program's name; what is printed is in the language.
command_line_answer read_command_line(const std::vector<std::string>& args,
                                      session::language lang = session::language::en);

} // namespace kintrel::qt
