// The statistics: the figures of scripted runs of games, the record written and read back, and the
// reader's verdict on records cut short, altered, from a later version or not ours.
#include "session/statistics.hpp"

#include "test_names.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using kintrel::session::day_number;
using kintrel::session::game_result;
using kintrel::session::level_figures;
using kintrel::session::problem_name;
using kintrel::session::read_record;
using kintrel::session::record_problem;
using kintrel::session::statistics;
using kintrel::session::write_record;

// Feeds scripted lists of games into the statistics and compares the resulting figures, then
// checks the text record in both directions. Small builders make solved, daily and unsolved games,
// and played() records them in order into a fresh object, whose figures are asked for a level and
// a given day, so no real clock is involved. The record tests write such objects, read them back,
// cut them at each length and feed the reader hand-made lines. A refused record must yield a
// problem and empty figures.
game_result solve(std::int32_t level, std::int32_t seconds, int hints = 0,
                  std::optional<day_number> daily = std::nullopt) {
    return {level, true, seconds, hints, daily};
}
// The default of 30 seconds makes the expected best 30 and median 300 in most streak cases, so
// that only the days differ between them.
game_result daily(std::int32_t level, day_number day, std::int32_t seconds = 30) {
    return solve(level, seconds, 0, day);
}
// Carries 77 seconds and a hint although unsolved: were such a game's time counted, 77 would show
// in the best time or the median.
game_result left(std::int32_t level, std::optional<day_number> day = std::nullopt) {
    return {level, false, 77, 1, day};
}

// The order of the list matters: the median looks at the latest solves, and streaks grow as
// dailies come in.
statistics played(const std::vector<game_result>& games) {
    statistics s;
    for (const game_result& g : games)
        s.record(g);
    return s;
}

constexpr std::nullopt_t none = std::nullopt;

// The figures in the order of the statistics table's columns.
level_figures figs(std::int32_t played, std::int32_t solved = 0, std::int32_t clean = 0,
                   std::optional<std::int32_t> best = none,
                   std::optional<std::int64_t> median = none, std::int32_t current = 0,
                   std::int32_t longest = 0) {
    // The median is in tenths of a second, because the mean of two whole seconds can end in a
    // half: 11.5 s is 115. An absent best or median means no solve yet, which differs from a time
    // of 0.
    level_figures f;
    f.played = played;
    f.solved = solved;
    f.solved_without_hints = clean;
    f.best_seconds = best;
    f.median_tenths = median;
    f.current_streak = current;
    f.longest_streak = longest;
    return f;
}

// today is part of the case because the current streak depends on the day of asking: the same
// three dailies give 3 on day 103 and 0 on day 104.
struct figures_case {
    const char* name;
    std::vector<game_result> games;
    std::int32_t level;
    day_number today;
    level_figures expected;
};

std::vector<game_result> solves_of(std::int32_t level, std::initializer_list<std::int32_t> times) {
    std::vector<game_result> games;
    for (std::int32_t t : times)
        games.push_back(solve(level, t));
    return games;
}

// Each time equals the solve's place in the sequence, so the figures show which solves were kept.
std::vector<game_result> solves_from_1_to(std::int32_t last) {
    std::vector<game_result> games;
    for (std::int32_t t = 1; t <= last; ++t)
        games.push_back(solve(0, t));
    return games;
}

