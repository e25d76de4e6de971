// Injected faults in the real game window: a random source that fails, pens and fonts that
// cannot be made.
#include "framework/gdi_tracking.hpp"
#include "framework/win_app.hpp"
#include "game_window_support.hpp"
#include "input/key_table.hpp"
#include "model/levels.hpp"
#include "res/resource.h"
#include "test_framework_support.hpp"
#include "ui/kintrel_dlg.hpp"
#include "view/board_painter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using kintrel::framework::gdi_faults;
using kintrel::testing::pump_messages;
using kintrel::ui::CkintrelDlg;
namespace palette = kintrel::view::palette;

class quiet_dlg : public CkintrelDlg {
  public:
    using CkintrelDlg::CkintrelDlg;
    int reports = 0;

  protected:
    void report_start_failure() override { ++reports; }
};

// A source that fails a given number of times, then gives counting seeds.
struct flaky_random {
    int failures_left = 0;
    std::uint32_t next = 777;
    std::optional<std::uint32_t> operator()() {
        if (failures_left > 0) {
            --failures_left;
            return std::nullopt;
        }
        return next++;
    }
};

// The client area copied out in one go; GetPixel per point is far too slow for whole-area counts.
class client_image {
  public:
    explicit client_image(HWND hwnd) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        width_ = client.right;
        height_ = client.bottom;
        pixels_.resize(static_cast<std::size_t>(width_) * height_);
        HDC window = ::GetDC(hwnd);
        HDC memory = ::CreateCompatibleDC(window);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP dib = ::CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(memory, dib);
        ::BitBlt(memory, 0, 0, width_, height_, window, 0, 0, SRCCOPY);
        const auto* raw = static_cast<const std::uint32_t*>(bits);
        for (std::size_t i = 0; i < pixels_.size(); ++i) // 0x00RRGGBB to 0x00BBGGRR
            pixels_[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
        ::SelectObject(memory, old);
        ::DeleteObject(dib);
        ::DeleteDC(memory);
        ::ReleaseDC(hwnd, window);
    }

