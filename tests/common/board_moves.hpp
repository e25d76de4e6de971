// Brings a game session's board to chosen masks the way a player does: by presses on blobs.
#pragma once

#include "input/pointer.hpp"
#include "session/game_session.hpp"

#include <cstdint>
#include <optional>

namespace kintrel::test {

// press(x, y) delivers one press at a client point (straight to the session, or as a window
// message). The geometry is the session's as its last paint or layout left it. False when a
// bit has no blob a press reaches, or the masks did not come out as asked.
template <typename Press>
bool press_to_masks(const session::game_session& s, std::uint32_t cyan, std::uint32_t yellow,
                    Press&& press) {
    for (const model::factor which : {model::factor::cyan, model::factor::yellow}) {
        const std::uint32_t want = which == model::factor::cyan ? cyan : yellow;
        for (int bit = 0; bit < 32; ++bit) {
            const std::uint32_t have =
                which == model::factor::cyan ? s.cyan_bits() : s.yellow_bits();
            if (((have ^ want) >> bit & 1u) == 0)
                continue;
            const std::optional<view::point> p = input::press_point(s.geometry(), which, bit);
            if (!p)
                return false;
            press(p->x, p->y);
        }
    }
    return s.cyan_bits() == cyan && s.yellow_bits() == yellow;
}

inline bool press_to_masks(session::game_session& s, std::uint32_t cyan, std::uint32_t yellow) {
    return press_to_masks(s, cyan, yellow, [&s](int x, int y) { s.press(x, y); });
}

// Hints until a hint changes nothing: the board then shows the drawn primes, solved.
template <typename Hint> void hint_to_solution(const session::game_session& s, Hint&& hint) {
    // Each hint fixes one bit; two factors of at most 13 bits need no more than 26.
    for (int i = 0; i < 64 && !s.solved(); ++i)
        hint();
}

inline void hint_to_solution(session::game_session& s) {
    hint_to_solution(s, [&s] { s.hint(); });
}

} // namespace kintrel::test
