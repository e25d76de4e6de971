// The statistics' counting rules and their text record, written and read strictly.
#include "session/statistics.hpp"

#include <algorithm>
#include <limits>

namespace kintrel::session {

namespace {

// Keeps a tally for each level from game results, derives summary figures from it, and turns the
// tallies into a text record and back. record() sets how a tally grows, and the reader's
// consistent() tests the bounds that follow from those rules, so a change to one needs a look at
// the other. Writer and reader likewise share one fixed order of keys. Reading fills a separate
// statistics object and hands it over only when the whole record has passed.
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();

std::int32_t plus_one(std::int32_t n) {
    // Stops at the largest value instead of overflowing, which would be undefined for a signed
    // number.
    return n < int32_max ? n + 1 : n;
}

bool in_table(std::int32_t level) {
    return level >= 0 && level < model::level_count;
}

const level_tally no_tally{};

// Counts a solved daily: a repeat of a counted day changes nothing, the next day lengthens the
// run, a later day starts a new one. A day just before the run lengthens it too (a daily kept
// open over midnight and finished after the next day's); an older one is forgotten history.
void count_daily(level_tally& t, day_number day) {
    if (!t.last_daily) {
        t.last_daily = day;
        t.run = 1;
    } else {
        // Widened to 64 bits so that last + 1 and last - run cannot overflow at the ends of the
        // 32-bit range.
        const std::int64_t last = *t.last_daily;
        const std::int64_t d = day;
        if (d == last + 1) {
            t.last_daily = day;
            t.run = plus_one(t.run);
        } else if (d > last + 1) {
            t.last_daily = day;
            t.run = 1;
        } else if (d == last - t.run) {
            // A run covers the days last - run + 1 to last: with last 100 and run 3 these are 98
            // to 100, so day 97 makes the run 4 while the last day stays 100.
            t.run = plus_one(t.run);
        }
    }
    t.longest_run = std::max(t.longest_run, t.run);
}

} // namespace

void statistics::record(const game_result& result) {
    if (!in_table(result.level))
        return;
    level_tally& t = levels_[static_cast<std::size_t>(result.level)];
    t.played = plus_one(t.played);
    if (!result.solved)
        return;
    t.solved = plus_one(t.solved);
    if (result.hints == 0)
        t.solved_without_hints = plus_one(t.solved_without_hints);
    // A negative time counts as 0, so none is stored here that the record's reader would refuse.
    const std::int32_t seconds = std::max<std::int32_t>(result.seconds, 0);
    t.best_seconds = t.best_seconds ? std::min(*t.best_seconds, seconds) : seconds;
    // Dropping the front keeps the times oldest first and their number within kept_solve_times.
    if (t.recent_seconds.size() >= static_cast<std::size_t>(kept_solve_times))
        t.recent_seconds.erase(t.recent_seconds.begin());
    t.recent_seconds.push_back(seconds);
    if (result.daily)
        count_daily(t, *result.daily);
}

level_figures statistics::figures(std::int32_t level, day_number today) const {
    const level_tally& t = tally(level);
    level_figures f;
    f.played = t.played;
    f.solved = t.solved;
    f.solved_without_hints = t.solved_without_hints;
    f.best_seconds = t.best_seconds;
    f.median_tenths = median_tenths(t.recent_seconds);
    if (t.last_daily) {
        // The run still stands when its last day is today or yesterday, since today's puzzle may
        // yet be solved. With the last day 100 it shows on days 100 and 101 and is 0 from 102 on;
        // a last day after today also gives 0.
        const std::int64_t since = std::int64_t{today} - *t.last_daily;
        f.current_streak = since == 0 || since == 1 ? t.run : 0;
    }
    f.longest_streak = t.longest_run;
    return f;
}

std::span<const std::int32_t> statistics::recent_seconds(std::int32_t level) const {
    return tally(level).recent_seconds;
}

const level_tally& statistics::tally(std::int32_t level) const {
    return in_table(level) ? levels_[static_cast<std::size_t>(level)] : no_tally;
}

void statistics::set_tally(std::int32_t level, const level_tally& t) {
    if (in_table(level))
        levels_[static_cast<std::size_t>(level)] = t;
}

std::optional<std::int64_t> median_tenths(std::span<const std::int32_t> seconds) {
    if (seconds.empty())
        return std::nullopt;
    // The values are sorted in a copy, since the span is read-only. Of a span longer than
    // kept_solve_times only the values at its end count, which are the newest in a tally.
    std::array<std::int32_t, kept_solve_times> sorted{};
    const std::size_t n = std::min(seconds.size(), sorted.size());
    std::copy_n(seconds.end() - static_cast<std::ptrdiff_t>(n), n, sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n));
    // In tenths a median halfway between two whole seconds stays exact: 61 and 64 give (61 + 64) *
    // 5 = 625, which is 62.5 seconds. An odd count takes the middle value times 10.
    const std::int64_t upper = sorted[n / 2];
    if (n % 2 == 1)
        return upper * 10;
    return (std::int64_t{sorted[n / 2 - 1]} + upper) * 5;
}

