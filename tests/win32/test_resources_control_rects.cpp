// The real game window's control rectangles, written into the build tree for the native front
// end's test, which places its own controls from the same table and compares: at the size the
// window starts with, and at a 400 x 500 client at each level.
#include "framework/win_app.hpp"
#include "res/resource.h"
#include "session/control_layout.hpp"
#include "test_framework_support.hpp"
#include "ui/kintrel_dlg.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

// The names the native test reads, in the shared table's order, then the "?" button.
struct named_control {
    const char* name;
    int id;
};
constexpr named_control controls[] = {
    {"easy", IDC_EASY}, {"medium", IDC_MEDIUM}, {"hard", IDC_HARD},     {"exit", IDOK},
    {"new", IDC_NEW},   {"reset", IDC_RESET},   {"notice", IDC_NOTICE}, {"help", IDC_HELP_BUTTON}};
static_assert(std::size(controls) == kintrel::session::dialog_control_count() + 1);

class ControlRects : public ::testing::Test {
  protected:
    void TearDown() override {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        kintrel::testing::pump_messages();
        app.m_pMainWnd = nullptr;
    }

    void open(int level) {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        dialog = std::make_unique<kintrel::ui::CkintrelDlg>(
            nullptr,
            [next = std::uint32_t{1}]() mutable { return std::optional<std::uint32_t>(next++); });
        dialog->set_stored_level(level);
        app.m_pMainWnd = dialog.get();
        ASSERT_TRUE(dialog->CreateModeless());
        kintrel::testing::pump_messages();
    }

    // One line per control: case, name, visible, left, top, width, height.
    void write(std::ofstream& out, const std::string& label) {
        for (const named_control& c : controls) {
            HWND control = dialog->GetDlgItem(c.id);
            ASSERT_NE(control, nullptr) << c.name;
            RECT r{};
            ::GetWindowRect(control, &r);
            ::MapWindowPoints(nullptr, dialog->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            out << label << ' ' << c.name << ' ' << (::IsWindowVisible(control) ? 1 : 0) << ' '
                << r.left << ' ' << r.top << ' ' << r.right - r.left << ' ' << r.bottom - r.top
                << '\n';
        }
    }

    kintrel::framework::CWinApp app{L"control rect tests"};
    std::unique_ptr<kintrel::ui::CkintrelDlg> dialog;
};

TEST_F(ControlRects, EveryControlsRectangleIsWrittenForTheNativeComparison) {
    std::ofstream out("control-rects.txt");
    ASSERT_TRUE(out);
    {
        HDC screen = ::GetDC(nullptr);
        out << "dpi " << ::GetDeviceCaps(screen, LOGPIXELSY) << '\n';
        ::ReleaseDC(nullptr, screen);
    }
    open(0);
    RECT client{};
    ::GetClientRect(dialog->m_hWnd, &client);
    // The size the window starts with is the template's, in the dialog font's pixels.
    out << "start client " << client.right << ' ' << client.bottom << '\n';
    write(out, "start");
    for (int level = 0; level < 3; ++level) {
        open(level);
        kintrel::testing::set_client_size(dialog->m_hWnd, 400, 500);
        kintrel::testing::pump_messages();
        ::GetClientRect(dialog->m_hWnd, &client);
        ASSERT_EQ(client.right, 400);
        ASSERT_EQ(client.bottom, 500);
        write(out, "400x500-level" + std::to_string(level));
    }
    out.close();
    EXPECT_TRUE(out);
}

} // namespace
