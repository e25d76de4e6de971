// The table reader: what it reads from each statement, and that every malformed line is an error
// with its own line number, never a line skipped.
#include "scenarios.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kintrel::conformance;

// A scenario around the given body lines; the body starts on line 4.
std::string wrap(const std::string& body) {
    // Each body line must bring its own newline; without one, "end" would run into the last body
    // line.
    return "scenario s\nstored 0\nsize 800 900\n" + body + "end\n";
}

// One table uses the statements together, and the checks then walk the parsed steps by index, so a
// step added or moved in the text shifts the indexes below it.
TEST(ScenarioReader, ReadsEveryStatement) {
    const auto table = parse_scenarios("# comment\n"
                                       "\n"
                                       "scenario start-and-end   # trailing comment\n"
                                       "stored text \"a \\\"q\\\" #\\\\\" registry -1\n"
                                       "size 400 500\n"
                                       "random 7 fail 4294967295\n"
                                       "key shift+ctrl+F1 in picture\n"
                                       "key alt+char:+\n"
                                       "key ctrl+char:h in levels\n"
                                       "press 10.5 -3\n"
                                       "move 0 0.25\n"
                                       "resize 640 480\n"
                                       "click new\n"
                                       "close-help\n"
                                       "tick 3\n"
                                       "expect lit-yellow 7 0 2\n"
                                       "expect lit-cyan none\n"
                                       "expect notice hidden\n"
                                       "key Escape in board\n"
                                       "expect stored none\n"
                                       "expect ended yes\n"
                                       "end\n"
                                       "scenario second\nstored none\nsize 1 1\nend\n");
    ASSERT_EQ(table.size(), 2u);
    const scenario& s = table[0];
    EXPECT_EQ(s.name, "start-and-end");
    EXPECT_EQ(s.line, 3);
    EXPECT_EQ(s.stored.kind, store_kind::text);
    EXPECT_EQ(s.stored.text, "a \"q\" #\\");
    EXPECT_TRUE(s.stored.has_registry);
    EXPECT_EQ(s.stored.registry, std::optional<std::int32_t>(-1));
    EXPECT_EQ(s.width, 400);
    EXPECT_EQ(s.height, 500);
    // The one random line gives three draws in written order: seed 7, a failure, seed 4294967295.
    // The last is 2^32 - 1, which a signed 32-bit seed could not hold.
    ASSERT_EQ(s.random.size(), 3u);
    EXPECT_FALSE(s.random[0].fails);
    EXPECT_EQ(s.random[0].seed, 7u);
    EXPECT_TRUE(s.random[1].fails);
    EXPECT_EQ(s.random[2].seed, 4294967295u);
    ASSERT_EQ(s.steps.size(), 15u);
    EXPECT_EQ(s.steps[0].line, 7);
    EXPECT_EQ(s.steps[0].key, key_name::f1);
    EXPECT_TRUE(s.steps[0].shift && s.steps[0].ctrl && !s.steps[0].alt);
    EXPECT_EQ(s.steps[0].place, focus_place::picture);
    EXPECT_EQ(s.steps[1].key, key_name::character);
    // In alt+char:+ the first plus joins the modifier and the last one is the character itself, so
    // splitting at each plus would lose it.
    EXPECT_EQ(s.steps[1].character, '+');
    EXPECT_TRUE(s.steps[1].alt && !s.steps[1].ctrl);
    EXPECT_EQ(s.steps[1].place, focus_place::board) << "board is the default place";
    EXPECT_EQ(s.steps[2].character, 'h');
    EXPECT_EQ(s.steps[2].place, focus_place::levels);
    EXPECT_EQ(s.steps[3].kind, step_kind::press);
    EXPECT_DOUBLE_EQ(s.steps[3].x, 10.5);
    EXPECT_DOUBLE_EQ(s.steps[3].y, -3);
    EXPECT_DOUBLE_EQ(s.steps[4].y, 0.25);
    EXPECT_EQ(s.steps[5].kind, step_kind::resize);
    EXPECT_EQ(s.steps[6].target.command, kintrel::session::command::new_game);
    EXPECT_EQ(s.steps[7].kind, step_kind::close_help);
    EXPECT_EQ(s.steps[8].seconds, 3);
    EXPECT_EQ(s.steps[9].what, expectation::lit_yellow);
    // The line says 7 0 2 but the values come out ascending; the vectors are compared element by
    // element, so order matters here.
    EXPECT_EQ(s.steps[9].values, (std::vector<std::int32_t>{0, 2, 7}));
    // "none" is an expectation with an empty list, meaning no line is lit, and still counts as a
    // step.
    EXPECT_TRUE(s.steps[10].values.empty());
    // A yes-or-no expectation is held as a number: hidden is 0.
    EXPECT_EQ(s.steps[11].values, std::vector<std::int32_t>{0});
    EXPECT_TRUE(is_ending(s.steps[12]));
    // For a stored value, "none" is kept as a missing value, so it cannot be mistaken for a stored
    // 0.
    EXPECT_FALSE(s.steps[13].has_value);
    EXPECT_EQ(table[1].stored.kind, store_kind::none);
    ASSERT_EQ(table[1].random.size(), 1u) << "the default source answers 1";
    EXPECT_EQ(table[1].random[0].seed, 1u);
}