// ---- Writing ----------------------------------------------------------------------------------

namespace {

void put_optional(std::string& out, const char* key, const std::optional<std::int32_t>& value) {
    out += ' ';
    out += key;
    out += ' ';
    out += value ? std::to_string(*value) : "-";
}

void put(std::string& out, const char* key, std::int32_t value) {
    put_optional(out, key, value);
}

} // namespace

std::string write_record(const statistics& s) {
    std::string out(record_magic);
    out += std::to_string(record_version) + "\n";
    // Every level gets its line, even one never played, because the reader expects the indexes 0,
    // 1, 2 and so on without a gap.
    for (std::int32_t level = 0; level < model::level_count; ++level) {
        const level_tally& t = s.tally(level);
        out.append("level ").append(std::to_string(level));
        put(out, "played", t.played);
        put(out, "solved", t.solved);
        put(out, "clean", t.solved_without_hints);
        put_optional(out, "best", t.best_seconds);
        put_optional(out, "daily", t.last_daily);
        put(out, "run", t.run);
        put(out, "longest", t.longest_run);
        out += " times";
        for (std::int32_t seconds : t.recent_seconds)
            out.append(" ").append(std::to_string(seconds));
        out += "\n";
    }
    // Without this line a record cut off after a whole line would read as a complete one.
    out += "end\n";
    return out;
}

// ---- Reading ----------------------------------------------------------------------------------

namespace {

// The words of one line, taken one at a time: single spaces between them, none at either end.
class words {
  public:
    explicit words(std::string_view line) : rest_(line) {}

