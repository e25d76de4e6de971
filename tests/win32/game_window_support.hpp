// Drives the game window as a player does, through its messages: presses on blobs until the
// board shows chosen masks, hints until it is solved; and a clock the test moves by hand.
#pragma once

#include "board_moves.hpp"
#include "input/key_table.hpp"
#include "ui/kintrel_dlg.hpp"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace kintrel::testing {

// A press and release of the left button at a client point, as the window receives them.
inline void click_at(HWND window, int x, int y) {
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The geometry is the one the window's last paint or layout left.
inline bool press_to_masks(ui::CkintrelDlg& dialog, std::uint32_t cyan, std::uint32_t yellow) {
    return test::press_to_masks(dialog.session, cyan, yellow,
                                [&](int x, int y) { click_at(dialog.m_hWnd, x, y); });
}

// H as the game window's key message, until a hint changes nothing.
inline void hint_to_solution(ui::CkintrelDlg& dialog) {
    test::hint_to_solution(dialog.session, [&] {
        ::SendMessageW(dialog.m_hWnd, ui::WM_GAME_KEY, ui::game_key_wparam, input::GAME_KEY_HINT);
    });
}

// Milliseconds that pass only when the test says so; shared, so a copy given to a window
// keeps moving with the test's.
struct manual_clock {
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1000000);
    session::clock_source source() const {
        return [now = now] { return *now; };
    }
    void advance(std::int64_t ms) const { *now += ms; }
};

} // namespace kintrel::testing
