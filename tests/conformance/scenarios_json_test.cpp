// The JSON the page's driver plays: each statement of the table as the step it reads, with every
// value under the table's own word, and the set-up of each scenario.
#include "scenarios_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kintrel::conformance;

// Checks the JSON by exact string comparison, from table text through parse_scenarios to the
// writer, so a change in the reader, a word, the spacing or the member order can fail a test. The
// first test wraps one statement at a time in a small scenario and compares step_json's object
// with the row's. The second reads five scenarios at once and compares the whole output of
// scenarios_json, mostly for the set-up members. The last covers a table with no scenarios. The
// tests share no state and can run in any order.
struct row {
    // Written as it stands in a table, without a line end; the loop adds that.
    const char* statement;
    const char* json; // the step, read on line 5
};

// The rows reach all nine step kinds, and every key, focus place and expectation of the enums. The
// compiler does not ask for a row when an enumerator is added, so add one by hand.
TEST(ScenariosJson, EveryStatementUnderItsWords) {
    // Some rows pin a rule of the reader. A key without a place goes to the board. In
    // "alt+shift+char:+" the last plus is the character, not a separator. Lit bits come out
    // sorted, 7 0 2 as 0, 2, 7, while the rows of total and target keep their order and repeats.
    // "lit-cyan none" is an empty list, but "stored none" is null. The coordinates try both ends
    // of the six decimals: 0.000001 must not shrink to 0, 999999.999999 must not round up, and -3
    // must come out without a point.
    const row rows[] = {
        {"key F1",
         R"({"line": 5, "kind": "key", "key": "F1", "shift": false, "ctrl": false, "alt": false, )"
         R"("place": "board"})"},
        {"key Enter in levels",
         R"({"line": 5, "kind": "key", "key": "Enter", "shift": false, "ctrl": false, )"
         R"("alt": false, "place": "levels"})"},
        {"key shift+Escape in picture",
         R"({"line": 5, "kind": "key", "key": "Escape", "shift": true, "ctrl": false, )"
         R"("alt": false, "place": "picture"})"},
        {"key ctrl+Left in push_button",
         R"({"line": 5, "kind": "key", "key": "Left", "shift": false, "ctrl": true, )"
         R"("alt": false, "place": "push_button"})"},
        {"key alt+Right in help_button",
         R"({"line": 5, "kind": "key", "key": "Right", "shift": false, "ctrl": false, )"
         R"("alt": true, "place": "help_button"})"},
        {"key Up in board_stop",
         R"({"line": 5, "kind": "key", "key": "Up", "shift": false, "ctrl": false, "alt": false, )"
         R"("place": "board_stop"})"},
        {"key Down in board",
         R"({"line": 5, "kind": "key", "key": "Down", "shift": false, "ctrl": false, )"
         R"("alt": false, "place": "board"})"},
        {"key Home", R"({"line": 5, "kind": "key", "key": "Home", "shift": false, "ctrl": false, )"
                     R"("alt": false, "place": "board"})"},
        {"key End",
         R"({"line": 5, "kind": "key", "key": "End", "shift": false, "ctrl": false, "alt": false, )"
         R"("place": "board"})"},
        {"key Space in board_stop",
         R"({"line": 5, "kind": "key", "key": "Space", "shift": false, "ctrl": false, )"
         R"("alt": false, "place": "board_stop"})"},
        {"key ctrl+char:h in levels",
         R"({"line": 5, "kind": "key", "key": "char", "character": "h", "shift": false, )"
         R"("ctrl": true, "alt": false, "place": "levels"})"},
        {"key alt+shift+char:+",
         R"({"line": 5, "kind": "key", "key": "char", "character": "+", "shift": true, )"
         R"("ctrl": false, "alt": true, "place": "board"})"},
        {"key char:\\",
         R"({"line": 5, "kind": "key", "key": "char", "character": "\\", "shift": false, )"
         R"("ctrl": false, "alt": false, "place": "board"})"},
        {"press 10.5 -3", R"({"line": 5, "kind": "press", "x": 10.5, "y": -3})"},
        {"press 229.99 0.000001", R"({"line": 5, "kind": "press", "x": 229.99, "y": 0.000001})"},
        {"move 999999.999999 -0.25",
         R"({"line": 5, "kind": "move", "x": 999999.999999, "y": -0.25})"},
        {"move 0 7", R"({"line": 5, "kind": "move", "x": 0, "y": 7})"},
        {"resize 640 480", R"({"line": 5, "kind": "resize", "width": 640, "height": 480})"},
        {"click easy", R"({"line": 5, "kind": "click", "button": "easy"})"},
        {"click medium", R"({"line": 5, "kind": "click", "button": "medium"})"},
        {"click hard", R"({"line": 5, "kind": "click", "button": "hard"})"},
        {"click reset", R"({"line": 5, "kind": "click", "button": "reset"})"},
        {"click new", R"({"line": 5, "kind": "click", "button": "new"})"},
        {"click exit", R"({"line": 5, "kind": "click", "button": "exit"})"},
        {"click help", R"({"line": 5, "kind": "click", "button": "help"})"},
        {"close-help", R"({"line": 5, "kind": "close-help"})"},
        {"close", R"({"line": 5, "kind": "close"})"},
        {"tick 3", R"({"line": 5, "kind": "tick", "seconds": 3})"},
        {"expect lit-yellow 7 0 2",
         R"({"line": 5, "kind": "expect", "what": "lit-yellow", "values": [0, 2, 7]})"},
        {"expect lit-cyan none",
         R"({"line": 5, "kind": "expect", "what": "lit-cyan", "values": []})"},
        {"expect total 0 1 2 3 4 5 6 7 8 9 10 11 12 13 0 1 2",
         R"({"line": 5, "kind": "expect", "what": "total", "values": )"
         R"([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1, 2]})"},
        {"expect target 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 13",
         R"({"line": 5, "kind": "expect", "what": "target", "values": )"
         R"([1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13]})"},
        {"expect solved yes", R"({"line": 5, "kind": "expect", "what": "solved", "values": [1]})"},
        {"expect solved no", R"({"line": 5, "kind": "expect", "what": "solved", "values": [0]})"},
        {"expect level -1", R"({"line": 5, "kind": "expect", "what": "level", "values": [-1]})"},
        {"expect degree 10", R"({"line": 5, "kind": "expect", "what": "degree", "values": [10]})"},
        {"expect notice visible",
         R"({"line": 5, "kind": "expect", "what": "notice", "values": [1]})"},
        {"expect notice hidden",
         R"({"line": 5, "kind": "expect", "what": "notice", "values": [0]})"},
        {"expect help-open 2",
         R"({"line": 5, "kind": "expect", "what": "help-open", "values": [2]})"},
        {"expect seconds 59",
         R"({"line": 5, "kind": "expect", "what": "seconds", "values": [59]})"},
        {"expect ended yes", R"({"line": 5, "kind": "expect", "what": "ended", "values": [1]})"},
        {"expect stored -2147483648",
         R"({"line": 5, "kind": "expect", "what": "stored", "values": [-2147483648]})"},
        {"expect stored none",
         R"({"line": 5, "kind": "expect", "what": "stored", "values": null})"},
    };
    // A mismatch is recorded and the loop goes on, but a statement the reader refuses throws
    // parse_error, which ends the test before the later rows are tried.
    for (const row& r : rows) {
        const auto table =
            parse_scenarios("scenario s\nstored 0\nsize 800 900\nneeds board_stop\n" +
                            std::string(r.statement) + "\nend\n");
        // at() throws when the reader returns no scenario or no step, where plain indexing would
        // be undefined.
        EXPECT_EQ(step_json(table.at(0).steps.at(0)), r.json) << r.statement;
    }
}