// Each row is parsed as the only step of its own scenario, so steps.at(0) is the line under test.
TEST(ScenarioReader, WhichEventsEndTheGame) {
    struct row {
        const char* line;
        bool ending;
    };
    // The same key can end the game or not depending on the focus place: Escape does so from the
    // board but not from the picture, and Enter from the board or the levels but not from a push
    // button. A key without a place counts as pressed on the board.
    for (const row r : {row{"close", true}, row{"click exit", true}, row{"click new", false},
                        row{"key Escape", true}, row{"key Escape in picture", false},
                        row{"key Enter in levels", true}, row{"key Enter", true},
                        row{"key Enter in push_button", false},
                        row{"key Enter in help_button", false}, row{"close-help", false}}) {
        const auto table = parse_scenarios(wrap(std::string(r.line) + "\n"));
        EXPECT_EQ(is_ending(table.at(0).steps.at(0)), r.ending) << r.line;
    }
}

TEST(ScenarioReader, ClicksAndNeedsNameTheTablesControlsAndCommands) {
    using kintrel::session::command;
    using kintrel::session::front_end;
    // A click on a level is read into target.level, with hard as 2, while the other controls fill
    // target.command.
    const auto table = parse_scenarios(wrap("click hard\nclick help\n"));
    EXPECT_EQ(table.at(0).steps.at(0).target.level, 2);
    EXPECT_EQ(table.at(0).steps.at(1).target.command, command::help);
    EXPECT_TRUE(plays_on(table.at(0), front_end::win32));
    // A command beyond the dialog is declared; a front end without it leaves the scenario out.
    const auto undo = parse_scenarios("scenario u\nstored 0\nsize 800 900\nneeds undo redo\n"
                                      "click undo\nclick redo\nexpect solved no\nend\n");
    EXPECT_EQ(undo.at(0).steps.at(0).target.command, command::undo);
    // The needed commands keep the order in which the line names them.
    EXPECT_EQ(undo.at(0).needs_commands, (std::vector<command>{command::undo, command::redo}));
    EXPECT_FALSE(plays_on(undo.at(0), front_end::win32));
    EXPECT_TRUE(plays_on(undo.at(0), front_end::qt));
    EXPECT_TRUE(plays_on(undo.at(0), front_end::web));
}

TEST(ScenarioReader, AMalformedLineIsAnErrorWithItsNumber) {
    const auto cases = split_reader_errors(built_in_reader_errors());
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(cases.empty());
    for (const malformed_table& r : cases) {
        try {
            parse_scenarios(r.text);
            // This failure is not fatal, so the remaining malformed tables are still tried. An
            // exception of another type is not caught here and ends the test as failed.
            ADD_FAILURE() << "read without an error:\n" << r.text;
        } catch (const parse_error& e) {
            // The number is checked twice, as the value the exception carries and in the message a
            // person reads.
            EXPECT_EQ(e.line(), r.line) << e.what() << "\nin:\n" << r.text;
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(r.line)),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(ScenarioReader, TheBuiltInTableReadsAndEveryScenarioChecksSomething) {
    const auto table = parse_scenarios(built_in_scenarios());
    ASSERT_FALSE(table.empty());
    for (const scenario& s : table) {
        // A scenario made only of events would pass whatever the game did, so at least one expect
        // step is required of each.
        bool checks = false;
        for (const step& st : s.steps)
            checks = checks || st.kind == step_kind::expect;
        EXPECT_TRUE(checks) << s.name << " expects nothing";
    }
}

} // namespace
