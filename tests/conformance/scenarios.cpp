// Reads the behaviour table line by line; every line it cannot take is an error with its number.
#include "scenarios.hpp"

#include "session/control_layout.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>
#include <sstream>

namespace kintrel::conformance {

// Turns the text of a behaviour table into scenarios in a single pass. split cuts a line into
// words, and parse_scenarios picks by the first word which helper fills the open scenario or a new
// step. A step is appended only once its whole line is accepted, and an error leaves by
// parse_error, so a caller gets the full table or nothing. The other functions serve the table's
// users: plays_on selects scenarios for a front end, split_reader_errors cuts up the malformed
// tables, and describe names a step in a message.
parse_error::parse_error(int line, const std::string& message)
    : std::runtime_error("scenarios.txt line " + std::to_string(line) + ": " + message),
      line_(line) {}

namespace {

struct token {
    std::string text;
    // Keeps a text apart from a bare word of the same spelling, so that \"none\" in quotes can be
    // refused where the keyword none is meant. Only a quoted token can have an empty text.
    bool quoted = false;
};

// Splits a line into words; a quoted text is one word, '#' outside it starts a comment.
std::vector<token> split(std::string_view line, int number) {
    std::vector<token> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Also reached right after a word, because the word loop below stops at '#' without
        // consuming it: 'close#now' gives the single word 'close'.
        if (c == '#')
            break;
        token word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // The bounds test comes first, as the backslash may be the last character of
                    // the line. An accepted escape adds only the character after the backslash, so
                    // an escaped quote does not close the text.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw parse_error(number, "only \\\" and \\\\ are escapes in a text");
                    word.text += line[i++];
                } else {
                    word.text += q;
                }
            }
            if (!closed)
                throw parse_error(number, "a text without its closing quote");
            // A closing quote must be followed by a blank or the end of the line. Even a '#'
            // directly after it is an error, unlike after a bare word.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw parse_error(number, "a text runs into the next word");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                if (line[i] == '"')
                    throw parse_error(number, "a quote inside a word");
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Reads the whole token as a decimal integer of type T within low to high, both included. The
// description in 'what' opens the error message.
template <typename T> T number_of(const token& t, int line, T low, T high, const char* what) {
    if (t.quoted)
        throw parse_error(line, std::string(what) + " must be a number, not a text");
    T value{};
    const char* begin = t.text.data();
    const char* end = begin + t.text.size();
    // from_chars takes no leading '+' either; testing it first only gives the clearer message.
    if (!t.text.empty() && t.text[0] == '+')
        throw parse_error(line, std::string(what) + " '" + t.text + "' has a sign '+'");
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // ptr must reach the end, otherwise '12x' would pass as 12. A value too large for T sets ec,
    // and for an unsigned T so does a minus sign, so neither can wrap into the range.
    if (ec != std::errc() || ptr != end || value < low || value > high)
        throw parse_error(line, std::string(what) + " '" + t.text + "' is not a number from " +
                                    std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// A decimal number, possibly fractional, for a client point.
double coordinate(const token& t, int line) {
    const std::string& s = t.text;
    std::size_t i = 0;
    if (t.quoted || s.empty())
        throw parse_error(line, "a point needs two numbers");
    if (s[0] == '-')
        ++i;
    const std::size_t digits_start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    // One to six digits are required before the point, and below one to six after it when there is
    // a point. So '.5', '5.' and '1234567' are refused, while '-0.25' passes.
    bool ok = i > digits_start && i - digits_start <= 6;
    if (ok && i < s.size() && s[i] == '.') {
        const std::size_t fraction_start = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        ok = i > fraction_start && i - fraction_start <= 6;
    }
    if (!ok || i != s.size())
        throw parse_error(line, "'" + s + "' is not a point coordinate");
    // Parsed by hand: from_chars for double is missing from some of our standard libraries.
    double whole = 0, scale = 1, value = 0;
    bool in_fraction = false;
    // Only digits and at most one point are left here. For '-12.5' whole grows to 12, scale drops
    // to 0.1 and value becomes 0.5; the sum 12.5 is negated at the end.
    for (std::size_t k = digits_start; k < s.size(); ++k) {
        if (s[k] == '.') {
            in_fraction = true;
            continue;
        }
        if (in_fraction) {
            scale /= 10;
            value += (s[k] - '0') * scale;
        } else {
            whole = whole * 10 + (s[k] - '0');
        }
    }
    value += whole;
    return s[0] == '-' ? -value : value;
}

void expect_count(const std::vector<token>& words, std::size_t count, int line, const char* form) {
    if (words.size() != count)
        throw parse_error(line, std::string("expected '") + form + "'");
}

// Accepts words of lower-case letters and digits joined by single dashes: 'd8-solved' passes,
// 'd8--solved' and '-d8' do not. The look back at name[i - 1] stays in bounds because a leading
// dash is refused before the loop.
bool valid_name(const std::string& name) {
    if (name.empty() || name.front() == '-' || name.back() == '-')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == '-' && name[i - 1] != '-');
        if (!ok)
            return false;
    }
    return true;
}

// Takes the combo apart from left to right: each part before a '+' must be a modifier, and what
// remains is the key. Without an 'in' part the step keeps its default place.
void parse_key(const std::vector<token>& w, int line, step& s) {
    if (w.size() != 2 && w.size() != 4)
        throw parse_error(line, "expected 'key <combo> [in <place>]'");
    const std::string& combo = w[1].text;
    std::size_t start = 0;
    std::string last;
    for (;;) {
        // char:+ is the plus key itself, so a '+' right after "char:" is not a separator.
        const std::size_t colon = combo.find("char:", start);
        std::size_t plus = combo.find('+', start);
        // In 'shift+char:+' the first round finds the '+' at 5 and takes shift. The second starts
        // at 6, where 'char:' begins, so the rest is kept whole as 'char:+' instead of being split
        // at its last character.
        if (colon == start)
            plus = std::string::npos;
        if (plus == std::string::npos) {
            last = combo.substr(start);
            break;
        }
        const std::string modifier = combo.substr(start, plus - start);
        bool* flag = modifier == "shift"  ? &s.shift
                     : modifier == "ctrl" ? &s.ctrl
                     : modifier == "alt"  ? &s.alt
                                          : nullptr;
        if (flag == nullptr)
            throw parse_error(line, "unknown modifier '" + modifier + "' (shift, ctrl, alt)");
        if (*flag)
            throw parse_error(line, "modifier '" + modifier + "' given twice");
        *flag = true;
        start = plus + 1;
    }
    bool named = false;
    // Empty entries of key_words are skipped. A combo such as 'shift+' leaves an empty last part,
    // which would otherwise match one of them.
    for (int k = 0; k < static_cast<int>(std::size(key_words)) && !named; ++k)
        if (*key_words[k] != '\0' && last == key_words[k]) {
            s.key = static_cast<key_name>(k);
            named = true;
        }
    // A named key is already stored. Otherwise exactly one character must follow the five of
    // 'char:', from 0x21 to 0x7E, so a blank can only be given as Space. A '#' needs the combo in
    // quotes, as split would take it for the start of a comment.
    if (named) {
    } else if (last.size() == 6 && last.rfind("char:", 0) == 0 && last[5] >= 0x21 &&
               last[5] <= 0x7E) {
        s.key = key_name::character;
        s.character = last[5];
    } else {
        throw parse_error(line, "unknown key '" + last +
                                    "' (F1, Enter, Escape, Left, Right, Up, Down, Home, End, "
                                    "Space or char:<printable>)");
    }
    if (w.size() == 4) {
        if (w[2].text != "in")
            throw parse_error(line, "expected 'in <place>' after the key");
        const std::string& p = w[3].text;
        bool known = false;
        for (int k = 0; k < static_cast<int>(std::size(place_words)) && !known; ++k)
            if (p == place_words[k]) {
                s.place = static_cast<focus_place>(k);
                known = true;
            }
        if (!known)
            throw parse_error(line, "unknown place '" + p +
                                        "' (levels, push_button, help_button, board, picture, "
                                        "board_stop)");
    }
}

// Fills what and values from the words after 'expect'. The number of values is settled here,
// because check_game_outcome reads values[0] for the single-valued expectations without looking at
// the size.
void parse_expect(const std::vector<token>& w, int line, step& s) {
    if (w.size() < 3)
        throw parse_error(line, "expected 'expect <what> <value> ...'");
    const std::string& what = w[1].text;
    const auto one_word = [&](const char* form) { expect_count(w, 3, line, form); };
    // Stores the first word as 1 and the second as 0, the form the check compares with: 'expect
    // notice hidden' gives {0}.
    const auto flag = [&](const char* yes, const char* no, const char* form) {
        one_word(form);
        if (w[2].text == yes)
            s.values = {1};
        else if (w[2].text == no)
            s.values = {0};
        else
            throw parse_error(line, std::string("expected '") + form + "'");
    };
    if (what == "lit-yellow" || what == "lit-cyan") {
        s.what = what == "lit-yellow" ? expectation::lit_yellow : expectation::lit_cyan;
        // 'none' leaves values empty, which means that no bit is lit. It counts only when it
        // stands alone; beside other words it fails as a number.
        if (w.size() == 3 && w[2].text == "none")
            return;
        for (std::size_t i = 2; i < w.size(); ++i) {
            const auto bit = number_of<std::int32_t>(w[i], line, 0, 12, "a bit");
            if (std::find(s.values.begin(), s.values.end(), bit) != s.values.end())
                throw parse_error(line, "bit " + w[i].text + " given twice");
            s.values.push_back(bit);
        }
        // The game's lit bits are listed in ascending order and compared as text, so the table may
        // name them in any order: '5 0 3' becomes 0, 3, 5.
        std::sort(s.values.begin(), s.values.end());
    } else if (what == "total" || what == "target") {
        s.what = what == "total" ? expectation::total : expectation::target;
        const std::size_t n = w.size() - 2;
        // The row lengths for the degrees 8, 10 and 12: 2 * 8 + 1 = 17, 2 * 10 + 1 = 21 and 2 * 12
        // + 1 = 25. The row is not matched against the degree of the running game here.
        if (n != 17 && n != 21 && n != 25)
            throw parse_error(line,
                              "a row has 17, 21 or 25 entries (2n+1), not " + std::to_string(n));
        for (std::size_t i = 2; i < w.size(); ++i)
            s.values.push_back(number_of<std::int32_t>(w[i], line, 0, 13, "a row entry"));
    } else if (what == "solved") {
        s.what = expectation::solved;
        flag("yes", "no", "expect solved yes|no");
    } else if (what == "ended") {
        s.what = expectation::ended;
        flag("yes", "no", "expect ended yes|no");
    } else if (what == "notice") {
        s.what = expectation::notice;
        flag("visible", "hidden", "expect notice visible|hidden");
    } else if (what == "level") {
        s.what = expectation::level;
        one_word("expect level -1|0|1|2");
        s.values = {number_of<std::int32_t>(w[2], line, -1, 2, "a level")};
    } else if (what == "degree") {
        s.what = expectation::degree;
        one_word("expect degree 8|10|12");
        const auto d = number_of<std::int32_t>(w[2], line, 8, 12, "a degree");
        // The range alone would let 9 and 11 through.
        if (d % 2 != 0)
            throw parse_error(line, "a degree is 8, 10 or 12");
        s.values = {d};
    } else if (what == "help-open") {
        s.what = expectation::help_open;
        one_word("expect help-open <n>");
        s.values = {number_of<std::int32_t>(w[2], line, 0, 9, "a count")};
    } else if (what == "seconds") {
        s.what = expectation::seconds;
        one_word("expect seconds <n>");
        s.values = {number_of<std::int32_t>(w[2], line, 0, 1000000, "a count of seconds")};
    } else if (what == "stored") {
        s.what = expectation::stored;
        one_word("expect stored <int>|none");
        // A missing value is marked by has_value and not by a special number, since the full int32
        // range, -1 included, is open to stored values.
        if (w[2].text == "none")
            s.has_value = false;
        else
            s.values = {number_of<std::int32_t>(w[2], line, INT32_MIN, INT32_MAX, "a level")};
    } else {
        throw parse_error(line, "unknown expectation '" + what + "'");
    }
}

// A level button by its control's name, or a command with a control of its own by its name.
click_target click_target_of(const std::string& word, int line) {
    // Collects the names that were tried, in table order. It is used only for the error, so the
    // message follows the control and command tables without a list of its own.
    std::string known;
    for (const session::control& c : session::game_controls) {
        // Only radio controls count as level buttons. Such a target carries the control's id and
        // an empty command; a command's target carries -1 as its id and the command.
        if (c.kind != session::control_kind::radio)
            continue;
        if (c.name == word)
            return {c.id, std::nullopt, word};
        known += std::string(c.name) + ", ";
    }
    for (const session::command_info& c : session::commands) {
        // A command reached by keys alone has nothing to click, so its name is refused here.
        if (c.where == session::placement::keys_only)
            continue;
        if (c.name == word)
            return {-1, c.what, word};
        known += std::string(c.name) + ", ";
    }
    // Cuts the final ', '. This relies on the two tables offering at least one name between them,
    // as the subtraction would wrap on an empty string.
    known.resize(known.size() - 2);
    throw parse_error(line, "unknown button '" + word + "' (" + known + ")");
}

// Tells the three forms apart by the first word after 'stored'. Keywords count only unquoted: a
// quoted none falls through to the integer form, where number_of refuses it as a text.
void parse_stored(const std::vector<token>& w, int line, stored_setting& st) {
    if (w.size() == 2 && !w[1].quoted && w[1].text == "none") {
        st.kind = store_kind::none;
    } else if (w.size() >= 3 && !w[1].quoted && w[1].text == "text") {
        if (!w[2].quoted)
            throw parse_error(line, "expected a quoted text after 'stored text'");
        st.kind = store_kind::text;
        st.text = w[2].text;
        if (w.size() == 5 && w[3].text == "registry") {
            st.has_registry = true;
            // Both forms set has_registry, but 'none' leaves registry empty. A registry stated to
            // hold nothing thus stays distinct from a line that does not mention it.
            if (w[4].text != "none")
                st.registry = number_of<std::int32_t>(w[4], line, INT32_MIN, INT32_MAX, "a value");
        } else if (w.size() != 3) {
            throw parse_error(line, "expected 'stored text \"<text>\" [registry <int>|none]'");
        }
    } else if (w.size() == 2) {
        st.kind = store_kind::integer;
        st.value = number_of<std::int32_t>(w[1], line, INT32_MIN, INT32_MAX, "a stored level");
    } else {
        throw parse_error(line, "expected 'stored none', 'stored <int>' or 'stored text \"...\"'");
    }
}

} // namespace