// Even count: 10, 40, 2, 13 sort to 2, 10, 13, 40, and the mean of 10 and 13 is 11.5, so 115. With
// 25 solves the latest 20 are 6 to 25, median 15.5, while the best is still 1 from the dropped
// ones. With 21 solves, 2 to 21 give 11.5; keeping all would give 11. A streak is current if its
// last day is today or yesterday, and 101 followed by 100 still makes a run of two.
const figures_case figures_cases[] = {
    {"nothing played", {}, 0, 100, {}},
    {"an unsolved game counts as played only", {left(0)}, 0, 100, figs(1)},
    {"solves, hints and an unsolved game",
     {solve(0, 40), left(0), solve(0, 30, 2), solve(0, 50)},
     0,
     100,
     figs(4, 3, 2, 30, 400)},
    {"an unsolved game's clock is no time",
     {left(0), solve(0, 90)},
     0,
     100,
     figs(2, 1, 1, 90, 900)},
    {"median of an odd count is the middle time", solves_of(0, {9, 1, 5, 7, 3}), 0, 100,
     figs(5, 5, 5, 1, 50)},
    {"median of an even count is the mean of the middle two", solves_of(0, {10, 40, 2, 13}), 0, 100,
     figs(4, 4, 4, 2, 115)},
    {"more than 20 solves: the median of the latest 20, the best of all", solves_from_1_to(25), 0,
     100, figs(25, 25, 25, 1, 155)},
    {"21 solves: the oldest leaves the median", solves_from_1_to(21), 0, 100,
     figs(21, 21, 21, 1, 115)},
    {"a level counts only its own games", {solve(1, 20), left(2), solve(1, 30)}, 0, 100, {}},
    {"each level apart",
     {solve(1, 20), left(2), solve(1, 30), solve(0, 5)},
     1,
     100,
     figs(2, 2, 2, 20, 250)},
    {"a level outside the table is not counted",
     {solve(3, 20), solve(-1, 20), left(7)},
     0,
     100,
     {}},
    {"figures of a level outside the table are zeros", {solve(0, 20)}, 5, 100, {}},
    {"three dailies in a row, today the last",
     {daily(0, 100), daily(0, 101), daily(0, 102)},
     0,
     102,
     figs(3, 3, 3, 30, 300, 3, 3)},
    {"a streak that ended yesterday is current",
     {daily(0, 100), daily(0, 101), daily(0, 102)},
     0,
     103,
     figs(3, 3, 3, 30, 300, 3, 3)},
    {"a streak that ended two days ago is over",
     {daily(0, 100), daily(0, 101), daily(0, 102)},
     0,
     104,
     figs(3, 3, 3, 30, 300, 0, 3)},
    {"gaps start new streaks; the longest is kept",
     {daily(0, 100), daily(0, 101), daily(0, 103), daily(0, 104), daily(0, 105), daily(0, 107)},
     0,
     107,
     figs(6, 6, 6, 30, 300, 1, 3)},
    {"a day's daily solved twice counts that day once",
     {daily(0, 100), daily(0, 100), daily(0, 101), daily(0, 101, 10)},
     0,
     101,
     figs(4, 4, 4, 10, 300, 2, 2)},
    {"an unsolved daily does not lengthen the streak",
     {daily(0, 100), daily(0, 101), left(0, 102)},
     0,
     102,
     figs(3, 2, 2, 30, 300, 2, 2)},
    {"an unsolved daily alone starts no streak", {left(0, 102)}, 0, 102, figs(1)},
    {"other puzzles between dailies leave the streak be",
     {daily(0, 100), solve(0, 50), left(0), daily(0, 101)},
     0,
     101,
     figs(4, 3, 3, 30, 300, 2, 2)},
    {"another level's daily is not this level's day",
     {daily(0, 100), daily(1, 101), daily(0, 102)},
     0,
     102,
     figs(2, 2, 2, 30, 300, 1, 1)},
    {"yesterday's daily finished after today's joins the streak",
     {daily(0, 101), daily(0, 100)},
     0,
     101,
     figs(2, 2, 2, 30, 300, 2, 2)},
    {"a daily with a hint still counts its day",
     {solve(0, 30, 1, 100), solve(0, 30, 3, 101)},
     0,
     101,
     figs(2, 2, 0, 30, 300, 2, 2)},
    {"a streak in the future of today (the clock turned back) is not current",
     {daily(0, 200)},
     0,
     150,
     figs(1, 1, 1, 30, 300, 0, 1)},
};

// Empty: it only ties the parameter type to the suite name that TEST_P and the instantiation
// share.
class statistics_figures : public ::testing::TestWithParam<figures_case> {};

TEST_P(statistics_figures, are_counted_from_the_games) {
    const figures_case& c = GetParam();
    const level_figures f = played(c.games).figures(c.level, c.today);
    // Compared field by field, so a failure names the figure that is off, and the later ones are
    // still checked.
    EXPECT_EQ(f.played, c.expected.played);
    EXPECT_EQ(f.solved, c.expected.solved);
    EXPECT_EQ(f.solved_without_hints, c.expected.solved_without_hints);
    EXPECT_EQ(f.best_seconds, c.expected.best_seconds);
    EXPECT_EQ(f.median_tenths, c.expected.median_tenths);
    EXPECT_EQ(f.current_streak, c.expected.current_streak);
    EXPECT_EQ(f.longest_streak, c.expected.longest_streak);
}

