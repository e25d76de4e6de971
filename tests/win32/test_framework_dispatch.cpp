// Message tables, reflection, synchronous repaint and the bitmap button on real windows.
#include "framework/bitmap_button.hpp"
#include "framework/dc.hpp"
#include "framework/dialog.hpp"
#include "framework/gdi_tracking.hpp"
#include "test_framework_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace kintrel::framework;
using kintrel::testing::dialog_template;

constexpr UINT WM_BASE_ONLY = WM_USER + 1;
constexpr UINT WM_BOTH = WM_USER + 2;
constexpr UINT WM_DERIVED_ONLY = WM_USER + 3;
constexpr UINT WM_NOBODY = WM_USER + 4;
constexpr UINT command_in_base = 700;

class base_window : public CDialog {
  public:
    using CDialog::CDialog;
    static const message_map* class_message_map() {
        static constexpr message_entry entries[] = {
            on_message<&base_window::on_base_only>(WM_BASE_ONLY),
            on_message<&base_window::on_both_base>(WM_BOTH),
            on_command<&base_window::on_command_700>(command_in_base),
        };
        static constexpr message_map map = make_message_map(&CDialog::class_message_map, entries);
        return &map;
    }
    const message_map* GetMessageMap() const override { return class_message_map(); }

    LRESULT on_base_only(WPARAM wparam, LPARAM) { return 100 + static_cast<LRESULT>(wparam); }
    LRESULT on_both_base(WPARAM, LPARAM) { return 200; }
    void on_command_700() { ++commands; }
    int commands = 0;
};

class derived_window : public base_window {
  public:
    using base_window::base_window;
    static const message_map* class_message_map() {
        static constexpr message_entry entries[] = {
            on_message<&derived_window::on_both_derived>(WM_BOTH),
            on_message<&derived_window::on_derived_only>(WM_DERIVED_ONLY),
            on_message<&derived_window::OnPaint>(WM_PAINT),
        };
        static constexpr message_map map =
            make_message_map(&base_window::class_message_map, entries);
        return &map;
    }
    const message_map* GetMessageMap() const override { return class_message_map(); }

    LRESULT on_both_derived(WPARAM, LPARAM) { return 300; }
    LRESULT on_derived_only(WPARAM, LPARAM lparam) { return 400 + lparam; }
    void OnPaint() {
        CPaintDC dc(this);
        // A paint that makes and drops its own drawing objects, as the board paint does.
        gdi_live_during_paint = gdi_live_count();
        const kintrel::gfx::pen green{kintrel::gfx::pen_style::solid, 3, 0x00FF00};
        dc.line({0, 0}, {10, 10}, green);
        dc.text({0, 0}, "a", 200, 0xFFFFFF, 0);
        dc.fill_rect({0, 0, 20, 20}, 0x0000FF);
        ++paints;
    }
    int paints = 0;
    int gdi_live_during_paint = 0;
};

// Answers the reflected colour request with its own brush and remembers the control kind.
class coloured_control : public CWnd {
  public:
    coloured_control() { brush.CreateSolidBrush(RGB(1, 2, 3)); }
    static const message_map* class_message_map() {
        static constexpr message_entry entries[] = {
            on_message<&coloured_control::CtlColor>(WM_REFLECT_CTLCOLOR),
        };
        static constexpr message_map map = make_message_map(&CWnd::class_message_map, entries);
        return &map;
    }
    const message_map* GetMessageMap() const override { return class_message_map(); }
    HBRUSH CtlColor(HDC, UINT kind) {
        kinds.push_back(kind);
        return brush;
    }
    CBrush brush;
    std::vector<UINT> kinds;
};

constexpr WORD radio_id = 10;
constexpr WORD static_id = 11;
constexpr WORD plain_id = 12;
constexpr WORD button_face_id = 13;