// True when the front end offers every command the scenario needs, hence also when it needs none.
// The board_stop and window_layout needs are not looked at, so a caller has to test those flags
// itself.
bool plays_on(const scenario& s, session::front_end which) {
    for (const session::command what : s.needs_commands)
        if (!session::offers(which, what))
            return false;
    return true;
}

// Decides from the step alone whether it ends the game; parse_scenarios uses the answer to limit
// what may follow.
bool is_ending(const step& s) {
    switch (s.kind) {
    case step_kind::close:
        return true;
    case step_kind::click:
        // A level button has an empty command, and an empty optional never equals a value, so such
        // a click does not end the game.
        return s.target.command == session::command::exit;
    case step_kind::key:
        // Escape ends the game from any place but the picture, Enter only from the levels or the
        // board. Modifiers are not considered.
        if (s.key == key_name::escape)
            return s.place != focus_place::picture;
        if (s.key == key_name::enter)
            return s.place == focus_place::levels || s.place == focus_place::board;
        return false;
    default:
        return false;
    }
}

// Runs as a small state machine: current is null between scenarios and set from 'scenario' to
// 'end', and the flags record which setting lines the open scenario has had.
std::vector<scenario> parse_scenarios(std::string_view text) {
    std::vector<scenario> out;
    std::set<std::string> names;
    // Points into out, whose elements may move when it grows. A scenario is added only while this
    // is null, and 'end' clears it, so the pointer stays valid while in use.
    scenario* current = nullptr;
    bool has_stored = false, has_size = false, has_random = false, has_needs = false, ended = false;
    // Where an unknown need would be recorded; it is an error before anything reads it.
    bool has_unknown_need = false;
    int number = 0;
    std::size_t pos = 0;
    // The '<=' also admits the empty piece after a final newline, which has no words and is
    // skipped. The loop ends because pos becomes eol + 1: for a text of 3 characters without a
    // final newline, pos goes to 4.
    while (pos <= text.size()) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++number;
        const std::vector<token> w = split(raw, number);
        if (w.empty())
            continue;
        if (w[0].quoted)
            throw parse_error(number, "a line starts with a word, not a text");
        const std::string& head = w[0].text;
        if (head == "scenario") {
            if (current != nullptr)
                throw parse_error(number, "scenario '" + current->name + "' has no 'end'");
            expect_count(w, 2, number, "scenario <name>");
            if (!valid_name(w[1].text))
                throw parse_error(number, "a name is lower-case letters, digits and dashes");
            if (!names.insert(w[1].text).second)
                throw parse_error(number, "scenario '" + w[1].text + "' comes twice");
            out.emplace_back();
            current = &out.back();
            current->name = w[1].text;
            current->line = number;
            // The flags belong to one scenario. Left set, they would make the next one's 'stored'
            // line look like a repeat, or its first event look like one after the end.
            has_stored = has_size = has_random = has_needs = ended = false;
            continue;
        }
        if (current == nullptr)
            throw parse_error(number, "'" + head + "' outside a scenario");
        if (head == "end") {
            expect_count(w, 1, number, "end");
            if (!has_stored || !has_size)
                throw parse_error(number, "scenario '" + current->name +
                                              "' needs its 'stored' and 'size' lines");
            // The list of answers must not be empty, since the random source cycles through it
            // with a modulo by its size. The default is a single seed of 1.
            if (!has_random)
                current->random = {random_answer{false, 1}};
            current = nullptr;
            continue;
        }
        // Setting lines may come in any order among themselves, but before the first step. The
        // checks on steps below can therefore rely on the needs being complete.
        if (head == "stored" || head == "size" || head == "random" || head == "needs") {
            if (!current->steps.empty())
                throw parse_error(number, "'" + head + "' after the first event or expectation");
            // A reference to the flag of this kind of line, so one test and one assignment serve
            // all four.
            bool& seen = head == "stored"  ? has_stored
                         : head == "size"  ? has_size
                         : head == "needs" ? has_needs
                                           : has_random;
            if (seen)
                throw parse_error(number, "'" + head + "' given twice");
            seen = true;
            if (head == "needs") {
                if (w.size() < 2)
                    throw parse_error(number, "expected: needs <need>...");
                for (std::size_t i = 1; i < w.size(); ++i) {
                    // Command names are looked up first and collected in a list; the two other
                    // needs are plain flags. A quoted word is not taken as a command and ends in
                    // the error below.
                    if (const auto what = session::command_named(w[i].text); what && !w[i].quoted) {
                        std::vector<session::command>& all = current->needs_commands;
                        if (std::find(all.begin(), all.end(), *what) != all.end())
                            throw parse_error(number, "need '" + w[i].text + "' given twice");
                        all.push_back(*what);
                        continue;
                    }
                    bool& need = w[i].text == "board_stop"      ? current->needs_board_stop
                                 : w[i].text == "window_layout" ? current->needs_window_layout
                                                                : has_unknown_need;
                    // The address, not the value, shows that the word was unknown. This test must
                    // precede the assignment, so that has_unknown_need is never set.
                    if (w[i].quoted || &need == &has_unknown_need)
                        throw parse_error(number, "unknown need '" + w[i].text +
                                                      "' (board_stop, window_layout or a "
                                                      "command)");
                    if (need)
                        throw parse_error(number, "need '" + w[i].text + "' given twice");
                    need = true;
                }
            } else if (head == "stored") {
                parse_stored(w, number, current->stored);
            } else if (head == "size") {
                expect_count(w, 3, number, "size <w> <h>");
                current->width = number_of<int>(w[1], number, 1, 10000, "a width");
                current->height = number_of<int>(w[2], number, 1, 10000, "a height");
            } else {
                if (w.size() < 2)
                    throw parse_error(number, "expected 'random <seed|fail> ...'");
                for (std::size_t i = 1; i < w.size(); ++i) {
                    if (w[i].text == "fail" && !w[i].quoted)
                        current->random.push_back({true, 0});
                    else
                        current->random.push_back(
                            {false,
                             number_of<std::uint32_t>(w[i], number, 0, UINT32_MAX, "a seed")});
                }
            }
            continue;
        }
        if (!has_stored || !has_size)
            throw parse_error(number, "'stored' and 'size' come before the first event");
        step s;
        s.line = number;
        if (head == "key") {
            s.kind = step_kind::key;
            parse_key(w, number, s);
            if (s.place == focus_place::board_stop && !current->needs_board_stop)
                throw parse_error(number, "a key in board_stop needs 'needs board_stop' first");
        } else if (head == "press" || head == "move") {
            s.kind = head == "press" ? step_kind::press : step_kind::move;
            expect_count(w, 3, number, "press|move <x> <y>");
            s.x = coordinate(w[1], number);
            s.y = coordinate(w[2], number);
        } else if (head == "resize") {
            s.kind = step_kind::resize;
            expect_count(w, 3, number, "resize <w> <h>");
            // The size travels in the point's fields. Whole numbers up to 10000 are exact in a
            // double, so the casts back to int elsewhere return the same size.
            s.x = number_of<int>(w[1], number, 1, 10000, "a width");
            s.y = number_of<int>(w[2], number, 1, 10000, "a height");
        } else if (head == "click") {
            s.kind = step_kind::click;
            expect_count(w, 2, number, "click <button>");
            s.target = click_target_of(w[1].text, number);
            // A command that is not offered everywhere must be declared in 'needs', because
            // plays_on judges by that list and not by the steps. Level buttons, having no command,
            // pass.
            const auto& needs = current->needs_commands;
            if (s.target.command &&
                session::info(*s.target.command).offered_by != session::everywhere &&
                std::find(needs.begin(), needs.end(), *s.target.command) == needs.end())
                throw parse_error(number, "a click on " + s.target.word + " needs 'needs " +
                                              s.target.word + "' first");
        } else if (head == "close-help" || head == "close") {
            s.kind = head == "close" ? step_kind::close : step_kind::close_help;
            expect_count(w, 1, number, head == "close" ? "close" : "close-help");
        } else if (head == "tick") {
            s.kind = step_kind::tick;
            expect_count(w, 2, number, "tick <seconds>");
            s.seconds = number_of<int>(w[1], number, 0, 100000, "a count of seconds");
        } else if (head == "expect") {
            s.kind = step_kind::expect;
            parse_expect(w, number, s);
        } else {
            throw parse_error(number, "unknown statement '" + head + "'");
        }
        // Tested before ended is updated, so the ending step itself is accepted. After 'close',
        // 'expect stored 1' may follow, but 'tick 5' or 'expect solved yes' may not.
        if (ended && !(s.kind == step_kind::expect &&
                       (s.what == expectation::stored || s.what == expectation::ended)))
            throw parse_error(number, "only 'expect stored' and 'expect ended' follow the end "
                                      "of the game");
        // Once set, ended holds until the next scenario. The step has to be examined here, before
        // the next line moves it away.
        ended = ended || is_ending(s);
        current->steps.push_back(std::move(s));
    }
    // The text ran out inside a scenario, so the error names the line that opened it rather than
    // the last one.
    if (current != nullptr)
        throw parse_error(current->line, "scenario '" + current->name + "' has no 'end'");
    return out;
}

