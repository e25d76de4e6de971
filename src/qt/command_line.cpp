// The program's command line: --help and --version answer without a window; the game itself takes
// no arguments.
#include "command_line.hpp"

#include "kintrel_version.hpp"

namespace kintrel::qt {

namespace {

constexpr const char* usage = "Usage: kintrel [--help | --version]\n"
                              "Find two factors whose carry-less product matches the target.\n"
                              "\n"
                              "  --help     print this help and exit\n"
                              "  --version  print the version and exit\n"
                              "\n"
                              "Keys: N new puzzle, R reset, H hint, F1 help picture, Escape end.\n";

} // namespace

command_line_answer read_command_line(const std::vector<std::string>& args) {
    command_line_answer answer;
    if (args.empty()) {
        answer.play = true;
        return answer;
    }
    // One request at a time, as the usage line says: anything else is a mistake worth showing.
    if (args.size() == 1 && args[0] == "--help") {
        answer.out = usage;
        return answer;
    }
    if (args.size() == 1 && args[0] == "--version") {
        answer.out = std::string("kintrel ") + KINTREL_VERSION_TEXT + "\n";
        return answer;
    }
    answer.err = "kintrel: unknown argument '" + args[0] + "'\n" + usage;
    if (args.size() > 1 && (args[0] == "--help" || args[0] == "--version"))
        answer.err = "kintrel: '" + args[0] + "' takes no further arguments\n" + usage;
    answer.exit_code = 2;
    return answer;
}

} // namespace kintrel::qt
