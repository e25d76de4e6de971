// Puzzle IDs, references and daily puzzles: every board's ID reads back as that board, hostile
// text is refused with its reason, the calendar, and the pinned IDs and dailies that no later
// version may change.
#include "model/levels.hpp"
#include "model/prime_table.hpp"
#include "session/daily.hpp"
#include "session/puzzle_id.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using namespace kintrel::session;
using kintrel::model::prime_table;

// ASSERT cannot be used in a function that returns a value, so a wrong alternative is reported by
// EXPECT and a default name is returned. That keeps std::get from throwing, and the caller's
// comparison still runs.
puzzle_name named(const std::variant<puzzle_name, puzzle_id_problem>& read) {
    EXPECT_TRUE(std::holds_alternative<puzzle_name>(read));
    return std::holds_alternative<puzzle_name>(read) ? std::get<puzzle_name>(read) : puzzle_name{};
}

// Gives nullopt when a board was read, so text that should have been refused fails the caller's
// comparison instead of throwing.
std::optional<puzzle_id_problem> problem_of(const std::variant<puzzle_name, puzzle_id_problem>& r) {
    if (const auto* p = std::get_if<puzzle_id_problem>(&r))
        return *p;
    return std::nullopt;
}

// Packs the fields from the top: 2 bits of version, 4 of level and 13 for each factor. Nothing is
// masked, so a version above 3, a level above 15 or a factor above 8191 would spill into its
// neighbour. For example, (0, 0, 251, 409) gives 251 * 8192 + 409 = 2056601. The tests use it to
// make IDs for forms that name no valid board.
std::uint32_t form_of(std::uint32_t version, std::uint32_t level, std::uint32_t a,
                      std::uint32_t b) {
    return version << 30 | level << 26 | a << 13 | b;
}

TEST(puzzle_id, every_board_of_every_level_reads_back_as_itself) {
    for (std::int32_t level = 0; level < kintrel::model::level_count; ++level) {
        const int pool = kintrel::model::levels[level].prime_pool;
        // Every pair at Easy; a stride through the larger pools, their ends included.
        const int step = pool < 100 ? 1 : 7;
        // When a full step would pass the end, the index jumps to the last entry instead: in a
        // pool of 1000 it goes from 994 to 999, then to 1006, which ends the loop. Without the
        // test for pool - 1 the jump from the last entry would be 0 and the loop would never end.
        for (int i = 0; i < pool; i += (i + step < pool || i == pool - 1) ? step : pool - 1 - i)
            for (int j = 0; j < pool;
                 j += (j + step < pool || j == pool - 1) ? step : pool - 1 - j) {
                const puzzle_name board{level, {prime_table[i], prime_table[j]}};
                const std::string id = puzzle_id(board);
                // The length must be asserted before id[4] is read.
                ASSERT_EQ(id.size(), 9u) << id;
                ASSERT_EQ(id[4], '-') << id;
                // Both orders of a pair are visited, so the factors must come back in the order
                // given, not sorted.
                ASSERT_EQ(named(read_puzzle_id(id)), board) << id;
            }
    }
}

// Pinned: an ID given out once names its board in every later version.
TEST(puzzle_id, pinned_ids_name_their_boards) {
    struct pinned {
        const char* id;
        puzzle_name board;
    };
    const pinned table[] = {
        {"DRV3-V99B", {0, {2, 2}}},     {"483Y-CMJN", {0, {509, 509}}},
        {"WABA-9NYS", {0, {251, 409}}}, {"RGRZ-JYJB", {1, {2039, 1021}}},
        {"QF49-T1PW", {2, {7919, 2}}},  {"KEGZ-8HYF", {2, {4099, 6007}}},
    };
    for (const pinned& p : table) {
        // Writing and reading are checked against fixed text separately. A change made alike to
        // both would still pass a round trip but fails here.
        EXPECT_EQ(puzzle_id(p.board), p.id);
        EXPECT_EQ(named(read_puzzle_id(p.id)), p.board) << p.id;
    }
}

