// Test probe: prints where the game window's client area and controls lie on the screen.
// Usage: win_probe.exe [control-id ...]   Output lines:
//   client <screen-x> <screen-y> <width> <height>
//   control <id> <client-x> <client-y> <width> <height> <visible 0|1> <checked 0|1>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    HWND game = FindWindowW(nullptr, L"kintrel");
    if (!game) {
        std::puts("none");
        return 1;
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