class FrameworkDispatch : public ::testing::Test {
  protected:
    FrameworkDispatch() : layout(WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 120, L"dispatch") {
        layout
            .add(kintrel::testing::button_atom, BS_AUTORADIOBUTTON | WS_GROUP, radio_id, L"r", 4, 4,
                 40, 10)
            .add(kintrel::testing::static_atom, SS_LEFT, static_id, L"s", 4, 20, 40, 10)
            .add(kintrel::testing::static_atom, SS_LEFT, plain_id, L"p", 4, 36, 40, 10);
    }
    void SetUp() override {
        window = std::make_unique<derived_window>(layout.get());
        ASSERT_TRUE(window->CreateModeless());
        kintrel::testing::pump_messages();
    }
    void TearDown() override {
        window->DestroyWindow();
        kintrel::testing::pump_messages();
    }
    dialog_template layout;
    std::unique_ptr<derived_window> window;
};

TEST_F(FrameworkDispatch, TablesChainToTheBaseAndThenToDefaultProcessing) {
    struct row {
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
        LRESULT expected;
    };
    const row rows[] = {
        {WM_BASE_ONLY, 5, 0, 105},    // only the base table has it
        {WM_BOTH, 0, 0, 300},         // the derived entry hides the base one
        {WM_DERIVED_ONLY, 0, 7, 407}, // only the derived table has it
        {WM_NOBODY, 0, 0, 0},         // the dialog manager's default answers
    };
    for (const row& r : rows)
        EXPECT_EQ(window->SendMessage(r.message, r.wparam, r.lparam), r.expected)
            << "message " << r.message;
}

TEST_F(FrameworkDispatch, CommandEntriesMatchTheIdAndOnlyTheClickNotification) {
    window->SendMessage(WM_COMMAND, MAKEWPARAM(command_in_base, BN_CLICKED), 0);
    window->SendMessage(WM_COMMAND, MAKEWPARAM(command_in_base, EN_CHANGE), 0);
    window->SendMessage(WM_COMMAND, MAKEWPARAM(command_in_base + 1, BN_CLICKED), 0);
    EXPECT_EQ(window->commands, 1);
}

TEST_F(FrameworkDispatch, FullRedrawRunsThePaintBeforeItReturns) {
    const int before = window->paints;
    window->redraw_now();
    EXPECT_EQ(window->paints, before + 1);
}

TEST_F(FrameworkDispatch, PaintsReleaseEveryDcPenAndFontTheyMake) {
    const int start = gdi_live_count();
    for (int i = 0; i < 50; ++i)
        window->redraw_now();
    EXPECT_EQ(gdi_live_count(), start);
    // Inside the paint, the DC was counted while it was open.
    EXPECT_EQ(window->gdi_live_during_paint, start + 1);
}

TEST_F(FrameworkDispatch, ColourRequestsReachTheChildObjectThatAnswersThem) {
    coloured_control radio;
    coloured_control label;
    ASSERT_TRUE(radio.SubclassDlgItem(radio_id, window.get()));
    ASSERT_TRUE(label.SubclassDlgItem(static_id, window.get()));
    HDC dc = ::GetDC(window->m_hWnd);
    struct row {
        UINT message;
        HWND child;
        coloured_control* answering;
        UINT kind;
    };
    const row rows[] = {
        {WM_CTLCOLORBTN, radio.m_hWnd, &radio, CTLCOLOR_BTN},
        {WM_CTLCOLORSTATIC, label.m_hWnd, &label, CTLCOLOR_STATIC},
        {WM_CTLCOLORSTATIC, window->GetDlgItem(plain_id), nullptr, 0},
    };
    for (const row& r : rows) {
        const auto answer = reinterpret_cast<HBRUSH>(window->SendMessage(
            r.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(r.child)));
        if (r.answering != nullptr) {
            EXPECT_EQ(answer, static_cast<HBRUSH>(r.answering->brush));
            ASSERT_FALSE(r.answering->kinds.empty());
            EXPECT_EQ(r.answering->kinds.back(), r.kind);
        } else {
            EXPECT_NE(answer, static_cast<HBRUSH>(radio.brush));
            EXPECT_NE(answer, static_cast<HBRUSH>(label.brush));
        }
    }
    ::ReleaseDC(window->m_hWnd, dc);
    // The platform's own colour requests, from a real repaint of the controls, arrive as well.
    radio.kinds.clear();
    ::RedrawWindow(radio.m_hWnd, nullptr, nullptr, full_redraw_flags);
    EXPECT_FALSE(radio.kinds.empty());
}