    int count(COLORREF colour, int x = 0, int y = 0, int w = -1, int h = -1) const {
        if (w < 0)
            w = width_;
        if (h < 0)
            h = height_;
        int n = 0;
        for (int py = std::max(y, 0); py < std::min(y + h, height_); ++py)
            for (int px = std::max(x, 0); px < std::min(x + w, width_); ++px)
                n += pixels_[static_cast<std::size_t>(py) * width_ + px] == colour;
        return n;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

class Faults : public ::testing::Test {
  protected:
    void TearDown() override {
        gdi_faults::clear();
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        pump_messages();
        app.m_pMainWnd = nullptr;
    }

    void open(int level, int failures) {
        random.failures_left = failures;
        dialog = std::make_unique<quiet_dlg>(
            nullptr, [this] { return random(); }, clock.source());
        dialog->set_stored_level(level);
        app.m_pMainWnd = dialog.get();
        ASSERT_TRUE(dialog->CreateModeless());
        pump_messages();
    }

    void set_client_size(int width, int height) {
        kintrel::testing::set_client_size(hwnd(), width, height);
        pump_messages();
    }

    HWND hwnd() const { return dialog->m_hWnd; }
    bool checked(int id) const {
        return ::SendMessageW(dialog->GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    kintrel::framework::CWinApp app{L"fault tests"};
    flaky_random random;
    kintrel::testing::manual_clock clock;
    std::unique_ptr<quiet_dlg> dialog;
};

TEST_F(Faults, StartRetriesAFailingSourceAndGivesUpOnlyWhenItKeepsFailing) {
    struct row {
        int failures;
        bool gives_up;
    };
    const int n = kintrel::session::start_draw_attempts;
    for (const row r :
         {row{0, false}, row{1, false}, row{n - 1, false}, row{n, true}, row{n + 5, true}}) {
        open(0, r.failures);
        SCOPED_TRACE(r.failures);
        EXPECT_EQ(dialog->reports, r.gives_up ? 1 : 0);
        EXPECT_EQ(dialog->end_requested(), r.gives_up);
        if (r.gives_up) {
            EXPECT_EQ(dialog->result(), IDABORT);
            // With no target drawn, two empty masks would match it: no paint may show that.
            EXPECT_FALSE(::IsWindowVisible(hwnd()));
            EXPECT_FALSE(dialog->session.solved()) << "a paint judged the empty board solved";
            EXPECT_EQ(dialog->level_to_store(), std::nullopt);
        } else {
            EXPECT_TRUE(::IsWindowVisible(hwnd()));
            // Two primes of at least 2 make a target with two terms at least.
            int terms = 0;
            for (const std::int32_t coefficient : dialog->session.target_row())
                terms += coefficient != 0;
            EXPECT_GE(terms, 2);
            EXPECT_FALSE(dialog->session.solved());
            EXPECT_EQ(random.failures_left, 0);
        }
        dialog->DestroyWindow();
        pump_messages();
    }
}

// Top-level windows of this thread that were put on screen, seen by a call hook.
int windows_shown = 0;
LRESULT CALLBACK count_shows(int code, WPARAM wparam, LPARAM lparam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW) != 0 &&
        (::GetWindowLongPtrW(call->hwnd, GWL_STYLE) & WS_CHILD) == 0)
        ++windows_shown;
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST_F(Faults, AModalStartThatGivesUpNeverPutsTheWindowOnScreen) {
    random.failures_left = 1000;
    quiet_dlg modal(nullptr, [this] { return random(); });
    app.m_pMainWnd = &modal;
    windows_shown = 0;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, count_shows, nullptr, ::GetCurrentThreadId());
    EXPECT_EQ(modal.DoModal(), IDABORT);
    pump_messages();
    ::UnhookWindowsHookEx(hook);
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(modal.reports, 1);
    EXPECT_EQ(windows_shown, 0) << "the game window flashed up with no puzzle";
    EXPECT_FALSE(modal.session.solved()) << "a paint judged the empty board solved";
    EXPECT_EQ(modal.level_to_store(), std::nullopt) << "a failed start stores nothing";
}

TEST_F(Faults, ADrawFailureFromTheKeyOrARepeatedLevelKeepsPuzzleLevelAndButton) {
    open(2, 0);
    const auto target = dialog->session.target_row();
    ASSERT_TRUE(kintrel::testing::press_to_masks(*dialog, 6, 0));
    clock.advance(11000);
    dialog->SendMessage(WM_TIMER, kintrel::ui::game_timer_id, 0);
    ASSERT_EQ(dialog->session.elapsed_seconds(), 11);
    struct row {
        const char* what;
        void (*send)(HWND dialog);
    };
    const row rows[] = {
        {"N key", [](HWND d) { ::SendMessageW(d, kintrel::ui::WM_GAME_KEY, 2, 3); }},
        {"Hard again", [](HWND d) { ::SendMessageW(::GetDlgItem(d, IDC_HARD), BM_CLICK, 0, 0); }},
        {"Easy", [](HWND d) { ::SendMessageW(::GetDlgItem(d, IDC_EASY), BM_CLICK, 0, 0); }},
        {"Medium command",
         [](HWND d) { ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_MEDIUM, BN_CLICKED), 0); }},
    };
    for (const row& r : rows) {
        random.failures_left = 1000;
        r.send(hwnd());
        EXPECT_EQ(dialog->session.target_row(), target) << r.what;
        EXPECT_EQ(dialog->session.level(), 2) << r.what;
        EXPECT_EQ(dialog->session.degree(), 12) << r.what;
        EXPECT_TRUE(checked(IDC_HARD)) << r.what;
        EXPECT_FALSE(checked(IDC_EASY)) << r.what;
        // A failed draw changes no field at all, so the player's bits and clock stay.
        EXPECT_EQ(dialog->session.cyan_bits(), 6u) << r.what;
        EXPECT_EQ(dialog->session.elapsed_seconds(), 11) << r.what;
    }
    random.failures_left = 0;
    ::SendMessageW(dialog->GetDlgItem(IDC_EASY), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog->session.level(), 0) << "the source works again";
    EXPECT_NE(dialog->session.target_row(), target);
}

// What each pen's layer leaves on an 800 x 900 board at degree 8 with yellow line 3 and cyan
// line 5 set, unsolved.
struct layer_marks {
    int grid, yellow_line, cyan_line, columns, error_bars, total_label, baseline, title;
};

class PaintFaults : public Faults {
  protected:
    void SetUp() override {
        Faults::SetUp();
        open(0, 0);
        set_client_size(800, 900);
        g = dialog->geometry();
        ASSERT_EQ(g.cell_size, 38);
        ASSERT_TRUE(kintrel::testing::press_to_masks(*dialog, 1u << g.bit_of_line(5),
                                                     1u << g.bit_of_line(3)));
    }

