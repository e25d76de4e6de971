// Prints the built-in table and the malformed tables' errors in a canonical form that
// dump_scenarios.mjs prints too, so the two readers can be compared line for line.
#include "scenarios.hpp"

#include <cstdio>
#include <string>

namespace {

using namespace kintrel::conformance;

// Prints the parsed form of the tables as lines of plain words and numbers. main writes each
// scenario's settings in a fixed order, whatever their order in the table, and hands its steps one
// by one to print_step; hex_text turns a stored text into a single printable word. After that each
// malformed table is parsed and the line of its parse_error is printed, or that it was read.
std::string hex_text(const std::string& text) {
    std::string out;
    char buffer[4];
    // The bytes are taken as unsigned: 0xE9 prints as e9, while a signed char would widen to a
    // negative int and print as ffffffe9, cut to fit the buffer.
    for (unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out.empty() ? "-" : out;
}

const char* const buttons[] = {"easy", "medium", "hard", "reset", "new", "exit", "help"};
// Indexed by the numeric value of the expectation, so the order here has to follow that enum.
const char* const whats[] = {"lit-yellow", "lit-cyan", "total",     "target",  "solved", "level",
                             "degree",     "notice",   "help-open", "seconds", "ended",  "stored"};

void print_step(const step& s) {
    std::printf("%d ", s.line);
    switch (s.kind) {
    case step_kind::key: {
        const std::string key = s.key == key_name::character
                                    ? std::string("char:") + s.character
                                    : std::string(key_words[static_cast<int>(s.key)]);
        std::printf("key %s shift=%d ctrl=%d alt=%d %s\n", key.c_str(), s.shift, s.ctrl, s.alt,
                    place_words[static_cast<int>(s.place)]);
        return;
    }
    case step_kind::press:
    case step_kind::move:
        // Six decimals lose nothing, since the reader takes at most six digits after the point.
        std::printf("%s %.6f %.6f\n", s.kind == step_kind::press ? "press" : "move", s.x, s.y);
        return;
    case step_kind::resize:
        std::printf("resize %d %d\n", static_cast<int>(s.x), static_cast<int>(s.y));
        return;
    case step_kind::click:
        std::printf("click %s\n", buttons[static_cast<int>(s.target)]);
        return;
    case step_kind::close_help:
        std::printf("close-help\n");
        return;
    case step_kind::close:
        std::printf("close\n");
        return;
    case step_kind::tick:
        std::printf("tick %d\n", s.seconds);
        return;
    case step_kind::expect:
        std::printf("expect %s", whats[static_cast<int>(s.what)]);
        // Only 'stored none' clears has_value. The word null keeps it apart from an empty list, as
        // 'lit-cyan none' leaves, which prints no values.
        if (!s.has_value)
            std::printf(" null");
        for (std::int32_t v : s.values)
            std::printf(" %d", static_cast<int>(v));
        std::printf("\n");
        return;
    }
}

} // namespace

int main() {
    for (const scenario& s : parse_scenarios(built_in_scenarios())) {
        std::printf("scenario %s %d %d %d\n", s.name.c_str(), s.line, s.width, s.height);
        switch (s.stored.kind) {
        case store_kind::none:
            std::printf("stored none\n");
            break;
        case store_kind::integer:
            std::printf("stored integer %d\n", static_cast<int>(s.stored.value));
            break;
        case store_kind::text:
            std::printf("stored text %s", hex_text(s.stored.text).c_str());
            // Three cases stay distinct: a registry value, a registry stated as none, and no
            // registry part, which prints nothing.
            if (s.stored.has_registry && s.stored.registry)
                std::printf(" registry %d", static_cast<int>(*s.stored.registry));
            else if (s.stored.has_registry)
                std::printf(" registry none");
            std::printf("\n");
            break;
        }
        std::printf("random");
        for (const random_answer& r : s.random) {
            if (r.fails)
                std::printf(" fail");
            else
                std::printf(" %u", static_cast<unsigned>(r.seed));
        }
        std::printf("\n");
        if (s.needs_board_stop)
            std::printf("needs board_stop\n");
        if (s.needs_window_layout)
            std::printf("needs window_layout\n");
        for (const step& st : s.steps)
            print_step(st);
    }
    int index = 0;
    for (const malformed_table& m : split_reader_errors(built_in_reader_errors())) {
        // The index advances whether the table was read or refused, so each result keeps its
        // table's position.
        try {
            parse_scenarios(m.text);
            std::printf("malformed %d read\n", index);
        } catch (const parse_error& e) {
            std::printf("malformed %d line %d\n", index, e.line());
        }
        ++index;
    }
    return 0;
}