TEST_F(FrameworkDispatch, UnsubclassingGivesTheControlItsOwnProcedureBack) {
    coloured_control radio;
    HWND control = window->GetDlgItem(radio_id);
    const auto own_proc = ::GetWindowLongPtrW(control, GWLP_WNDPROC);
    ASSERT_TRUE(radio.SubclassDlgItem(radio_id, window.get()));
    EXPECT_EQ(CWnd::FromHandlePermanent(control), &radio);
    EXPECT_FALSE(coloured_control().SubclassWindow(control)) << "one object per window";
    radio.UnsubclassWindow();
    EXPECT_EQ(::GetWindowLongPtrW(control, GWLP_WNDPROC), own_proc);
    EXPECT_EQ(CWnd::FromHandlePermanent(control), nullptr);
}

CBitmap solid_bitmap(COLORREF colour) {
    CMemoryDC dc(8, 8);
    CBitmap bitmap;
    HDC screen = ::GetDC(nullptr);
    bitmap.CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), bitmap);
    dc.fill_rect({0, 0, 8, 8}, colour);
    ::SelectObject(dc.GetSafeHdc(), previous);
    return bitmap;
}

constexpr COLORREF normal_face = RGB(0, 160, 0);
constexpr COLORREF pressed_face = RGB(0, 0, 160);
constexpr COLORREF focus_face = RGB(160, 0, 0);
constexpr COLORREF disabled_face = RGB(90, 90, 90);

TEST(FrameworkBitmapButton, FaceFollowsPressedThenFocusThenDisabledThenNormal) {
    struct row {
        bool with_pressed, with_focus, with_disabled;
        UINT state;
        COLORREF expected;
    };
    const row rows[] = {
        {true, true, true, 0, normal_face},
        {true, true, true, ODS_SELECTED | ODS_FOCUS | ODS_DISABLED, pressed_face},
        {true, true, true, ODS_FOCUS | ODS_DISABLED, focus_face},
        {true, true, true, ODS_DISABLED, disabled_face},
        {false, true, true, ODS_SELECTED | ODS_FOCUS, focus_face},
        {false, false, true, ODS_SELECTED | ODS_FOCUS, normal_face},
        {false, false, false, ODS_DISABLED, normal_face},
    };
    for (const row& r : rows) {
        CBitmapButton button;
        const auto optional_face = [](bool loaded, COLORREF colour) {
            return loaded ? solid_bitmap(colour) : CBitmap();
        };
        button.set_faces(solid_bitmap(normal_face), optional_face(r.with_pressed, pressed_face),
                         optional_face(r.with_focus, focus_face),
                         optional_face(r.with_disabled, disabled_face));
        CMemoryDC target(20, 20);
        target.fill_rect({0, 0, 20, 20}, RGB(255, 255, 255));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemState = r.state;
        item.hDC = target.GetSafeHdc();
        item.rcItem = RECT{2, 3, 20, 20};
        button.DrawItem(item);
        EXPECT_EQ(target.GetPixel(2, 3), r.expected) << "state " << r.state;
        EXPECT_EQ(target.GetPixel(9, 10), r.expected) << "unscaled 8x8 copy";
        EXPECT_EQ(target.GetPixel(10, 11), RGB(255, 255, 255)) << "nothing beyond the face";
    }
}

