// The whole application run: the level from and back to the registry, keys in every loop.
#include "app/kintrel_app.hpp"
#include "model/levels.hpp"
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

std::optional<DWORD> stored_level() {
    DWORD data = 0;
    DWORD type = 0;
    DWORD size = sizeof data;
    if (::RegGetValueW(HKEY_CURRENT_USER, section_path, L"Level", RRF_RT_ANY, &type, &data,
                       &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return data;
}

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

HWND window_of(int id) {
    return game_window().GetDlgItem(id);
}

int run_app(std::vector<std::function<void()>> script,
            kintrel::model::random_source source = kintrel::model::system_random) {
    steps = std::move(script);
    next_step = 0;
    CkintrelApp app(std::move(source));
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, run_next_step);
    const int code = app.run();
    ::KillTimer(nullptr, timer);
    return code;
}

void click(int id) {
    ::SendMessageW(window_of(id), BM_CLICK, 0, 0);
}
void post_escape() {
    ::PostMessageW(game_window().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
}
void post_exit() {
    ::PostMessageW(game_window().m_hWnd, WM_COMMAND, IDOK, 0);
}

TEST(SettingsLevel, TheLevelTravelsFromTheRegistryThroughTheGameAndBack) {
    struct row {
        const char* name;
        std::optional<DWORD> stored;
        int clicked; // 0: none
        bool leave_with_exit;
        int level_seen_at_start;
        DWORD stored_after;
    };
    const row rows[] = {
        {"first run", std::nullopt, 0, false, 0, 0},
        {"stored 7, Escape", 7, 0, false, 7, 7},
        {"stored 7, Exit", 7, 0, true, 7, 0xFFFFFFFF},
        {"Hard, Escape", 0, IDC_HARD, false, 0, 2},
        {"Medium, Exit", 2, IDC_MEDIUM, true, 2, 1},
        {"stored 7, Easy, Escape", 7, IDC_EASY, false, 7, 0},
    };
    for (const row& r : rows) {
        store_level(r.stored);
        int level_at_start = -100;
        int checked_buttons = -1;
        std::vector<std::function<void()>> script{[&] {
            level_at_start = game_window().session.level();
            checked_buttons = 0;
            for (int id : {IDC_EASY, IDC_MEDIUM, IDC_HARD})
                checked_buttons +=
                    ::SendMessageW(window_of(id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        }};
        if (r.clicked != 0)
            script.push_back([&] { click(r.clicked); });
        script.push_back(r.leave_with_exit ? post_exit : post_escape);
        EXPECT_EQ(run_app(script), 0) << r.name;
        EXPECT_EQ(level_at_start, r.level_seen_at_start) << r.name;
        const bool valid_start = r.level_seen_at_start >= 0 && r.level_seen_at_start <= 2;
        EXPECT_EQ(checked_buttons, valid_start ? 1 : 0) << r.name;
        EXPECT_EQ(stored_level(), std::optional<DWORD>(r.stored_after)) << r.name;
    }
}

TEST(SettingsLevel, LetterKeysActInTheGameWindowAndInsideTheHelpDialog) {
    store_level(0);
    bool help_was_open = false;
    bool game_enabled_under_help = true;
    bool new_puzzle_under_help = false;
    std::int32_t hinted_mask = 0;
    const auto type = [](HWND to, wchar_t c) { ::PostMessageW(to, WM_CHAR, c, 1); };
    run_app({
        [&] { type(window_of(IDC_EASY), L'h'); }, // any control of the window will do
        [&] {
            hinted_mask = static_cast<std::int32_t>(game_window().session.cyan_bits() |
                                                    game_window().session.yellow_bits());
        },
        [&] {
            // Opens the help picture; its loop runs the following steps.
            ::PostMessageW(game_window().m_hWnd, WM_COMMAND, IDC_HELP_BUTTON, 0);
        },
        [&] {
            HWND help = ::GetActiveWindow();
            help_was_open = help != nullptr && help != game_window().m_hWnd;
            game_enabled_under_help = ::IsWindowEnabled(game_window().m_hWnd);
            type(::GetFocus() ? ::GetFocus() : help, L'N');
        },
        [&] {
            // A new puzzle shows as cleared factors, whatever target it draws: the hint had set
            // one.
            const kintrel::session::game_session& game = game_window().session;
            new_puzzle_under_help = game.cyan_bits() == 0 && game.yellow_bits() == 0;
            ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        },
        [&] { post_escape(); },
    });
    EXPECT_NE(hinted_mask, 0) << "h gave a hint";
    EXPECT_TRUE(help_was_open);
    EXPECT_FALSE(game_enabled_under_help);
    EXPECT_TRUE(new_puzzle_under_help);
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
                                            ::testing::Values(way::button, way::f1,
                                                              way::wm_help_to_game,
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

TEST(SettingsLevel, AStartThatDrawsNoPuzzleWritesNoLevel) {
    for (const std::optional<DWORD> stored :
         {std::optional<DWORD>(2), std::optional<DWORD>(7), std::optional<DWORD>()}) {
        store_level(stored);
        bool told = false;
        run_app(
            {
                [&] {
                    // The message box that tells the player; its OK ends the start.
                    HWND box = ::GetActiveWindow();
                    told = box != nullptr && ::GetWindowTextLengthW(box) > 0;
                    if (box != nullptr)
                        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                },
            },
            [] { return std::optional<std::uint32_t>(); });
        EXPECT_TRUE(told) << "the player was told";
        EXPECT_EQ(stored_level(), stored) << "the stored level stays as it was";
    }
}

} // namespace