// GoogleTest allows only letters, digits and underscores in parameter names and needs them unique,
// while the case names are phrases with spaces and punctuation. Two cases must not end up with the
// same identifier.
INSTANTIATE_TEST_SUITE_P(table, statistics_figures, ::testing::ValuesIn(figures_cases),
                         [](const auto& info) {
                             return kintrel::testing::identifier(info.param.name);
                         });

TEST(statistics, keep_only_the_latest_twenty_times_oldest_first) {
    const statistics s = played(solves_from_1_to(23));
    // begin and end come from two separate calls, which is valid only as long as recent_seconds()
    // gives a view of the stored times; with a container returned by value the iterators would
    // belong to different objects.
    const std::vector<std::int32_t> recent(s.recent_seconds(0).begin(), s.recent_seconds(0).end());
    std::vector<std::int32_t> expected;
    // 23 solves with room for 20 push out 1, 2 and 3, leaving 4 to 23 in the order they were
    // played.
    for (std::int32_t t = 4; t <= 23; ++t)
        expected.push_back(t);
    EXPECT_EQ(recent, expected);
    // A level outside the table has an empty list; asking for it is not an error.
    EXPECT_TRUE(s.recent_seconds(9).empty());
}

// ---- The record ----

statistics varied() {
    // Level 0 has a two-day run, an unsolved game and a solve with a hint; level 1 has solves but
    // no daily; level 2 has dailies on days before day 0, so the record must carry negative days.
    return played({daily(0, 20440, 31), daily(0, 20441, 40), left(0), solve(0, 52, 1),
                   solve(1, 300), left(1), left(1), daily(2, -3, 7), daily(2, -2, 8)});
}

TEST(statistics_record, is_written_line_by_line) {
    // The exact text is pinned, since records already stored have to stay readable. A dash stands
    // for a missing best time or daily day. The record holds the last daily day and the run ending
    // there, not the current streak, which can only be worked out once today is known: level 0 has
    // day 20441 and run 2, current through day 20442.
    EXPECT_EQ(write_record(varied()),
              "kintrel statistics 1\n"
              "level 0 played 4 solved 3 clean 2 best 31 daily 20441 run 2 longest 2 times 31 40 "
              "52\n"
              "level 1 played 3 solved 1 clean 1 best 300 daily - run 0 longest 0 times 300\n"
              "level 2 played 2 solved 2 clean 2 best 7 daily -2 run 2 longest 2 times 7 8\n"
              "end\n");
}

TEST(statistics_record, reads_back_what_was_written) {
    // More solves than the 20 times kept, so the solved count and the length of the times list
    // differ in the record.
    std::vector<game_result> many = solves_from_1_to(30);
    // The largest 32-bit day with a time of 0 seconds: both are legal, and 0 must come back as a
    // best time, not as none.
    many.push_back(daily(0, 2147483647, 0));
    many.push_back(left(1));
    // The untouched object is included because a first visit has nothing recorded and its record
    // must read back too.
    const statistics cases[] = {statistics{}, varied(), played(many)};
    for (const statistics& s : cases) {
        const std::string text = write_record(s);
        const auto reading = read_record(text);
        ASSERT_FALSE(reading.problem) << text;
        EXPECT_TRUE(reading.figures == s) << text;
        // Writing again must give the same text, so a record does not drift over repeated loads
        // and saves.
        EXPECT_EQ(write_record(reading.figures), text);
    }
}

TEST(statistics_record, every_cut_of_a_record_is_refused) {
    const std::string text = write_record(varied());
    // Runs from the empty text to the one lacking just its final line end; the full text, which is
    // valid, is left out. That last cut must also fail, so the reader insists on the line end
    // after the closing word.
    for (std::size_t size = 0; size < text.size(); ++size) {
        const std::optional<record_problem> status = read_record(text.substr(0, size)).problem;
        EXPECT_TRUE(status) << size;
        // Cut inside the first words it cannot be told from any other file.
        EXPECT_EQ(status, size < kintrel::session::record_magic.size() ? record_problem::not_ours
                                                                       : record_problem::corrupt)
            << size;
    }
}

// An empty expected means the text is accepted; otherwise it is the problem the reader has to
// name.
struct reader_case {
    const char* name;
    std::string text;
    std::optional<record_problem> expected;
};