TEST_F(FrameworkDispatch, OwnerDrawRequestsReachTheBitmapButton) {
    CBitmapButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{100, 10, 108, 18},
                              window.get(), button_face_id));
    button.set_faces(solid_bitmap(normal_face), CBitmap(), CBitmap(), CBitmap());
    ::RedrawWindow(button.m_hWnd, nullptr, nullptr, full_redraw_flags);
    EXPECT_EQ(kintrel::testing::client_pixel(button.m_hWnd, 4, 4), normal_face);
}

TEST(FrameworkGdiFaults, InjectedPenAndFontFailuresSelectNothingAndLeakNothing) {
    const int start = gdi_live_count();
    {
        CMemoryDC dc(30, 30);
        const kintrel::gfx::pen white{kintrel::gfx::pen_style::solid, 5, 0xFFFFFF};
        gdi_faults::fail_next_pens(1);
        EXPECT_FALSE(dc.pen_ready(white));
        EXPECT_TRUE(dc.pen_ready(white)) << "only the next";
        dc.fill_rect({0, 0, 30, 30}, 0);
        dc.line({0, 15}, {30, 15}, white);
        EXPECT_EQ(dc.GetPixel(15, 15), RGB(255, 255, 255));

        gdi_faults::fail_next_fonts(2);
        dc.text({0, 0}, "a", 150, 0xFFFFFF, 0);
        dc.text({0, 0}, "a", 200, 0xFFFFFF, 0);
        dc.text({0, 0}, "a", 200, 0xFFFFFF, 0);
        // Left selected on purpose: closing the DC puts the old font back and deletes ours.
    }
    gdi_faults::clear();
    EXPECT_EQ(gdi_live_count(), start);
}

// Pens and fonts are made once per DC, however often the calls ask for them.
TEST(FrameworkGdiObjects, PensAndFontsAreKeptFromOneCallToTheNext) {
    const int start = gdi_live_count();
    {
        CMemoryDC dc(30, 30);
        const int with_dc = gdi_live_count();
        const kintrel::gfx::pen green{kintrel::gfx::pen_style::solid, 2, 0x00FF00};
        const kintrel::gfx::pen dots{kintrel::gfx::pen_style::dot, 1, 0x808080, 0};
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(dc.pen_ready(green));
            dc.line({0, i}, {20, i}, green);
            dc.line({i, 0}, {i, 20}, dots);
            dc.text({0, 0}, "Hg", 150, 0xFFFFFF, 0);
            dc.text({0, 0}, "Hg", 0, 0xFFFFFF, 0);
        }
        EXPECT_EQ(gdi_live_count(), with_dc + 3);
    }
    EXPECT_EQ(gdi_live_count(), start);
}

// A text whose font cannot be made comes out in the DC's own font, as a size-0 text does.
TEST(FrameworkGdiFaults, ATextWhoseFontFailsComesOutInTheStockFont) {
    auto render = [](int tenths, bool fail) {
        CMemoryDC dc(120, 40);
        dc.fill_rect({0, 0, 120, 40}, 0);
        if (fail)
            gdi_faults::fail_next_fonts(1);
        dc.text({2, 2}, "Hg 42", tenths, 0xFFFFFF, 0x006000);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> stock = render(0, false);
    EXPECT_EQ(render(150, true), stock);
    EXPECT_NE(render(150, false), stock);
    gdi_faults::clear();
}

TEST(FrameworkGdiObjects, PointFontHeightFollowsTheScreenResolution) {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    for (int tenths : {150, 200}) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(tenths));
        LOGFONTW made{};
        ::GetObjectW(font.GetSafeHandle(), sizeof made, &made);
        EXPECT_EQ(made.lfHeight, -::MulDiv(tenths, dpi, 720));
        EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(made.lfWeight, 0);
        EXPECT_STREQ(made.lfFaceName, L"");
    }
}

} // namespace