// A player copies by hand, in another case, with blanks, with the letters a reader confuses.
TEST(puzzle_id, reads_what_a_player_types) {
    const puzzle_name board{0, {251, 409}}; // WABA-9NYS
    for (const char* typed :
         {"WABA-9NYS", "waba-9nys", "WABA9NYS", " waba 9nys\n", "W-A-B-A-9-N-Y-S", "wABa-9NyS"})
        EXPECT_EQ(named(read_puzzle_id(typed)), board) << typed;
    // O reads as 0, I and L as 1.
    EXPECT_EQ(named(read_puzzle_id("QF49-TIPW")), (puzzle_name{2, {7919, 2}}));
    EXPECT_EQ(named(read_puzzle_id("QF49-TlPW")), (puzzle_name{2, {7919, 2}}));
}

TEST(puzzle_id, refuses_hostile_text_with_its_reason) {
    // One character over the limit, to pin the exact boundary.
    const std::string long_text(puzzle_text_limit + 1, 'A');
    struct refused {
        std::string text;
        puzzle_id_problem why;
    };
    // Several rows break more than one rule and so fix the order of the checks. Version 3 with
    // level 15 reports the version, and 8191 is prime but in no pool, so it gives wrong_pool
    // rather than not_prime. The row with a zero byte passes its length of 10, since the string
    // would otherwise end after WABA.
    const refused table[] = {
        {"", puzzle_id_problem::not_an_id},
        {"   ", puzzle_id_problem::not_an_id},
        {"WABA-9NY", puzzle_id_problem::not_an_id},   // a character short
        {"WABA-9NYSS", puzzle_id_problem::not_an_id}, // one too many
        {"WABA-9NY!", puzzle_id_problem::not_an_id},
        {"WABA-9NYU", puzzle_id_problem::not_an_id}, // U is no ID letter
        {"WABA-9NY\xC3\xA9", puzzle_id_problem::not_an_id},
        {std::string("WABA\0-9NYS", 10), puzzle_id_problem::not_an_id},
        {"WABA-9NYT", puzzle_id_problem::not_an_id}, // a typo: the check fails
        {long_text, puzzle_id_problem::too_long},
        {std::string(100000, '-'), puzzle_id_problem::too_long},
        {puzzle_id_of_form(form_of(1, 0, 251, 409)), puzzle_id_problem::newer_version},
        {puzzle_id_of_form(form_of(3, 15, 8191, 8191)), puzzle_id_problem::newer_version},
        {puzzle_id_of_form(form_of(0, 3, 251, 409)), puzzle_id_problem::unknown_level},
        {puzzle_id_of_form(form_of(0, 15, 2, 3)), puzzle_id_problem::unknown_level},
        {puzzle_id_of_form(form_of(0, 0, 1, 409)), puzzle_id_problem::not_prime},
        {puzzle_id_of_form(form_of(0, 0, 0, 0)), puzzle_id_problem::not_prime},
        {puzzle_id_of_form(form_of(0, 2, 7919, 8191 - 2)), puzzle_id_problem::not_prime},
        {puzzle_id_of_form(form_of(0, 0, 251, 521)), puzzle_id_problem::wrong_pool}, // Medium's
        {puzzle_id_of_form(form_of(0, 1, 2053, 2)), puzzle_id_problem::wrong_pool},  // Hard's
        {puzzle_id_of_form(form_of(0, 2, 8191, 2)), puzzle_id_problem::wrong_pool},  // beyond all
    };
    // The text is cut to 20 characters so that a failure on the longest row does not flood the
    // output.
    for (const refused& r : table)
        EXPECT_EQ(problem_of(read_puzzle_id(r.text)), r.why) << r.text.substr(0, 20);
}

