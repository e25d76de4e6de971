// What every front end's driver shares: the scenario's random source, the checks after the end,
// and one expectation checked against a running game (the game's own state through the session,
// the controls as the front end shows them).
#pragma once

#include "scenarios.hpp"
#include "session/game_session.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kintrel::conformance {

// The scenario's random answers in order, cycled; a 'fail' answer is a failed source.
inline model::random_source random_source_of(const scenario& s) {
    return [answers = s.random, next = std::size_t{0}]() mutable -> std::optional<std::uint32_t> {
        const random_answer a = answers[next++ % answers.size()];
        if (a.fails)
            return std::nullopt;
        return a.seed;
    };
}

// After the game has ended only expectations may follow (what was stored, that it ended);
// checks them from step 'next' on. 'told' says whether the player heard of a failed start.
inline void check_after_the_end(const scenario& s, std::size_t next, bool shown, bool told,
                                const std::function<void(const step&)>& check) {
    if (!shown) {
        EXPECT_TRUE(told) << s.name << ": the game never showed and told the player nothing";
    }
    for (; next < s.steps.size(); ++next) {
        const step& st = s.steps[next];
        if (st.kind != step_kind::expect) {
            ADD_FAILURE() << s.name << ": the game ended before " << describe(st);
            return;
        }
        check(st);
    }
}

// What only the front end can say: its controls and windows as they stand now.
struct shown_controls {
    std::int32_t checked_level; // the checked level button, session::no_level for none
    bool notice_visible;
    int help_pictures; // how many help pictures are open
};

inline std::string value_list(const std::vector<std::int32_t>& values) {
    std::ostringstream out;
    for (std::int32_t v : values)
        out << ' ' << v;
    return values.empty() ? " none" : out.str();
}

inline std::vector<std::int32_t> set_bits(std::uint32_t mask) {
    std::vector<std::int32_t> bits;
    for (std::int32_t b = 0; b < 32; ++b)
        if ((mask >> b) & 1u)
            bits.push_back(b);
    return bits;
}

// Checks an expectation of a running game; 'ended' and 'stored' belong to the driver, which
// knows its store and how its game ends.
inline void check_game_outcome(const session::game_session& session, const shown_controls& shown,
                               const step& st, const std::string& where) {
    switch (st.what) {
    case expectation::lit_yellow:
        EXPECT_EQ(value_list(set_bits(session.yellow_bits())), value_list(st.values)) << where;
        return;
    case expectation::lit_cyan:
        EXPECT_EQ(value_list(set_bits(session.cyan_bits())), value_list(st.values)) << where;
        return;
    case expectation::total:
        EXPECT_EQ(value_list(session.total_row()), value_list(st.values)) << where;
        return;
    case expectation::target:
        EXPECT_EQ(value_list(session.target_row()), value_list(st.values)) << where;
        return;
    case expectation::solved:
        EXPECT_EQ(session.solved(), st.values[0] == 1) << where;
        return;
    case expectation::level:
        EXPECT_EQ(shown.checked_level, st.values[0]) << where;
        return;
    case expectation::degree:
        EXPECT_EQ(session.degree(), st.values[0]) << where;
        return;
    case expectation::notice:
        EXPECT_EQ(shown.notice_visible, st.values[0] == 1) << where;
        return;
    case expectation::help_open:
        EXPECT_EQ(shown.help_pictures, st.values[0]) << where;
        return;
    case expectation::seconds:
        EXPECT_EQ(session.elapsed_seconds(), st.values[0]) << where;
        return;
    case expectation::ended:
    case expectation::stored:
        return;
    }
}

} // namespace kintrel::conformance