// Must stay above reader_cases: that table is built at start-up from this string, directly and
// through with_level_0(), and objects in one source file are initialized in order of definition.
const std::string header = "kintrel statistics 1\n";

// Wraps one level line into an otherwise complete record, so a refusal comes from the line itself.
// The line is passed without its line end.
std::string with_level_0(const std::string& line) {
    return header + line + "\nend\n";
}

// The version is judged before the content, so version 2 followed by unreadable bytes is newer,
// not corrupt. Level 3 after levels 0 to 2 also counts as newer, but level 1 in first place is
// corrupt. The number rules allow one spelling per value: no leading zero, no minus zero, at most
// 2147483647. The binary case passes its length, 10, because a plain literal would end at the
// leading zero byte. Day -2147483648 with a run of 2 would start one day below the 32-bit range.
const reader_case reader_cases[] = {
    {"no levels at all is an empty record", header + "end\n", std::nullopt},
    {"fewer levels than the table",
     with_level_0("level 0 played 1 solved 0 clean 0 best - daily - run 0 longest 0 times"),
     std::nullopt},
    {"empty file", "", record_problem::not_ours},
    {"another program's settings", "[Configure]\nLevel=1\n", record_problem::not_ours},
    {"other case", "Kintrel statistics 1\nend\n", record_problem::not_ours},
    {"a byte order mark first", "\xEF\xBB\xBFkintrel statistics 1\nend\n",
     record_problem::not_ours},
    {"binary", std::string("\0\x01\x02kintrel", 10), record_problem::not_ours},
    {"version 2", "kintrel statistics 2\nend\n", record_problem::newer_version},
    {"version 2 with content this reader cannot read", "kintrel statistics 2\n\x01\x02 whatever",
     record_problem::newer_version},
    {"version 2 without its line end", "kintrel statistics 2", record_problem::newer_version},
    {"a version beyond 64 bits", "kintrel statistics 99999999999999999999999\nend\n",
     record_problem::newer_version},
    {"a level beyond the table",
     header + "level 0 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\n"
              "level 1 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\n"
              "level 2 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\n"
              "level 3 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\nend\n",
     record_problem::newer_version},
    {"version 0", "kintrel statistics 0\nend\n", record_problem::corrupt},
    {"version with a leading zero", "kintrel statistics 01\nend\n", record_problem::corrupt},
    {"version not a number", "kintrel statistics 1x\nend\n", record_problem::corrupt},
    {"no version", "kintrel statistics \nend\n", record_problem::corrupt},
    {"header alone", header, record_problem::corrupt},
    {"no end", header + "level 0 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\n",
     record_problem::corrupt},
    {"content after the end", header + "end\nend\n", record_problem::corrupt},
    {"Windows line ends", "kintrel statistics 1\r\nend\r\n", record_problem::corrupt},
    {"two spaces",
     with_level_0("level 0 played 0  solved 0 clean 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a space at the line's end",
     with_level_0("level 0 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times "),
     record_problem::corrupt},
    {"a leading zero",
     with_level_0("level 0 played 01 solved 0 clean 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a negative count",
     with_level_0("level 0 played -1 solved 0 clean 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a count beyond 32 bits",
     with_level_0(
         "level 0 played 2147483648 solved 0 clean 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a count of eleven digits",
     with_level_0(
         "level 0 played 10000000000 solved 0 clean 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a word out of place",
     with_level_0("level 0 solved 0 played 0 clean 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a word missing",
     with_level_0("level 0 played 0 solved 0 best - daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"a level out of order",
     header + "level 1 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\nend\n",
     record_problem::corrupt},
    {"a level twice",
     header + "level 0 played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\nlevel 0 "
              "played 0 solved 0 clean 0 best - daily - run 0 longest 0 times\nend\n",
     record_problem::corrupt},
    {"more solved than played",
     with_level_0("level 0 played 1 solved 2 clean 0 best 5 daily - run 0 longest 0 times 5 6"),
     record_problem::corrupt},
    {"more clean than solved",
     with_level_0("level 0 played 2 solved 1 clean 2 best 5 daily - run 0 longest 0 times 5"),
     record_problem::corrupt},
    {"solves without a best time",
     with_level_0("level 0 played 1 solved 1 clean 1 best - daily - run 0 longest 0 times 5"),
     record_problem::corrupt},
    {"a best time without a solve",
     with_level_0("level 0 played 1 solved 0 clean 0 best 5 daily - run 0 longest 0 times"),
     record_problem::corrupt},
    {"fewer times than solves",
     with_level_0("level 0 played 2 solved 2 clean 2 best 5 daily - run 0 longest 0 times 5"),
     record_problem::corrupt},
    {"more times than solves",
     with_level_0("level 0 played 2 solved 1 clean 1 best 5 daily - run 0 longest 0 times 5 6"),
     record_problem::corrupt},
    {"more than twenty times",
     with_level_0("level 0 played 21 solved 21 clean 21 best 1 daily - run 0 longest 0 times 1 1 1 "
                  "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"),
     record_problem::corrupt},
    {"a time faster than the best",
     with_level_0("level 0 played 2 solved 2 clean 2 best 5 daily - run 0 longest 0 times 5 4"),
     record_problem::corrupt},
    {"a time that is no number",
     with_level_0("level 0 played 1 solved 1 clean 1 best 5 daily - run 0 longest 0 times 5x"),
     record_problem::corrupt},
    {"a streak longer than the longest",
     with_level_0("level 0 played 2 solved 2 clean 2 best 5 daily 10 run 2 longest 1 times 5 5"),
     record_problem::corrupt},
    {"a streak without its day",
     with_level_0("level 0 played 1 solved 1 clean 1 best 5 daily - run 1 longest 1 times 5"),
     record_problem::corrupt},
    {"a daily day without a streak",
     with_level_0("level 0 played 1 solved 1 clean 1 best 5 daily 10 run 0 longest 1 times 5"),
     record_problem::corrupt},
    {"more streak days than solves",
     with_level_0("level 0 played 1 solved 1 clean 1 best 5 daily 10 run 1 longest 2 times 5"),
     record_problem::corrupt},
    {"minus zero",
     with_level_0("level 0 played 1 solved 1 clean 1 best 5 daily -0 run 1 longest 1 times 5"),
     record_problem::corrupt},
    {"a streak starting before the first day there is",
     with_level_0(
         "level 0 played 2 solved 2 clean 2 best 5 daily -2147483648 run 2 longest 2 times 5 5"),
     record_problem::corrupt},
    {"larger than any record", header + std::string(20000, 'x'), record_problem::corrupt},
};

class statistics_reader : public ::testing::TestWithParam<reader_case> {};

TEST_P(statistics_reader, names_what_it_got) {
    const reader_case& c = GetParam();
    const auto reading = read_record(c.text);
    // Compared by name, so a mismatch prints readable words; the accepted case goes through
    // problem_name() as well.
    EXPECT_STREQ(problem_name(reading.problem), problem_name(c.expected));
    if (reading.problem) {
        // A refused record must not leave half-read figures behind, even if the damage comes after
        // good lines.
        EXPECT_TRUE(reading.figures == statistics{});
    }
}

INSTANTIATE_TEST_SUITE_P(table, statistics_reader, ::testing::ValuesIn(reader_cases),
                         [](const auto& info) {
                             return kintrel::testing::identifier(info.param.name);
                         });

TEST(statistics_reader, reads_a_consistent_level_it_did_not_write) {
    // The reader checks that figures agree with each other, not that these tests' builders made
    // them: a longest streak of 2 beside a run of 1 is fine, as there are two solves to account
    // for it.
    const auto reading = read_record(with_level_0(
        "level 0 played 9 solved 2 clean 1 best 5 daily -7 run 1 longest 2 times 8 5"));
    ASSERT_FALSE(reading.problem);
    // The last daily was day -7, so on day -6 it was yesterday's and its run of 1 is still
    // current. The times 8 and 5 average 6.5 seconds, so the median is 65.
    const level_figures f = reading.figures.figures(0, -6);
    EXPECT_EQ(f.played, 9);
    EXPECT_EQ(f.solved, 2);
    EXPECT_EQ(f.solved_without_hints, 1);
    EXPECT_EQ(f.best_seconds, 5);
    EXPECT_EQ(f.median_tenths, 65);
    EXPECT_EQ(f.current_streak, 1);
    EXPECT_EQ(f.longest_streak, 2);
    // The record has a line for level 0 only; levels it leaves out read as zeros.
    EXPECT_EQ(reading.figures.figures(1, 0), level_figures{});
}

} // namespace