// The check is what turns a slip into a message instead of somebody else's board.
TEST(puzzle_id, no_single_slip_of_a_pinned_id_names_a_board) {
    for (const char* id : {"WABA-9NYS", "RGRZ-JYJB", "KEGZ-8HYF"})
        for (std::size_t at = 0; at < 9; ++at) {
            // Index 4 is the dash, which the reader skips. Another character there would make nine
            // letters and be refused for its length, which says nothing about the check.
            if (at == 4)
                continue;
            for (const char c : puzzle_id_alphabet) {
                std::string slip = id;
                // Putting the same character back is no slip and would read as the pinned board.
                if (slip[at] == c)
                    continue;
                slip[at] = c;
                // Any reason will do; what matters is that no board comes back.
                EXPECT_TRUE(problem_of(read_puzzle_id(slip)).has_value()) << slip;
            }
        }
}

TEST(calendar, reads_and_writes_days) {
    struct date {
        const char* text;
        std::optional<day_number> day;
    };
    // Day 0 is 1970-01-01. For 2000-02-29, 30 years give 30 * 365 + 7 leap days = 10957, and 59
    // more days reach 11016. The year 2000 is a leap year because 400 divides it; 2100 is not. The
    // 1900 row also lies before day 0, so 2100 is the row that tests the century rule.
    const date table[] = {
        {"1970-01-01", 0},
        {"1970-01-02", 1},
        {"2000-02-29", 11016},
        {"2026-12-18", 20805},
        {"9999-12-31", last_day},
        {"1900-02-29", std::nullopt},
        {"2100-02-29", std::nullopt},
        {"2026-02-30", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-12-00", std::nullopt},
        {"1969-12-31", std::nullopt},
        {"2026-1-18", std::nullopt},
        {"2026/12/18", std::nullopt},
        {"2026-12-18x", std::nullopt},
        {"+026-12-18", std::nullopt},
        {"", std::nullopt},
    };
    for (const date& d : table) {
        EXPECT_EQ(read_day(d.text), d.day) << d.text;
        // Refused rows hold no day, so there is nothing to write back.
        if (d.day) {
            EXPECT_EQ(day_text(*d.day), d.text);
        }
    }
    // A stride of 997 samples the whole range in about 2,900 dates, falling on varied months and
    // days, instead of trying almost three million.
    for (day_number n = first_day; n <= last_day; n += 997)
        ASSERT_EQ(read_day(day_text(n)), n) << day_text(n);
}

// Pinned: a day's daily puzzle is the same for everyone, in every later version.
TEST(daily, pinned_days_give_their_puzzles) {
    struct pinned {
        const char* day;
        // Indexed by level: Easy, Medium, Hard.
        const char* ids[3];
    };
    const pinned table[] = {
        {"1970-01-01", {"M822-FNZH", "K8M2-V4K6", "MG0S-S7GG"}},
        {"2000-02-29", {"W5H5-C4F2", "MER7-6HK0", "9ZFE-26FH"}},
        {"2026-12-18", {"5W26-8FME", "C0AZ-6W98", "SC42-99RR"}},
        {"2026-12-19", {"M3YV-NMK0", "3V11-301S", "94A9-SJP2"}},
        {"2027-01-01", {"P8FK-4K69", "FGYH-P8NB", "4ZG7-7HHW"}},
        {"9999-12-31", {"XRFC-93WE", "ACNC-2FRY", "8J1B-SG7W"}},
    };
    for (const pinned& p : table)
        for (std::int32_t level = 0; level < 3; ++level) {
            // Every day in the table must be one that read_day accepts, because its result is
            // dereferenced directly.
            const puzzle_name daily = daily_puzzle(level, *read_day(p.day));
            EXPECT_EQ(puzzle_id(daily), p.ids[level]) << p.day << " level " << level;
            EXPECT_EQ(daily.level, level);
        }
}

TEST(daily, a_level_outside_the_table_plays_easy) {
    // One level above the table and one below it. The whole names are compared, so the result must
    // carry level 0 and not the number passed in.
    EXPECT_EQ(daily_puzzle(7, 20805), daily_puzzle(0, 20805));
    EXPECT_EQ(daily_puzzle(-1, 20805), daily_puzzle(0, 20805));
}

TEST(puzzle_reference, reads_ids_dailies_and_links) {
    // The current day is passed in as an argument, so these results do not depend on the clock.
    const day_number today = 20805; // 2026-12-18
    struct read {
        const char* text;
        puzzle_reference names;
    };
    // A daily reference leaves empty what the text does not name: "daily" has neither day nor
    // level, "daily-hard" has level 2 but no day. In a link, what follows the last # counts, so
    // "x#y#daily-1970-01-01-easy" gives day 0 and level 0.
    const read table[] = {
        {"WABA-9NYS", puzzle_name{0, {251, 409}}},
        {"https://example.org/kintrel/#WABA-9NYS", puzzle_name{0, {251, 409}}},
        {"  #waba-9nys  ", puzzle_name{0, {251, 409}}},
        {"daily", daily_reference{}},
        {"DAILY", daily_reference{}},
        {"daily-hard", daily_reference{std::nullopt, 2}},
        {"daily-2026-12-18", daily_reference{today, std::nullopt}},
        {"daily-2026-12-17-Medium", daily_reference{today - 1, 1}},
        {"x#y#daily-1970-01-01-easy", daily_reference{0, 0}},
    };
    for (const read& r : table) {
        const auto got = read_puzzle_reference(r.text, today);
        // The assertion has to stop the test here, since std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<puzzle_reference>(got)) << r.text;
        EXPECT_EQ(std::get<puzzle_reference>(got), r.names) << r.text;
    }
    struct refused {
        std::string text;
        puzzle_id_problem why;
    };
    // Today is accepted above, and the next day is the first one refused. Trailing text decides
    // the reason: "x" straight after the date spoils the day, while a dash with nothing after it
    // is an empty level name. The 106-character row shows that length is judged before the day.
    const refused refusals[] = {
        {"daily-2026-12-19", puzzle_id_problem::future_day},
        {"daily-2026-02-30", puzzle_id_problem::not_a_day},
        {"daily-1969-12-31-easy", puzzle_id_problem::not_a_day},
        {"daily-2026-12-18x", puzzle_id_problem::not_a_day},
        {"daily-expert", puzzle_id_problem::unknown_level},
        {"daily-2026-12-18-", puzzle_id_problem::unknown_level},
        {"dailyx", puzzle_id_problem::not_an_id},
        {"#", puzzle_id_problem::not_an_id},
        {"daily-" + std::string(100, '9'), puzzle_id_problem::too_long},
        {std::string(1 << 20, 'x'), puzzle_id_problem::too_long},
    };
    for (const refused& r : refusals) {
        const auto got = read_puzzle_reference(r.text, today);
        ASSERT_TRUE(std::holds_alternative<puzzle_id_problem>(got)) << r.text.substr(0, 30);
        EXPECT_EQ(std::get<puzzle_id_problem>(got), r.why) << r.text.substr(0, 30);
    }
}

TEST(puzzle_reference, fragments_read_back_as_their_boards) {
    const puzzle_name board{1, {2039, 1021}};
    // Without a day the fragment is the plain ID.
    EXPECT_EQ(puzzle_fragment(board, std::nullopt), "RGRZ-JYJB");
    const puzzle_name daily = daily_puzzle(2, 20805);
    EXPECT_EQ(puzzle_fragment(daily, 20805), "daily-2026-12-18-hard");
    const auto got = read_puzzle_reference(puzzle_fragment(daily, 20805), 20805);
    ASSERT_TRUE(std::holds_alternative<puzzle_reference>(got));
    // A daily fragment reads back as its day and level, not as the board's factors; daily_puzzle
    // turns those two into the board again.
    EXPECT_EQ(std::get<puzzle_reference>(got), (puzzle_reference{daily_reference{20805, 2}}));
}

} // namespace
