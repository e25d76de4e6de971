// The whole application run: the level from and back to the registry, keys in every loop.
#include "app/kintrel_app.hpp"
#include "model/levels.hpp"
#include "res/resource.h"
#include "ui/kintrel_dlg.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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
    steps[next_step++]();
}

CkintrelDlg& game_window() {
    return *static_cast<CkintrelDlg*>(kintrel::framework::AfxGetApp()->m_pMainWnd);
}

HWND window_of(int id) {
    return game_window().GetDlgItem(id);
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
            level_at_start = game_window().session.game.current_level;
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
    std::int32_t answer_before = 0;
    bool help_was_open = false;
    bool game_enabled_under_help = true;
    bool new_puzzle_under_help = false;
    std::int32_t hinted_mask = 0;
    const auto type = [](HWND to, wchar_t c) { ::PostMessageW(to, WM_CHAR, c, 1); };
    run_app({
        [&] { type(window_of(IDC_EASY), L'h'); }, // any control of the window will do
        [&] {
            hinted_mask = static_cast<std::int32_t>(game_window().session.game.cyan_bits |
                                                    game_window().session.game.yellow_bits);
        },
        [&] {
            answer_before =
                game_window().session.game.answer_cyan * 10000 + game_window().session.game.answer_yellow;
            // Opens the help picture; its loop runs the following steps.
            ::PostMessageW(game_window().m_hWnd, WM_COMMAND, IDC_HELP_BUTTON, 0);
        },
        [&] {
            HWND help = ::GetActiveWindow();
            help_was_open = help != nullptr && help != game_window().m_hWnd;
            game_enabled_under_help = ::IsWindowEnabled(game_window().m_hWnd);
            // Several draws: a repeat of the same pair is unlikely across all of them.
            for (int i = 0; i < 3; ++i)
                type(::GetFocus() ? ::GetFocus() : help, L'N');
        },
        [&] {
            new_puzzle_under_help =
                game_window().session.game.answer_cyan * 10000 + game_window().session.game.answer_yellow !=
                answer_before;
            ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        },
        [&] { post_escape(); },
    });
    EXPECT_NE(hinted_mask, 0) << "h gave a hint";
    EXPECT_TRUE(help_was_open);
    EXPECT_FALSE(game_enabled_under_help);
    EXPECT_TRUE(new_puzzle_under_help);
}

TEST(SettingsLevel, F1OpensTheHelpPictureOnce) {
    store_level(0);
    HWND first_help = nullptr;
    HWND second_help = nullptr;
    HWND game = nullptr;
    run_app({
        [&] {
            game = game_window().m_hWnd;
            ::PostMessageW(window_of(IDC_EASY), WM_KEYDOWN, VK_F1, 1);
        },
        [&] {
            first_help = ::GetActiveWindow();
            ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_F1, 1);
        },
        [&] {
            second_help = ::GetActiveWindow();
            ::PostMessageW(first_help, WM_COMMAND, IDCANCEL, 0);
        },
        [&] { post_escape(); },
    });
    EXPECT_NE(first_help, nullptr);
    EXPECT_NE(first_help, game);
    EXPECT_EQ(second_help, first_help) << "F1 inside the help picture opens no second copy";
}

} // namespace