// Cuts the text at lines starting with '~~~ ', each of which opens a new table; anything before
// the first is dropped. Body lines get their newline back, so line numbers inside a table count
// from 1 after its marker.
std::vector<malformed_table> split_reader_errors(std::string_view text) {
    std::vector<malformed_table> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (line.rfind("~~~ ", 0) == 0) {
            out.emplace_back();
            const std::string_view number = line.substr(4);
            // The result is not checked: without a leading number the line field keeps its initial
            // value, and characters after the digits are ignored.
            std::from_chars(number.data(), number.data() + number.size(), out.back().line);
        } else if (!out.empty()) {
            out.back().text.append(line).append("\n");
        }
    }
    return out;
}

std::string describe(const step& s) {
    std::string out = "line " + std::to_string(s.line) + ": ";
    switch (s.kind) {
    case step_kind::key: {
        out += "key ";
        if (s.shift)
            out += "shift+";
        if (s.ctrl)
            out += "ctrl+";
        if (s.alt)
            out += "alt+";
        out += s.key == key_name::character ? std::string("char:") + s.character
                                            : std::string(key_words[static_cast<int>(s.key)]);
        out += std::string(" in ") + place_words[static_cast<int>(s.place)];
        return out;
    }
    case step_kind::press:
    case step_kind::move: {
        // A stream writes 12.5 as 12.5, where std::to_string would give 12.500000.
        std::ostringstream point;
        point << (s.kind == step_kind::press ? "press " : "move ") << s.x << ' ' << s.y;
        return out + point.str();
    }
    case step_kind::resize:
        return out + "resize " + std::to_string(static_cast<int>(s.x)) + ' ' +
               std::to_string(static_cast<int>(s.y));
    case step_kind::click:
        return out + "click " + s.target.word;
    case step_kind::close_help:
        return out + "close-help";
    case step_kind::close:
        return out + "close";
    case step_kind::tick:
        return out + "tick " + std::to_string(s.seconds);
    case step_kind::expect: {
        // Indexed by the expectation's numeric value, so a new or moved enumerator needs the same
        // change here.
        static const char* const whats[] = {"lit-yellow", "lit-cyan", "total",  "target",
                                            "solved",     "level",    "degree", "notice",
                                            "help-open",  "seconds",  "ended",  "stored"};
        return out + "expect " + whats[static_cast<int>(s.what)];
    }
    }
    return out;
}

} // namespace kintrel::conformance
