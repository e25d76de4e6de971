// The whole application run: the help picture over the game window, the real clock.
#include "app/kintrel_app.hpp"
#include "res/resource.h"
#include "ui/kintrel_dlg.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using kintrel::app::CkintrelApp;
using kintrel::ui::CkintrelDlg;

// The application key is this executable's name.
constexpr wchar_t section_path[] = L"Software\\Tallow Brightmesh\\test_settings_level\\Configure";

void store_level(std::optional<DWORD> level) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tallow Brightmesh\\test_settings_level");
    if (level)
        ::RegSetKeyValueW(HKEY_CURRENT_USER, section_path, L"Level", REG_DWORD, &*level,
                          sizeof *level);
}

// Steps run one per tick of a thread timer, inside whatever modal loop is running then.
std::vector<std::function<void()>> steps;
std::size_t next_step = 0;

void CALLBACK run_next_step(HWND, UINT, UINT_PTR id, DWORD) {
    if (next_step >= steps.size()) {
        ::KillTimer(nullptr, id);
        return;
    }
    // Steps can open a nested modal loop; advance first so that the loop inside sees the next.
    // The copy keeps the running step alive when it adds steps to the list.
    const std::function<void()> step = steps[next_step++];
    step();
}

CkintrelDlg& game_window() {
    return *static_cast<CkintrelDlg*>(kintrel::framework::AfxGetApp()->m_pMainWnd);
}

int run_app(std::vector<std::function<void()>> script) {
    steps = std::move(script);
    next_step = 0;
    CkintrelApp app;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, run_next_step);
    const int code = app.run();
    ::KillTimer(nullptr, timer);
    return code;
}

void post_escape() {
    ::PostMessageW(game_window().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST(SettingsLevel, TheGameWindowIsDisabledUnderTheHelpPicture) {
    store_level(0);
    bool help_was_open = false;
    bool game_enabled_under_help = true;
    run_app({
        [&] {
            // Opens the help picture; its loop runs the following steps.
            ::PostMessageW(game_window().m_hWnd, WM_COMMAND, IDC_HELP_BUTTON, 0);
        },
        [&] {
            HWND help = ::GetActiveWindow();
            help_was_open = help != nullptr && help != game_window().m_hWnd;
            game_enabled_under_help = ::IsWindowEnabled(game_window().m_hWnd);
            ::PostMessageW(help, WM_COMMAND, IDOK, 0);
        },
        [&] { post_escape(); },
    });
    EXPECT_TRUE(help_was_open);
    EXPECT_FALSE(game_enabled_under_help);
}

// The help windows on screen: visible top-level windows of this thread owned by the game.
int open_help_windows() {
    struct count {
        HWND game;
        int n;
    } c{game_window().m_hWnd, 0};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            auto* c = reinterpret_cast<count*>(p);
            c->n += ::IsWindowVisible(w) && ::GetWindow(w, GW_OWNER) == c->game;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&c));
    return c.n;
}

// The ways into the help picture, each posted so that the open picture's own loop handles it.
enum class way { button, f1, wm_help_to_game, wm_help_to_picture };

void open_by(way w) {
    HWND game = game_window().m_hWnd;
    HWND active = ::GetActiveWindow();
    switch (w) {
    case way::button:
        ::PostMessageW(game, WM_COMMAND, MAKEWPARAM(IDC_HELP_BUTTON, BN_CLICKED), 0);
        break;
    case way::f1:
        ::PostMessageW(::GetFocus() ? ::GetFocus() : active, WM_KEYDOWN, VK_F1, 1);
        break;
    case way::wm_help_to_game:
        ::PostMessageW(game, WM_HELP, 0, 0);
        break;
    case way::wm_help_to_picture:
        ::PostMessageW(active != game ? active : game, WM_HELP, 0, 0);
        break;
    }
}

const char* name_of(way w) {
    switch (w) {
    case way::button:
        return "Button";
    case way::f1:
        return "F1";
    case way::wm_help_to_game:
        return "WmHelpToGame";
    case way::wm_help_to_picture:
        return "WmHelpToPicture";
    }
    return "?";
}

class HelpNeverStacks : public ::testing::TestWithParam<std::tuple<way, way>> {};

TEST_P(HelpNeverStacks, ASecondWayInWhileThePictureIsOpenOpensNothing) {
    const auto [first, second] = GetParam();
    store_level(0);
    int after_first = -1, after_second = -1, after_close = -1;
    run_app({
        [&, first = first] { open_by(first); },
        [&, second = second] {
            after_first = open_help_windows();
            open_by(second);
        },
        // A second copy would run its own loop, and this step would run inside it.
        [&] {
            after_second = open_help_windows();
            ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        },
        [&] {
            after_close = open_help_windows();
            // Whatever is still open closes, so that the run ends.
            if (::GetActiveWindow() != game_window().m_hWnd)
                ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        },
        [&] {
            if (::GetActiveWindow() != game_window().m_hWnd)
                ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        },
        [&] { post_escape(); },
    });
    EXPECT_EQ(after_first, 1);
    EXPECT_EQ(after_second, 1) << "the picture opened over itself";
    EXPECT_EQ(after_close, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpNeverStacks,
                         ::testing::Combine(::testing::Values(way::button, way::f1),
                                            ::testing::Values(way::wm_help_to_game,
                                                              way::wm_help_to_picture)),
                         [](const auto& info) {
                             return std::string(name_of(std::get<0>(info.param))) + "Then" +
                                    name_of(std::get<1>(info.param));
                         });

TEST(SettingsLevel, TheRealClockTicksEverySecondAlsoInsideTheHelpPicture) {
    store_level(0);
    std::vector<DWORD> tick_times;
    bool timer_one_existed = false;
    bool help_open_while_ticking = false;
    int last_seen = 0;
    DWORD deadline = 0;
    // Checks on every step until two ticks have come inside the help picture's loop.
    std::function<void()> watch = [&] {
        const int now = game_window().session.elapsed_seconds();
        if (now != last_seen) {
            last_seen = now;
            tick_times.push_back(::GetTickCount());
            help_open_while_ticking = open_help_windows() == 1;
        }
        // The next step is this one again, until the ticks are in; then the picture closes.
        const auto next = steps.begin() + static_cast<std::ptrdiff_t>(next_step);
        if (tick_times.size() < 3 && ::GetTickCount() < deadline)
            steps.insert(next, watch);
        else
            steps.insert(next,
                         [] { ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    };
    run_app({
        [&] {
            last_seen = game_window().session.elapsed_seconds();
            deadline = ::GetTickCount() + 20000;
            open_by(way::button);
        },
        watch,
        [&] {
            // The timer is number 1 on the game window: killing it succeeds, and it is set again.
            HWND game = game_window().m_hWnd;
            timer_one_existed = ::KillTimer(game, kintrel::ui::game_timer_id) != FALSE;
            ::SetTimer(game, kintrel::ui::game_timer_id, kintrel::session::clock_period_ms,
                       nullptr);
        },
        [&] { post_escape(); },
    });
    ASSERT_GE(tick_times.size(), 3u) << "the clock did not tick three times in 20 s";
    EXPECT_TRUE(help_open_while_ticking);
    EXPECT_TRUE(timer_one_existed);
    // A slow machine can only stretch the gaps; a period shorter than a second shows here.
    for (std::size_t i = 1; i < tick_times.size(); ++i)
        EXPECT_GE(tick_times[i] - tick_times[i - 1], 900u) << "gap " << i;
}

} // namespace
