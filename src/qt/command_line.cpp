// The program's command line: --help and --version answer without a window; --puzzle and --daily
// name the board the game starts with.
#include "command_line.hpp"

#include "kintrel_version.hpp"
#include "session/commands.hpp"
#include "session/texts.hpp"

#include <algorithm>

namespace kintrel::qt {

namespace {

// The usage's lines, each a text of the catalog.
constexpr const char* usage_lines[] = {
    "Usage: kintrel [--puzzle ID | --daily [YYYY-MM-DD] | --help | --version]",
    session::texts::summary,
    "",
    "  --puzzle ID           play the puzzle with this ID",
    "  --daily [YYYY-MM-DD]  play today's daily puzzle, or that day's",
    "  --help                print this help and exit",
    "  --version             print the version and exit",
    "",
};

// Every command the program offers with its keys, from the command table: "R Reset, N New, ...".
std::string keys_line(session::language lang) {
    std::string keys;
    for (const session::command_info& c : session::commands) {
        std::string shortcuts = session::key_shortcuts(session::front_end::qt, c.what);
        if (shortcuts.empty() || !session::offers(session::front_end::qt, c.what))
            continue;
        std::replace(shortcuts.begin(), shortcuts.end(), ' ', '/');
        keys += (keys.empty() ? "" : ", ") + shortcuts + " " + session::translate(lang, c.caption);
    }
    return session::texts::fill_in(session::translate(lang, "Keys: %s."), {keys});
}

std::string usage(session::language lang) {
    std::string text;
    for (const char* line : usage_lines)
        (text += *line != '\0' ? session::translate(lang, line) : "") += '\n';
    return text + keys_line(lang) + '\n';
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
    if (args[0] == "--puzzle" && args.size() == 2) {
        answer.play = true;
        answer.puzzle = args[1];
        return answer;
    }
    if (args[0] == "--daily" && args.size() <= 2) {
        answer.play = true;
        answer.puzzle = args.size() == 2 ? "daily-" + args[1] : "daily";
        return answer;
    }
    const bool known = args[0] == "--help" || args[0] == "--version" || args[0] == "--puzzle" ||
                       args[0] == "--daily";
    const char* problem = !known ? "kintrel: unknown argument '%s'"
                          : args[0] == "--puzzle" && args.size() == 1
                              ? "kintrel: '%s' needs a value"
                              : "kintrel: '%s' takes no further arguments";
    answer.err =
        session::texts::fill_in(session::translate(lang, problem), {args[0]}) + "\n" + usage(lang);
    answer.exit_code = 2;
    return answer;
}

} // namespace kintrel::qt
