// The texts that read the board's state aloud and the board's words, put together from the
// catalog's sentences in the player's language.
#include "session/texts.hpp"

#include "session/daily.hpp"

namespace kintrel::session::texts {

// Copies the pattern in one pass and puts arguments in as they stand, so a percent sign inside an
// argument is never taken for a directive. That lets callers pass sentences that were themselves
// filled in. An argument's type is not checked against "%d" or "%s": both insert the same string.
std::string fill_in(const char* pattern, std::initializer_list<std::string> args) {
    const std::string* const first = args.begin();
    std::size_t next = 0;
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::size_t index = next;
        const char* q = p + 1;
        // A position is a single digit from 1 to 9 followed by "$", so "%2$s" gives index 1.
        // Reading q[1] stays within the pattern, as *q is then a digit and not the terminator.
        if (*q >= '1' && *q <= '9' && q[1] == '$') {
            index = static_cast<std::size_t>(*q - '1');
            q += 2;
        }
        // A percent sign at the very end also comes here: q then points at the terminator, the
        // sign is copied and the loop ends.
        if (*q != 'd' && *q != 's') { // not a directive: the character as it stands
            out += *p;
            continue;
        }
        // A directive with no argument left inserts nothing, and arguments no directive names are
        // ignored.
        if (index < args.size())
            out += first[index];
        // Plain directives carry on after the one just used, even a numbered one: after "%2$s" a
        // plain "%s" takes the third argument.
        next = index + 1;
        p = q;
    }
    return out;
}

namespace {

std::string number(long n) {
    return std::to_string(n);
}

std::string row_digits(const std::vector<std::int32_t>& row) {
    std::string digits;
    // The row is indexed by power but read highest first, so {1, 0, 2} becomes "2 0 1". The test
    // comes before the decrement, which lets the unsigned index reach 0 and stop there; an empty
    // row gives an empty string.
    for (auto power = row.size(); power-- > 0;) {
        if (!digits.empty())
            digits += ' ';
        digits += std::to_string(row[power]);
    }
    return digits;
}

// The plural form for the count: the language's rule, or the Win32 dialog's "seconds" for any.
const char* seconds_form(language lang, const char* one, const char* many, std::int32_t seconds,
                         seconds_wording form) {
    // The dialog's wording bypasses the catalog, so it stays English whatever the language.
    return form == seconds_wording::dialog ? many : translate_plural(lang, one, many, seconds);
}

} // namespace

std::string solved_status(language lang, std::int32_t seconds, seconds_wording form) {
    return fill_in(seconds_form(lang, "Congratulations! Solved in %d second.",
                                "Congratulations! Solved in %d seconds.", seconds, form),
                   {number(seconds)});
}

view::board_words board_words(language lang, std::int32_t elapsed_seconds, seconds_wording form) {
    view::board_words words;
    words.total = translate(lang, view::total_label);
    words.error = translate(lang, view::error_label);
    words.target = translate(lang, view::target_label);
    words.congratulations = translate(lang, view::congratulations_text);
    // Filled in on every call, since the function is not told whether the board is solved.
    words.solved_in = fill_in(
        seconds_form(lang, "Solved in %d second", "Solved in %d seconds", elapsed_seconds, form),
        {number(elapsed_seconds)});
    return words;
}

const char* factor_name(language lang, model::factor which) {
    return translate(lang, which == model::factor::yellow ? "yellow" : "cyan");
}

std::string wrong_columns_text(language lang, int wrong) {
    // Zero has a sentence of its own and does not go through the plural rule; a negative count
    // reads the same. No form ends in a full stop, which toggled_text adds.
    if (wrong <= 0)
        return translate(lang, "No column is wrong");
    return fill_in(translate_plural(lang, "%d column is wrong", "%d columns are wrong", wrong),
                   {number(wrong)});
}

std::string line_text(language lang, model::factor which, std::int32_t bit, bool on) {
    const bool yellow = which == model::factor::yellow;
    // Each combination of colour and state is a whole catalog sentence, so a translation can
    // inflect its words together.
    const char* pattern = yellow ? (on ? "yellow line, bit %d, on" : "yellow line, bit %d, off")
                                 : (on ? "cyan line, bit %d, on" : "cyan line, bit %d, off");
    return fill_in(translate(lang, pattern), {number(bit)});
}

std::string changes_text(language lang, const std::vector<std::int32_t>& powers) {
    if (powers.empty())
        return translate(lang, "a toggle changes no column");
    // "12, 9" and "4": the list's last join is the language's own.
    std::string list;
    // Keeps the caller's order and does not sort: 12, 9 and 4 leave "12, 9" here, with 4 held back
    // for the final join.
    for (std::size_t i = 0; i + 1 < powers.size(); ++i)
        list += (i > 0 ? ", " : "") + number(powers[i]);
    const std::string last = number(powers.back());
    list = list.empty() ? last : fill_in(translate(lang, "%s and %s"), {list, last});
    return fill_in(translate_plural(lang, "a toggle changes power %s", "a toggle changes powers %s",
                                    static_cast<long>(powers.size())),
                   {list});
}

std::string cursor_text(language lang, model::factor which, std::int32_t bit, bool on,
                        const std::vector<std::int32_t>& powers) {
    // Both parts are already in the language and begin in lower case, as they stand inside this
    // sentence.
    return fill_in(translate(lang, "Cursor on %s; %s."),
                   {line_text(lang, which, bit, on), changes_text(lang, powers)});
}

