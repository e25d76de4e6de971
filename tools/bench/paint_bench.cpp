// Times the game window's work in one process under Wine: full repaints against a plain black
// fill of the same client area, hover passes and a press up to its painted board.
// Usage: paint_bench.exe <client-width> <client-height> <frames> [breakdown]
// Prints one line of figures in milliseconds per event, and the peak working set in KiB.
#include "board_moves.hpp"
#include "framework/gdi_tracking.hpp"
#include "model/levels.hpp"
#include "ui/kintrel_dlg.hpp"

#include <psapi.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

using kintrel::ui::CkintrelDlg;

// main brings the game dialog to a fixed board, times repaints, hover moves and presses on it,
// then destroys it and times a black window given the same client size. Each time figure comes
// from per_event_ms, which reads now_ms around a loop of synchronous calls, so painting and input
// handling run inside the timed span instead of waiting in the queue. pump clears queued messages
// between the stages.
double now_ms() {
    // The counter's frequency is fixed at system start, so one query on the first call is enough.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Returns as soon as the queue is empty. A WM_QUIT is removed like any other message and does not
// end the bench.
void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void set_client_size(HWND hwnd, int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    // AdjustWindowRectEx moves left and top below zero as it adds the frame, so the outer size is
    // the difference of the edges: with 4 pixels on each side, width 640 becomes 644 - (-4) = 648.
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A tenth of the frames run first, untimed, as a warm-up: 200 frames means 20 untimed steps, then
// 200 timed ones. Below 10 there is no warm-up, and frames must be positive because it is the
// divisor.
template <typename Step> double per_event_ms(int frames, Step step) {
    for (int i = 0; i < frames / 10; ++i)
        step(i);
    const double start = now_ms();
    for (int i = 0; i < frames; ++i)
        step(i);
    return (now_ms() - start) / frames;
}

LRESULT CALLBACK black_window(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: paint_bench <client-width> <client-height> <frames>\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    // RDW_UPDATENOW sends WM_PAINT before RedrawWindow returns; without it repeated invalidations
    // would merge into one later paint.
    constexpr UINT full = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

    CkintrelDlg dialog;
    dialog.set_stored_level(2);
    if (!dialog.CreateModeless())
        return 1;
    HWND hwnd = dialog.GetSafeHwnd();
    set_client_size(hwnd, width, height);
    ShowWindow(hwnd, SW_SHOW);
    pump();
    // A busy board: about half of each factor's lines, and their squares.
    if (!kintrel::test::press_to_masks(dialog.session, 0x0B5B, 0x16AD, [&](int x, int y) {
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        }))
        return 1;
    RedrawWindow(hwnd, nullptr, nullptr, full);
    pump();

    const double paint =
        per_event_ms(frames, [&](int) { RedrawWindow(hwnd, nullptr, nullptr, full); });
    if (argc > 4) {
        // Where a repaint's time goes: the background erase alone, and repaints whose fonts or
        // pens all fail, so that their layers are skipped.
        const double erase_only = per_event_ms(frames, [&](int) {
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
            // The erase leaves the client area invalid, so it is validated here to keep a WM_PAINT
            // from staying pending.
            ValidateRect(hwnd, nullptr);
        });
        kintrel::framework::gdi_faults::fail_next_fonts(1 << 30);
        const double no_fonts =
            per_event_ms(frames, [&](int) { RedrawWindow(hwnd, nullptr, nullptr, full); });
        // The font fault is lifted before the pen fault is set, so that each figure leaves out one
        // kind of object; the second clear comes before the hover and press timings.
        kintrel::framework::gdi_faults::clear();
        kintrel::framework::gdi_faults::fail_next_pens(1 << 30);
        const double no_pens =
            per_event_ms(frames, [&](int) { RedrawWindow(hwnd, nullptr, nullptr, full); });
        kintrel::framework::gdi_faults::clear();
        std::printf("erase_only %.4f no_fonts %.4f no_pens %.4f\n", erase_only, no_fonts, no_pens);
    }

    const kintrel::view::board_geometry g = dialog.geometry();
    const kintrel::view::rect blob = g.blob(kintrel::view::blob_row::upper_left_yellow, 2);
    const LPARAM on_blob = MAKELPARAM(blob.x + 5, blob.y + 5);
    const LPARAM off_blob = MAKELPARAM(g.right_corner().x + 40, g.origin_y);
    const double arrows =
        per_event_ms(frames, [&](int) { SendMessageW(hwnd, WM_MOUSEMOVE, 0, on_blob); });
    const double erase =
        per_event_ms(frames, [&](int) { SendMessageW(hwnd, WM_MOUSEMOVE, 0, off_blob); });
    const double press = per_event_ms(frames, [&](int) {
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, on_blob);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, on_blob);
    });
    DestroyWindow(hwnd);
    pump();

    // hbrBackground stays null, so RDW_ERASE paints nothing and the FillRect in black_window is
    // the only fill of the client area.
    WNDCLASSW wc{};
    wc.lpfnWndProc = black_window;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"kintrel_black_fill";
    RegisterClassW(&wc);
    HWND plain =
        CreateWindowExW(0, wc.lpszClassName, L"black", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0,
                        100, 100, nullptr, nullptr, wc.hInstance, nullptr);
    set_client_size(plain, width, height);
    ShowWindow(plain, SW_SHOW);
    pump();
    const double fill =
        per_event_ms(frames, [&](int) { RedrawWindow(plain, nullptr, nullptr, full); });
    DestroyWindow(plain);

    // The peak covers the process's whole life, so it includes both windows and, when asked for,
    // the breakdown runs.
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("paint %.4f fill %.4f arrows %.4f erase %.4f press %.4f peak_kib %zu\n", paint,
                fill, arrows, erase, press, static_cast<size_t>(memory.PeakWorkingSetSize / 1024));
    return 0;
}
