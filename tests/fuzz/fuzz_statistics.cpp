// Fuzz target: the statistics record's reader on any text, and records written from any run of
// games, with the reader's verdicts and the figures' invariants checked.
#include "fuzz_check.hpp"
#include "session/statistics.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

namespace session = kintrel::session;

// What any statistics, read or counted, must satisfy on any day.
void check_figures(const session::statistics& s, session::day_number today) {
    // The range runs one past each end of the level table, so figures and recent_seconds must also
    // keep these rules for a level that does not exist.
    for (std::int32_t level = -1; level <= kintrel::model::level_count; ++level) {
        const session::level_figures f = s.figures(level, today);
        FUZZ_CHECK(f.solved >= 0 && f.solved <= f.played);
        FUZZ_CHECK(f.solved_without_hints >= 0 && f.solved_without_hints <= f.solved);
        FUZZ_CHECK(f.best_seconds.has_value() == (f.solved > 0));
        FUZZ_CHECK(f.median_tenths.has_value() == (f.solved > 0));
        const auto times = s.recent_seconds(level);
        FUZZ_CHECK(times.size() <= static_cast<std::size_t>(session::kept_solve_times));
        if (f.median_tenths) {
            // A median is present exactly when something was solved, and the maximum needs at
            // least one kept time to read. The 64-bit type matters because a time near the 32-bit
            // limit would overflow when multiplied by ten.
            const std::int64_t slowest = *std::max_element(times.begin(), times.end());
            // Times are in seconds and the median in tenths: with times of 3 and 4 seconds it must
            // lie between 30 and 40.
            FUZZ_CHECK(*f.median_tenths >= std::int64_t{*f.best_seconds} * 10);
            FUZZ_CHECK(*f.median_tenths <= slowest * 10);
        }
        FUZZ_CHECK(f.current_streak >= 0 && f.current_streak <= f.longest_streak);
        FUZZ_CHECK(f.longest_streak <= f.solved);
    }
}

// Written statistics read back as they were, and write the same text again.
void check_round_trip(const session::statistics& s) {
    const std::string text = session::write_record(s);
    FUZZ_CHECK(text.size() <= session::record_size_limit);
    const session::record_reading again = session::read_record(text);
    FUZZ_CHECK(!again.problem);
    FUZZ_CHECK(again.figures == s);
    FUZZ_CHECK(session::write_record(again.figures) == text);
}

void read_any_text(std::string_view text, session::day_number today) {
    const session::record_reading reading = session::read_record(text);
    if (reading.problem) {
        // A refused text must yield empty statistics, with nothing kept from the part already
        // read.
        FUZZ_CHECK(reading.figures == session::statistics{});
        return;
    }
    FUZZ_CHECK(text.starts_with(session::record_magic));
    check_figures(reading.figures, today);
    check_round_trip(reading.figures);
    // A record of every level has one way to be written: the one this reader accepted.
    std::size_t levels = 0;
    // The leading newline counts the word just at the start of a line. Texts with fewer level
    // lines skip the exact comparison below, but have already passed the round trip.
    for (std::size_t at = text.find("\nlevel "); at != std::string_view::npos;
         at = text.find("\nlevel ", at + 1))
        ++levels;
    if (levels == static_cast<std::size_t>(kintrel::model::level_count))
        FUZZ_CHECK(session::write_record(reading.figures) == text);
}

void count_any_games(FuzzedDataProvider& data, session::day_number today) {
    session::statistics s;
    while (data.remaining_bytes() > 0) {
        session::game_result g;
        // Levels -1 and level_count are included, so record also meets results for levels outside
        // the table.
        g.level = data.ConsumeIntegralInRange<std::int32_t>(-1, kintrel::model::level_count);
        g.solved = data.ConsumeBool();
        g.seconds = data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                       : data.ConsumeIntegralInRange<std::int32_t>(0, 100);
        g.hints = data.ConsumeIntegralInRange<int>(0, 3);
        // Half the games have no daily day. Days from today - 3 to today + 1 make streaks, repeats
        // and a day in the future likely, while the other branch allows any 32-bit day.
        if (data.ConsumeBool())
            g.daily = data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                         : today + data.ConsumeIntegralInRange<std::int32_t>(-3, 1);
        s.record(g);
    }
    check_figures(s, today);
    check_round_trip(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The provider takes these numbers from the end of the input and the remaining string from its
    // front, so a record text can stand at the start of an input with the choices after it.
    const bool games = data.ConsumeBool();
    const auto today = data.ConsumeIntegralInRange<session::day_number>(-2, 30000);
    if (games) {
        count_any_games(data, today);
    } else {
        const std::string text = data.ConsumeRemainingBytesAsString();
        read_any_text(text, today);
    }
    return 0;
}
