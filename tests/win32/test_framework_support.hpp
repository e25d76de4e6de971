// Test helpers: in-memory dialog templates and a message pump for windows driven from tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kintrel::testing {

// Builds a DLGTEMPLATE in memory, so framework tests need no resource script.
class dialog_template {
  public:
    dialog_template(DWORD style, short cx, short cy, const std::wstring& caption) {
        add_dword(style | DS_SETFONT);
        add_dword(0);
        count_at_ = words_.size();
        words_.push_back(0);
        for (short v : {short{0}, short{0}, cx, cy})
            words_.push_back(static_cast<WORD>(v));
        words_.push_back(0); // no menu
        words_.push_back(0); // default class
        add_string(caption);
        words_.push_back(8);
        add_string(L"MS Shell Dlg");
    }

    // atom: 0x80 button, 0x81 edit, 0x82 static.
    dialog_template& add(WORD atom, DWORD style, WORD id, const std::wstring& text, short x,
                         short y, short cx, short cy) {
        if (words_.size() % 2 != 0)
            words_.push_back(0);
        add_dword(style | WS_CHILD | WS_VISIBLE);
        add_dword(0);
        for (short v : {x, y, cx, cy})
            words_.push_back(static_cast<WORD>(v));
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(atom);
        add_string(text);
        words_.push_back(0);
        ++words_[count_at_];
        return *this;
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void add_dword(DWORD v) {
        words_.push_back(LOWORD(v));
        words_.push_back(HIWORD(v));
    }
    void add_string(const std::wstring& s) {
        words_.insert(words_.end(), s.begin(), s.end());
        words_.push_back(0);
    }
    std::vector<WORD> words_; // WORD storage keeps the DWORD alignment the format needs
    std::size_t count_at_ = 0;
};

inline constexpr WORD button_atom = 0x80;
inline constexpr WORD edit_atom = 0x81;
inline constexpr WORD static_atom = 0x82;

// Delivers whatever is queued for this thread, as a message loop would.
inline void pump_messages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Client-area pixels read back from the window's DC.
inline COLORREF client_pixel(HWND hwnd, int x, int y) {
    HDC dc = ::GetDC(hwnd);
    const COLORREF pixel = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return pixel;
}

// Sizes a top-level window so that its client area is width x height, as a drag of its border
// would; the caller pumps the messages that follow.
inline void set_client_size(HWND hwnd, int width, int height) {
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    ::SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace kintrel::testing