std::string toggled_text(language lang, model::factor which, std::int32_t bit, bool on, int wrong,
                         bool solved, std::int32_t seconds, seconds_wording form) {
    const bool yellow = which == model::factor::yellow;
    // These patterns open a sentence, so they are catalog entries apart from the lower-case ones
    // in line_text.
    const char* pattern =
        yellow ? (on ? "Yellow line, bit %d, now on." : "Yellow line, bit %d, now off.")
               : (on ? "Cyan line, bit %d, now on." : "Cyan line, bit %d, now off.");
    // The parentheses matter, as + binds tighter than the conditional. A solved board ignores the
    // wrong count; an unsolved one ignores the seconds and their wording.
    return fill_in(translate(lang, pattern), {number(bit)}) + " " +
           (solved ? solved_status(lang, seconds, form) : wrong_columns_text(lang, wrong) + ".");
}

std::string rows_text(language lang, const std::vector<std::int32_t>& target,
                      const std::vector<std::int32_t>& total) {
    // The highest power comes from the target alone: 17 entries give 16. An empty target gives 0
    // rather than -1.
    const long top = target.empty() ? 0 : static_cast<long>(target.size()) - 1;
    return fill_in(translate(lang, "Target, powers %d to 0: %s. Total: %s."),
                   {number(top), row_digits(target), row_digits(total)});
}

const char* puzzle_problem(puzzle_id_problem why) {
    // Without a default label, compilers that check switches over enumerations can point out an
    // enumerator added later. The return after the switch covers a value outside the enumeration.
    switch (why) {
    case puzzle_id_problem::too_long:
        return "That is too long for a puzzle ID.";
    case puzzle_id_problem::not_an_id:
        return "That is not a puzzle ID: an ID has eight letters and digits.";
    case puzzle_id_problem::newer_version:
        return "That puzzle ID comes from a newer version of Kintrel.";
    case puzzle_id_problem::unknown_level:
        return "That puzzle names a level this game does not have.";
    case puzzle_id_problem::not_prime:
        return "That puzzle ID's factors are not both primes.";
    case puzzle_id_problem::wrong_pool:
        return "That puzzle ID's primes do not belong to its level.";
    case puzzle_id_problem::not_a_day:
        return "That is not a day: write a date as YYYY-MM-DD.";
    case puzzle_id_problem::future_day:
        return "That day's daily puzzle is not out yet.";
    }
    return "That is not a puzzle ID: an ID has eight letters and digits.";
}

const char* saved_game_problem_text(record_problem why) {
    switch (why) {
    case record_problem::newer_version:
        return "The saved game comes from a newer version of Kintrel. It is kept aside, and a new "
               "game begins.";
    case record_problem::not_ours:
        return "Something else was stored where Kintrel keeps its game. It is kept aside, and a "
               "new game begins.";
    // Shares the closing sentence with any value the switch does not name.
    case record_problem::corrupt:
        break;
    }
    return "The saved game could not be read. It is kept aside, and a new game begins.";
}

std::string puzzle_heading(language lang, const puzzle_name& board,
                           std::optional<day_number> daily) {
    // The day, when there is one, replaces the ID in the heading.
    return daily ? fill_in(translate(lang, "Daily puzzle %s"), {day_text(*daily)})
                 : fill_in(translate(lang, "Puzzle %s"), {puzzle_id(board)});
}

std::string clock_text(std::int32_t seconds) {
    // A negative time reads as "0:00"; the padding and remainders below rely on a count that is
    // not negative.
    const std::int32_t s = seconds < 0 ? 0 : seconds;
    const auto two = [](std::int32_t n) { return std::string(n < 10 ? "0" : "") + number(n); };
    // The leading unit is not padded, the others have two digits: 754 seconds give 12 minutes and
    // "12:34". 3723 give 62 minutes, so hours are split off and it reads "1:02:03". Hours have no
    // upper limit.
    const std::int32_t minutes = s / 60;
    if (minutes < 60)
        return number(minutes) + ":" + two(s % 60);
    return number(minutes / 60) + ":" + two(minutes % 60) + ":" + two(s % 60);
}

std::string share_text(language lang, const puzzle_name& board, std::optional<day_number> daily,
                       std::int32_t seconds, int hints, const std::string& link) {
    const std::string level = translate(lang, model::level_of(board.level).name);
    std::string text =
        daily ? fill_in(translate(lang, "Kintrel daily puzzle %s, %s"), {day_text(*daily), level})
              : fill_in(translate(lang, "Kintrel puzzle %s, %s"), {puzzle_id(board), level});
    text += '\n';
    // The hint count selects the plural form but is the second argument, after the time, so a
    // translation that puts it first needs numbered directives.
    text += hints == 0
                ? fill_in(translate(lang, "Solved in %s without hints."), {clock_text(seconds)})
                : fill_in(translate_plural(lang, "Solved in %s with %d hint.",
                                           "Solved in %s with %d hints.", hints),
                          {clock_text(seconds), number(hints)});
    // The newline goes before the link, so a text without one does not end in an empty line.
    if (!link.empty())
        (text += '\n') += link;
    return text;
}

} // namespace kintrel::session::texts
