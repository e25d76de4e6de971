// The program's command line: --help and --version answer without a window; the game itself takes
// no arguments.
#pragma once

#include "session/catalog.hpp"

#include <string>
#include <vector>

namespace kintrel::qt {

struct command_line_answer {
    // True when the game starts; otherwise the program prints and exits.
    bool play = false;
    std::string out; // for standard output
    std::string err; // for standard error
    int exit_code = 0;
};

// ARGS are the arguments after the program's name; what is printed is in the language.
command_line_answer read_command_line(const std::vector<std::string>& args,
                                      session::language lang = session::language::en);

} // namespace kintrel::qt
