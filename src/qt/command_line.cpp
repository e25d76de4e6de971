// The program's command line: --help and --version answer without a window; the game itself takes
// no arguments.
#include "command_line.hpp"

#include "kintrel_version.hpp"
#include "session/texts.hpp"

namespace kintrel::qt {

namespace {

// The usage's lines, each a text of the catalog.
constexpr const char* usage_lines[] = {
    "Usage: kintrel [--help | --version]",
    "Find two factors whose carry-less product matches the target.",
    "",
    "  --help     print this help and exit",
    "  --version  print the version and exit",
    "",
    "Keys: N new puzzle, R reset, H hint, Ctrl+Z undo, Ctrl+Y redo, F1 help picture, Escape end.",
};

std::string usage(session::language lang) {
    std::string text;
    for (const char* line : usage_lines)
        (text += *line != '\0' ? session::translate(lang, line) : "") += '\n';
    return text;
}

} // namespace

command_line_answer read_command_line(const std::vector<std::string>& args,
                                      session::language lang) {
    command_line_answer answer;
    if (args.empty()) {
        answer.play = true;
        return answer;
    }
    // One request at a time, as the usage line says: anything else is a mistake worth showing.
    if (args.size() == 1 && args[0] == "--help") {
        answer.out = usage(lang);
        return answer;
    }
    if (args.size() == 1 && args[0] == "--version") {
        answer.out = std::string("kintrel ") + KINTREL_VERSION_TEXT + "\n";
        return answer;
    }
    const bool extra = args.size() > 1 && (args[0] == "--help" || args[0] == "--version");
    const char* problem =
        extra ? "kintrel: '%s' takes no further arguments" : "kintrel: unknown argument '%s'";
    answer.err =
        session::texts::fill_in(session::translate(lang, problem), {args[0]}) + "\n" + usage(lang);
    answer.exit_code = 2;
    return answer;
}

} // namespace kintrel::qt
