// Writes the read behaviour table as JSON; each enum is turned into its word by a switch, which
// the compiler holds to every value.
#include "scenarios_json.hpp"

#include <cstdio>
#include <string_view>

namespace kintrel::conformance {

namespace {

// Builds the JSON by appending to one string while walking the table. scenarios_json takes the
// scenarios in order, gets the stored setting from stored_json and each step from step_json, which
// opens every object with its line and kind and then adds the members of that kind. The word
// overloads are picked by the argument's enum type. Free text goes through text, which escapes,
// while fixed words and names go through quoted, which does not. No function here keeps state
// between calls. Spacing and member order count as part of the result, because the tests compare
// whole strings.
const char* word(step_kind k) {
    switch (k) {
    case step_kind::key:
        return "key";
    case step_kind::press:
        return "press";
    case step_kind::move:
        return "move";
    case step_kind::resize:
        return "resize";
    case step_kind::click:
        return "click";
    case step_kind::close_help:
        return "close-help";
    case step_kind::close:
        return "close";
    case step_kind::tick:
        return "tick";
    case step_kind::expect:
        return "expect";
    }
    // Only a number cast into the enum that matches no enumerator gets here. It yields an empty
    // word, since running off the end of a function that returns a value is undefined.
    return "";
}

// A character key yields the bare word "char"; step_json then adds the character itself as a
// separate member.
const char* word(key_name k) {
    switch (k) {
    case key_name::f1:
        return "F1";
    case key_name::enter:
        return "Enter";
    case key_name::escape:
        return "Escape";
    case key_name::character:
        return "char";
    case key_name::left:
        return "Left";
    case key_name::right:
        return "Right";
    case key_name::up:
        return "Up";
    case key_name::down:
        return "Down";
    case key_name::home:
        return "Home";
    case key_name::end:
        return "End";
    case key_name::space:
        return "Space";
    }
    return "";
}

const char* word(focus_place p) {
    switch (p) {
    case focus_place::levels:
        return "levels";
    case focus_place::push_button:
        return "push_button";
    case focus_place::help_button:
        return "help_button";
    case focus_place::board:
        return "board";
    case focus_place::picture:
        return "picture";
    case focus_place::board_stop:
        return "board_stop";
    }
    return "";
}

// These words take a hyphen where the enumerators have an underscore, unlike the focus places,
// which keep the underscore.
const char* word(expectation e) {
    switch (e) {
    case expectation::lit_yellow:
        return "lit-yellow";
    case expectation::lit_cyan:
        return "lit-cyan";
    case expectation::total:
        return "total";
    case expectation::target:
        return "target";
    case expectation::solved:
        return "solved";
    case expectation::level:
        return "level";
    case expectation::degree:
        return "degree";
    case expectation::notice:
        return "notice";
    case expectation::help_open:
        return "help-open";
    case expectation::seconds:
        return "seconds";
    case expectation::ended:
        return "ended";
    case expectation::stored:
        return "stored";
    }
    return "";
}

// A JSON string: the quote, the backslash and the control characters escaped; every other byte
// as it stands, so UTF-8 text stays itself.
std::string text(std::string_view s) {
    std::string out = "\"";
    // The unsigned cast below matters where char is signed: the byte 0xc3 would be negative there,
    // count as less than 0x20 and be escaped instead of copied.
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Adds quotes but escapes nothing, so the word must hold no quote, backslash or control character.
std::string quoted(std::string_view word) {
    std::string out(1, '"');
    out.append(word);
    out += '"';
    return out;
}

const char* boolean(bool b) {
    return b ? "true" : "false";
}

// A client point's coordinate. The table gives at most six decimals, so six decimals give its
// text back exactly, and JSON.parse reads that text as the nearest double, as the page's own
// reading of the table's word would.
std::string coordinate(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    std::string out = buffer;
    // Trailing zeros go first: 10.500000 becomes 10.5. The point stops the search, so zeros before
    // it survive: 10.000000 becomes "10." and not "1".
    out.erase(out.find_last_not_of('0') + 1);
    // A whole number is left with a bare point, which JSON does not allow: "-3." becomes "-3".
    if (out.back() == '.')
        out.pop_back();
    return out;
}

// The value is written under the member that fits the kind, so a reader has to look at "kind"
// first.
std::string stored_json(const stored_setting& st) {
    switch (st.kind) {
    case store_kind::none:
        return R"({"kind": "none"})";
    case store_kind::integer:
        return R"({"kind": "integer", "value": )" + std::to_string(st.value) + '}';
    case store_kind::text: {
        std::string out = R"({"kind": "text", "text": )" + text(st.text);
        // The registry has three states: no member when the row names no registry value, null when
        // it names one but the optional is empty, and otherwise the number.
        if (st.has_registry)
            out += R"(, "registry": )" + (st.registry ? std::to_string(*st.registry) : "null");
        return out + '}';
    }
    }
    return "";
}

} // namespace

std::string step_json(const step& s) {
    std::string out =
        R"({"line": )" + std::to_string(s.line) + R"(, "kind": )" + quoted(word(s.kind));
    switch (s.kind) {
    case step_kind::key:
        out += R"(, "key": )" + quoted(word(s.key));
        // The character may be a quote or a backslash, so it needs text and not quoted. It has no
        // terminator after it, hence the view of length one.
        if (s.key == key_name::character)
            out += R"(, "character": )" + text(std::string_view(&s.character, 1));
        out += std::string(R"(, "shift": )") + boolean(s.shift) + R"(, "ctrl": )" +
               boolean(s.ctrl) + R"(, "alt": )" + boolean(s.alt) + R"(, "place": )" +
               quoted(word(s.place));
        break;
    case step_kind::press:
    case step_kind::move:
        out += R"(, "x": )" + coordinate(s.x) + R"(, "y": )" + coordinate(s.y);
        break;
    case step_kind::resize:
        // The size is held in the doubles x and y; without the casts std::to_string would write
        // 640.000000.
        out += R"(, "width": )" + std::to_string(static_cast<int>(s.x)) + R"(, "height": )" +
               std::to_string(static_cast<int>(s.y));
        break;
    case step_kind::click:
        out += R"(, "button": )" + quoted(s.target.word);
        break;
    case step_kind::close_help:
    case step_kind::close:
        break;
    case step_kind::tick:
        out += R"(, "seconds": )" + std::to_string(s.seconds);
        break;
    case step_kind::expect:
        out += R"(, "what": )" + quoted(word(s.what)) + R"(, "values": )";
        // null means that nothing is stored, while an empty list is a real answer, such as no lit
        // bits. The break leaves the switch, so the closing brace is still added.
        if (!s.has_value) {
            out += "null";
            break;
        }
        out += '[';
        for (std::size_t i = 0; i < s.values.size(); ++i)
            out += (i == 0 ? "" : ", ") + std::to_string(s.values[i]);
        out += ']';
        break;
    }
    return out + '}';
}

// Each scenario goes on a line of its own and each step on an indented line below it.
std::string scenarios_json(const std::vector<scenario>& table) {
    std::string out = "[";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const scenario& s = table[i];
        out += i == 0 ? "\n" : ",\n";
        out += R"({"name": )" + text(s.name) + R"(, "line": )" + std::to_string(s.line) +
               R"(, "stored": )" + stored_json(s.stored) + R"(, "width": )" +
               std::to_string(s.width) + R"(, "height": )" + std::to_string(s.height) +
               R"(, "random": [)";
        for (std::size_t k = 0; k < s.random.size(); ++k)
            out += (k == 0 ? "" : ", ") + (s.random[k].fails ? std::string(R"("fail")")
                                                             : std::to_string(s.random[k].seed));
        out += R"(], "needs": [)";
        // Collected apart from the output, so that an empty string shows that no comma is due yet.
        // The order is fixed: board_stop, window_layout, then the commands as the scenario lists
        // them.
        std::string needs;
        if (s.needs_board_stop)
            needs += R"("board_stop")";
        if (s.needs_window_layout)
            needs += (needs.empty() ? "" : ", ") + std::string(R"("window_layout")");
        for (const session::command what : s.needs_commands)
            needs += (needs.empty() ? "" : ", ") + quoted(session::info(what).name);
        // on_page comes from plays_on alone, which is about commands. A need such as window_layout
        // does not turn it false, so the driver has to read "needs" as well.
        out += needs + R"(], "on_page": )" +
               (plays_on(s, session::front_end::web) ? "true" : "false") + R"(, "steps": [)";
        for (std::size_t k = 0; k < s.steps.size(); ++k)
            out += (k == 0 ? "\n  " : ",\n  ") + step_json(s.steps[k]);
        out += "]}";
    }
    return out + "\n]\n";
}

} // namespace kintrel::conformance