    // The next word, or nothing at the line's end or on a stray space.
    std::optional<std::string_view> next() {
        if (rest_.empty())
            return std::nullopt;
        // Every word but the first must follow exactly one space. A second space, or one at the
        // line's end, leaves an empty word, which is refused.
        if (!first_) {
            if (rest_.front() != ' ')
                return std::nullopt;
            rest_.remove_prefix(1);
        }
        first_ = false;
        const std::size_t end = std::min(rest_.find(' '), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        if (word.empty())
            return std::nullopt;
        return word;
    }
    bool at_end() const { return rest_.empty(); }
    bool expect(std::string_view word) { return next() == word; }

  private:
    std::string_view rest_;
    bool first_ = true;
};

// A decimal number inside 32 bits: digits without a leading zero ("0" itself excepted), after a
// minus sign where one is allowed.
std::optional<std::int32_t> number_of(std::string_view word, bool may_be_negative = false) {
    const bool negative = may_be_negative && !word.empty() && word.front() == '-';
    if (negative)
        word.remove_prefix(1);
    // Ten digits are enough for any 32-bit number and cannot overflow the 64-bit value; 2147483648
    // gets through here and is refused by the range test below.
    if (word.empty() || word.size() > 10 || (word.front() == '0' && word.size() > 1))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value > int32_max || value < int32_min || (negative && value == 0))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> count_after(words& w, std::string_view key) {
    if (!w.expect(key))
        return std::nullopt;
    const std::optional<std::string_view> word = w.next();
    return word ? number_of(*word) : std::nullopt;
}

// "-" or a number after its key.
struct maybe_number {
    // Tells a "-" that was read, with no value, from a failure to read, which also has no value.
    bool read = false;
    std::optional<std::int32_t> value;
};

maybe_number maybe_after(words& w, std::string_view key, bool may_be_negative = false) {
    if (!w.expect(key))
        return {};
    const std::optional<std::string_view> word = w.next();
    if (!word)
        return {};
    if (*word == "-")
        return {true, std::nullopt};
    const std::optional<std::int32_t> n = number_of(*word, may_be_negative);
    return {n.has_value(), n};
}

// What a tally that record() could have made satisfies: anything else was altered.
bool consistent(const level_tally& t) {
    // Each solved game adds one time until the list is full, so its length follows from the solved
    // count.
    const std::size_t kept =
        static_cast<std::size_t>(std::min<std::int32_t>(t.solved, kept_solve_times));
    if (t.solved > t.played || t.solved_without_hints > t.solved)
        return false;
    if (t.best_seconds.has_value() != (t.solved > 0) || t.recent_seconds.size() != kept)
        return false;
    // The best time covers every solve, so no kept one can beat it. The dereference holds because
    // any kept time means solved is above 0, and then the test above has made sure of a best time.
    for (std::int32_t seconds : t.recent_seconds)
        if (seconds < *t.best_seconds)
            return false;
    // A run exists exactly when a last day does, and each solve lengthens it by one day at most,
    // so the longest cannot exceed the solved count.
    if (t.last_daily.has_value() != (t.run > 0) || t.run > t.longest_run ||
        t.longest_run > t.solved)
        return false;
    // The run's first day is a day too.
    return !t.last_daily || std::int64_t{*t.last_daily} - t.run + 1 >= int32_min;
}

enum class line_outcome { read, corrupt, more_levels };

line_outcome read_level_line(std::string_view line, std::int32_t expected, statistics& s) {
    words w(line);
    if (!w.expect("level"))
        return line_outcome::corrupt;
    const std::optional<std::string_view> index_word = w.next();
    const std::optional<std::int32_t> index = index_word ? number_of(*index_word) : std::nullopt;
    // Lines must come in order, so a level that is missing, repeated or swapped makes the record
    // corrupt.
    if (!index || *index != expected)
        return line_outcome::corrupt;
    // A record of a game with more levels than this one's table: a later version's.
    if (*index >= model::level_count)
        return line_outcome::more_levels;
    level_tally t;
    const auto played = count_after(w, "played");
    const auto solved = count_after(w, "solved");
    const auto clean = count_after(w, "clean");
    const auto best = maybe_after(w, "best");
    const auto daily = maybe_after(w, "daily", true);
    const auto run = count_after(w, "run");
    const auto longest = count_after(w, "longest");
    if (!played || !solved || !clean || !best.read || !daily.read || !run || !longest ||
        !w.expect("times"))
        return line_outcome::corrupt;
    t.played = *played;
    t.solved = *solved;
    t.solved_without_hints = *clean;
    t.best_seconds = best.value;
    t.last_daily = daily.value;
    t.run = *run;
    t.longest_run = *longest;
    t.recent_seconds.reserve(static_cast<std::size_t>(kept_solve_times));
    while (!w.at_end()) {
        if (t.recent_seconds.size() >= static_cast<std::size_t>(kept_solve_times))
            return line_outcome::corrupt;
        const std::optional<std::string_view> word = w.next();
        const std::optional<std::int32_t> seconds = word ? number_of(*word) : std::nullopt;
        if (!seconds)
            return line_outcome::corrupt;
        t.recent_seconds.push_back(*seconds);
    }
    if (!consistent(t))
        return line_outcome::corrupt;
    s.set_tally(*index, t);
    return line_outcome::read;
}

// The version in the first line; none when it is no number this format could have written.
// A number too long for 32 bits is a version from far ahead.
std::optional<std::int64_t> version_of(std::string_view word) {
    if (word.empty() || (word.front() == '0'))
        return std::nullopt;
    for (char c : word)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Nine digits fit the loop below without overflow; a longer number counts as the largest
    // version, so the caller reports a newer one.
    if (word.size() > 9)
        return std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : word)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

record_reading read_record(std::string_view text) {
    record_reading reading;
    if (!text.starts_with(record_magic))
        return reading; // not ours
    // Set before the checks, so that each early return below reports corrupt unless it names
    // another reason.
    reading.problem = record_problem::corrupt;
    const std::size_t header_end = text.find('\n');
    // Without a newline header_end is npos, and the minimum lets the version be read to the end of
    // the text.
    const std::optional<std::int64_t> version = version_of(
        text.substr(record_magic.size(), std::min(header_end, text.size()) - record_magic.size()));
    // Comes before the size limit and the newline test, which bind only this version's form.
    if (version && *version > record_version) {
        reading.problem = record_problem::newer_version;
        return reading;
    }
    if (!version || *version != record_version || header_end == std::string_view::npos ||
        text.size() > record_size_limit)
        return reading;
    std::string_view rest = text.substr(header_end + 1);
    statistics read;
    // The loop has no bound of its own: each pass takes one line off, and it ends at "end", at a
    // text without a further newline or at a line that is refused.
    for (std::int32_t level = 0;; ++level) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return reading; // cut short
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line == "end") {
            // Nothing after the end. Levels the record lacks (a game with fewer levels wrote it)
            // stay unplayed.
            if (!rest.empty())
                return reading;
            break;
        }
        switch (read_level_line(line, level, read)) {
        case line_outcome::read:
            break;
        case line_outcome::corrupt:
            return reading;
        case line_outcome::more_levels:
            reading.problem = record_problem::newer_version;
            return reading;
        }
    }
    reading.problem = std::nullopt;
    reading.figures = read;
    return reading;
}

} // namespace kintrel::session
