// Test probe: prints where the game window's client area and controls lie on the screen.
// Usage: win_probe.exe [control-id ...]   or   win_probe.exe resize <client-width> <client-height>
// Output lines:
//   client <screen-x> <screen-y> <width> <height>
//   control <id> <client-x> <client-y> <width> <height> <visible 0|1> <checked 0|1>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// The visible top-level window titled exactly "kintrel". FindWindow compares titles without case,
// so it could answer with the help picture ("Kintrel"), and it also sees a window whose process
// has just ended and that the server has not taken down yet.
struct game_search {
    HWND found = nullptr;
    int count = 0;
};

BOOL CALLBACK look_at(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<game_search*>(param);
    wchar_t title[16] = {};
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 16) > 0 &&
        std::wstring_view(title) == L"kintrel") {
        search->found = window;
        ++search->count;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    game_search search;
    EnumWindows(look_at, reinterpret_cast<LPARAM>(&search));
    if (search.count != 1) {
        std::printf("%s\n", search.count == 0 ? "none" : "several");
        return 1;
    }
    HWND game = search.found;
    if (argc == 4 && std::string_view(argv[1]) == "resize") {
        // The same path as a drag of the sizing border: SetWindowPos, WM_SIZE, repaint.
        RECT r{0, 0, std::atoi(argv[2]), std::atoi(argv[3])};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(game, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(game, GWL_EXSTYLE)));
        SetWindowPos(game, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client{};
    GetClientRect(game, &client);
    POINT origin{0, 0};
    ClientToScreen(game, &origin);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    for (int i = 1; i < argc; ++i) {
        const int id = std::atoi(argv[i]);
        HWND control = GetDlgItem(game, id);
        if (!control) {
            std::printf("control %d missing\n", id);
            continue;
        }
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(HWND_DESKTOP, game, reinterpret_cast<POINT*>(&r), 2);
        const bool visible = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
        const bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        std::printf("control %d %ld %ld %ld %ld %d %d\n", id, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, visible, checked);
    }
    std::fflush(stdout);
    return 0;
}