// Covers what a single step cannot show: the three stored kinds, the three registry states, seeds
// and failures, the order of needs, and the commas and line breaks between scenarios and steps.
TEST(ScenariosJson, TheScenariosWithTheirSetUp) {
    // After the C++ escapes are resolved, the first text holds quoted quotes, an escaped
    // backslash, a real tab and the two UTF-8 bytes of é. The needs are given with window_layout
    // first, to show that the output order does not follow the input. 4294967295 is the largest
    // 32-bit seed and would come out as -1 if it were written as signed. The third scenario gives
    // its size before its stored setting, so the reader must take both orders.
    const auto table = parse_scenarios("scenario first\n"
                                       "stored text \"a \\\"q\\\" #\\\\\t\xc3\xa9\" registry -1\n"
                                       "size 400 500\n"
                                       "random 7 fail 4294967295\n"
                                       "needs window_layout board_stop undo\n"
                                       "expect solved no\n"
                                       "resize 300 200\n"
                                       "end\n"
                                       "scenario second-2\n"
                                       "stored none\n"
                                       "size 1 10000\n"
                                       "end\n"
                                       "scenario third\n"
                                       "size 800 900\n"
                                       "stored text \"\" registry none\n"
                                       "needs window_layout\n"
                                       "end\n"
                                       "scenario fourth\n"
                                       "stored -2147483648\n"
                                       "size 800 900\n"
                                       "end\n"
                                       "scenario fifth\n"
                                       "stored text \"2\"\n"
                                       "size 800 900\n"
                                       "end\n");
    EXPECT_EQ(
        scenarios_json(table),
        "[\n"
        R"({"name": "first", "line": 1, )"
        R"("stored": {"kind": "text", "text": "a \"q\" #\\\u0009)"
        "\xc3\xa9"
        R"(", "registry": -1}, )"
        R"("width": 400, "height": 500, "random": [7, "fail", 4294967295], )"
        R"("needs": ["board_stop", "window_layout", "undo"], "on_page": true, "steps": [)"
        "\n  "
        R"({"line": 6, "kind": "expect", "what": "solved", "values": [0]},)"
        "\n  "
        R"({"line": 7, "kind": "resize", "width": 300, "height": 200}]},)"
        "\n"
        R"({"name": "second-2", "line": 9, "stored": {"kind": "none"}, "width": 1, )"
        R"("height": 10000, "random": [1], "needs": [], "on_page": true, "steps": []},)"
        "\n"
        R"({"name": "third", "line": 13, "stored": {"kind": "text", "text": "", )"
        R"("registry": null}, "width": 800, "height": 900, "random": [1], )"
        R"("needs": ["window_layout"], "on_page": true, "steps": []},)"
        "\n"
        R"({"name": "fourth", "line": 18, "stored": {"kind": "integer", )"
        R"("value": -2147483648}, "width": 800, "height": 900, "random": [1], )"
        R"("needs": [], "on_page": true, "steps": []},)"
        "\n"
        R"({"name": "fifth", "line": 22, "stored": {"kind": "text", "text": "2"}, )"
        R"("width": 800, "height": 900, "random": [1], "needs": [], "on_page": true, "steps": []})"
        "\n]\n");
}

// The line break before the closing bracket is written even with no scenarios, so the result is
// not "[]" but still a valid empty array.
TEST(ScenariosJson, AnEmptyTableIsAnEmptyList) {
    EXPECT_EQ(scenarios_json({}), "[\n]\n");
}

} // namespace
