// Calendar days and the daily puzzles' fixed derivation.
#include "session/daily.hpp"

#include "model/levels.hpp"
#include "model/prime_table.hpp"

#include <chrono>

namespace kintrel::session {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, counting in 400-year eras that start on
// 1 March, so that the leap day ends its year.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const int shifted_month = m > 2 ? m - 3 : m + 9;
    const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + d - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct civil_date {
    std::int64_t year;
    int month;
    int day;
};

civil_date civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t day_of_era = z - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int days_in_month(std::int64_t year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// One step of SplitMix64: the state moves on by a fixed odd constant and the output is the state
// stirred. The constants are part of the daily rule and never change.
std::uint64_t split_mix(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// An index of 0..count-1, each as likely: outputs in the top partial block are drawn again.
std::uint32_t pool_index(std::uint64_t& state, std::uint32_t count) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % count;
    for (;;)
        if (const std::uint64_t v = split_mix(state); v < limit)
            return static_cast<std::uint32_t>(v % count);
}

} // namespace

std::optional<day_number> day_of(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return std::nullopt;
    const std::int64_t n = days_from_civil(year, month, day);
    if (n < first_day || n > last_day)
        return std::nullopt;
    return static_cast<day_number>(n);
}

std::optional<day_number> read_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int fields[3] = {};
    int field = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) {
            ++field;
            continue;
        }
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        fields[field] = fields[field] * 10 + (text[i] - '0');
    }
    return day_of(fields[0], fields[1], fields[2]);
}

std::string day_text(day_number day) {
    const civil_date date = civil_from_days(day);
    char text[16] = {};
    const auto put = [&text](int at, std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, date.year, 4);
    text[4] = '-';
    put(5, date.month, 2);
    text[7] = '-';
    put(8, date.day, 2);
    return std::string(text, 10);
}

day_number today_utc() {
    using namespace std::chrono;
    const auto days = duration_cast<duration<std::int64_t, std::ratio<86400>>>(
        system_clock::now().time_since_epoch());
    // Before 1970 only on a clock set wrong; such a clock plays the first day.
    return static_cast<day_number>(days.count() < first_day  ? first_day
                                   : days.count() > last_day ? last_day
                                                             : days.count());
}

puzzle_name daily_puzzle(std::int32_t level, day_number day) {
    if (level < 0 || level >= model::level_count)
        level = 0; // as a level outside the table plays
    const model::level_info& info = model::levels[level];
    // "KINTREL1" in ASCII: the rule's version, so that no other use of SplitMix64 shares a stream.
    std::uint64_t state = 0x4B494E5452454C31u ^ (static_cast<std::uint64_t>(day) << 8) ^
                          static_cast<std::uint64_t>(level & 0xFF);
    const auto count = static_cast<std::uint32_t>(info.prime_pool);
    const std::uint32_t first = model::prime_table[pool_index(state, count)];
    const std::uint32_t second = model::prime_table[pool_index(state, count)];
    return {level, {first, second}};
}

} // namespace kintrel::session