    layer_marks paint_and_read() {
        dialog->redraw_now();
        const client_image image(hwnd());
        const kintrel::view::point yellow = g.yellow_line(3).from;
        const kintrel::view::point cyan = g.cyan_line(5).from;
        const int half = g.cell_size / 2;
        const kintrel::view::point title = g.title_position();
        return {
            image.count(palette::grid),
            image.count(palette::yellow, yellow.x + half - 3, yellow.y + half - 3, 7, 7),
            image.count(palette::cyan, cyan.x + half - 3, cyan.y - half - 3, 7, 7),
            image.count(palette::column),
            image.count(palette::error_bar),
            image.count(palette::text, g.label_x(), g.total_row_y(), 45, 16),
            image.count(palette::baseline),
            image.count(palette::text, title.x, title.y, 300, 40),
        };
    }

    kintrel::view::board_geometry g{};
};

TEST_F(PaintFaults, EachPenThatCannotBeMadeSkipsOnlyItsOwnLayer) {
    const layer_marks whole = paint_and_read();
    for (int marks : {whole.grid, whole.yellow_line, whole.cyan_line, whole.columns,
                      whole.error_bars, whole.total_label, whole.baseline, whole.title})
        ASSERT_GT(marks, 0) << "every layer shows on the full board";
    const int gdi_before = kintrel::framework::gdi_live_count();

    // Pens are made in layer order (grid, yellow, cyan, columns, error strip, baseline), and the
    // next k creations fail: the first k layers go and the others stay exactly as they were.
    for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(failing);
        gdi_faults::fail_next_pens(failing);
        const layer_marks m = paint_and_read();
        gdi_faults::clear();
        const auto expect_layer = [&](int layer, int got, int full, const char* name) {
            if (layer <= failing)
                EXPECT_EQ(got, 0) << name << " drawn without its pen";
            else
                EXPECT_EQ(got, full) << name << " changed by another layer's fault";
        };
        expect_layer(1, m.grid, whole.grid, "grid");
        expect_layer(2, m.yellow_line, whole.yellow_line, "yellow line");
        expect_layer(3, m.cyan_line, whole.cyan_line, "cyan line");
        expect_layer(4, m.columns, whole.columns, "columns");
        expect_layer(5, m.error_bars, whole.error_bars, "error bars");
        expect_layer(5, m.total_label, whole.total_label, "Total label");
        expect_layer(6, m.baseline, whole.baseline, "baseline");
        EXPECT_EQ(m.title, whole.title) << "the title needs no pen";
        EXPECT_EQ(kintrel::framework::gdi_live_count(), gdi_before);
    }
    EXPECT_EQ(paint_and_read().grid, whole.grid) << "the next paint is whole again";
}

TEST_F(PaintFaults, AFontThatCannotBeMadeLeavesItsTextInTheCurrentFont) {
    const layer_marks whole = paint_and_read();
    const int gdi_before = kintrel::framework::gdi_live_count();
    gdi_faults::fail_next_fonts(1);
    const layer_marks m = paint_and_read();
    gdi_faults::clear();
    EXPECT_GT(m.title, 0) << "the title still comes out";
    EXPECT_NE(m.title, whole.title) << "in the dialog's own font, not the 20-point one";
    EXPECT_EQ(m.grid, whole.grid);
    EXPECT_EQ(m.total_label, whole.total_label);
    EXPECT_EQ(m.baseline, whole.baseline);
    EXPECT_EQ(kintrel::framework::gdi_live_count(), gdi_before);
}

TEST_F(PaintFaults, HoverWithoutItsPenDrawsNoArrowsAndTheNextHoverDoes) {
    constexpr COLORREF arrow = RGB(128, 255, 128);
    dialog->redraw_now();
    const kintrel::view::rect blob = g.blob(kintrel::view::blob_row::upper_left_yellow, 4);
    const LPARAM over_blob = MAKELPARAM(blob.x + 2, blob.y + 2);
    const int gdi_before = kintrel::framework::gdi_live_count();
    gdi_faults::fail_next_pens(1);
    dialog->SendMessage(WM_MOUSEMOVE, 0, over_blob);
    EXPECT_EQ(client_image(hwnd()).count(arrow), 0);
    EXPECT_EQ(kintrel::framework::gdi_live_count(), gdi_before);
    dialog->SendMessage(WM_MOUSEMOVE, 0, over_blob);
    EXPECT_GT(client_image(hwnd()).count(arrow), 0);
}

} // namespace
