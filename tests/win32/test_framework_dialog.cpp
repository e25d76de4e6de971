// The modal loop, the pre-translate hook, radio exchange, the default OK/Cancel and centring.
#include "framework/dialog.hpp"
#include "framework/win_app.hpp"
#include "test_framework_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kintrel::framework;
using kintrel::testing::button_atom;
using kintrel::testing::dialog_template;

constexpr WORD edit_id = 200;
constexpr WORD first_radio = 300;
constexpr WORD push_in_group = 301;
constexpr WORD second_radio = 302;
constexpr WORD third_radio = 303;
constexpr WORD group_end = 304;
constexpr WORD radio_after_group = 305;

dialog_template make_layout() {
    dialog_template layout(WS_POPUP | WS_CAPTION | WS_SYSMENU, 220, 140, L"dialog test");
    layout
        .add(kintrel::testing::edit_atom, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, edit_id, L"", 4,
             4, 100, 12)
        .add(button_atom, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, first_radio, L"a", 4, 20, 40,
             10)
        .add(button_atom, BS_PUSHBUTTON, push_in_group, L"push", 50, 20, 40, 12)
        .add(button_atom, BS_AUTORADIOBUTTON, second_radio, L"b", 4, 32, 40, 10)
        .add(button_atom, BS_RADIOBUTTON, third_radio, L"c", 4, 44, 40, 10)
        .add(kintrel::testing::static_atom, SS_LEFT | WS_GROUP, group_end, L"end", 4, 56, 40, 10)
        .add(button_atom, BS_AUTORADIOBUTTON | WS_GROUP, radio_after_group, L"d", 4, 68, 40, 10)
        .add(button_atom, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, L"OK", 100, 100, 50, 14);
    return layout;
}

// A dialog whose start runs a script of posted messages, and whose field is the radio group.
class scripted_dialog : public CDialog {
  public:
    using CDialog::CDialog;
    BOOL OnInitDialog() override {
        const BOOL result = CDialog::OnInitDialog();
        if (script)
            script(*this);
        return result;
    }
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Radio(exchange, first_radio, level);
    }
    int level = 0;
    std::function<void(scripted_dialog&)> script;
};

// Records what the hook saw; consumes the characters it is told to.
class recording_app : public CWinApp {
  public:
    recording_app() : CWinApp(L"dialog test") {}
    BOOL PreTranslateMessage(MSG* msg) override {
        seen.push_back(*msg);
        return msg->message == WM_CHAR && msg->wParam == consumed_char;
    }
    bool saw(UINT message, HWND hwnd, WPARAM wparam) const {
        for (const MSG& m : seen)
            if (m.message == message && m.hwnd == hwnd && m.wParam == wparam)
                return true;
        return false;
    }
    std::vector<MSG> seen;
    WPARAM consumed_char = 'q';
};

std::wstring edit_text(HWND edit) {
    wchar_t text[32] = {};
    ::GetWindowTextW(edit, text, 32);
    return text;
}

TEST(FrameworkModalLoop, TheHookSeesEveryMessageAlsoCharactersForAChildEdit) {
    recording_app app;
    const dialog_template layout = make_layout();
    scripted_dialog dialog(layout.get());
    HWND edit = nullptr;
    HWND window = nullptr;
    dialog.script = [&](scripted_dialog& d) {
        window = d.m_hWnd;
        edit = d.GetDlgItem(edit_id);
        for (WPARAM c : {WPARAM{'x'}, WPARAM{'q'}, WPARAM{'y'}})
            ::PostMessageW(edit, WM_CHAR, c, 1);
        ::PostMessageW(window, WM_USER + 7, 0, 0);
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    for (WPARAM c : {WPARAM{'x'}, WPARAM{'q'}, WPARAM{'y'}})
        EXPECT_TRUE(app.saw(WM_CHAR, edit, c)) << static_cast<char>(c);
    EXPECT_TRUE(app.saw(WM_USER + 7, window, 0));
    EXPECT_FALSE(::IsWindow(window)) << "the dialog's window is gone when DoModal returns";
}

TEST(FrameworkModalLoop, ConsumedCharactersNeverReachTheControl) {
    recording_app app;
    const dialog_template layout = make_layout();
    scripted_dialog dialog(layout.get());
    std::wstring text_at_end;
    dialog.script = [&](scripted_dialog& d) {
        HWND edit = d.GetDlgItem(edit_id);
        for (WPARAM c : {WPARAM{'a'}, WPARAM{'q'}, WPARAM{'b'}})
            ::PostMessageW(edit, WM_CHAR, c, 1);
        ::PostMessageW(d.m_hWnd, WM_APP, 0, 0);
    };
    // WM_APP arrives after the characters; read the edit there, then leave.
    class reading_dialog : public scripted_dialog {
      public:
        using scripted_dialog::scripted_dialog;
        LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
            if (message == WM_APP) {
                *text = edit_text(GetDlgItem(edit_id));
                EndDialog(IDOK);
                return 0;
            }
            return scripted_dialog::WindowProc(message, wparam, lparam);
        }
        std::wstring* text = nullptr;
    };
    reading_dialog reader(layout.get());
    reader.script = dialog.script;
    reader.text = &text_at_end;
    EXPECT_EQ(reader.DoModal(), IDOK);
    EXPECT_EQ(text_at_end, L"ab");
}

TEST(FrameworkModalLoop, TheOwnerIsTheMainWindowAndIsDisabledWhileTheDialogRuns) {
    recording_app app;
    const dialog_template layout = make_layout();
    scripted_dialog main_window(layout.get());
    ASSERT_TRUE(main_window.CreateModeless());
    app.m_pMainWnd = &main_window;
    scripted_dialog child(layout.get());
    HWND owner_seen = nullptr;
    BOOL owner_enabled_inside = TRUE;
    child.script = [&](scripted_dialog& d) {
        owner_seen = ::GetWindow(d.m_hWnd, GW_OWNER);
        owner_enabled_inside = ::IsWindowEnabled(main_window.m_hWnd);
        ::PostMessageW(d.m_hWnd, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(child.DoModal(), IDOK);
    EXPECT_EQ(owner_seen, main_window.m_hWnd);
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_TRUE(::IsWindowEnabled(main_window.m_hWnd));
    app.m_pMainWnd = nullptr;
    main_window.DestroyWindow();
}

TEST(FrameworkDataExchange, RadioGroupLoadsAndSavesSkippingOtherControls) {
    const dialog_template layout = make_layout();
    scripted_dialog dialog(layout.get());
    ASSERT_TRUE(dialog.CreateModeless());
    const auto checked = [&](int id) {
        return ::SendMessageW(dialog.GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    struct load_row {
        int value;
        int checked_id; // 0: none
    };
    for (const load_row r :
         {load_row{0, first_radio}, load_row{1, second_radio}, load_row{2, third_radio},
          load_row{3, 0}, load_row{7, 0}, load_row{-1, 0}}) {
        dialog.level = r.value;
        dialog.UpdateData(FALSE);
        for (int id : {first_radio, second_radio, third_radio})
            EXPECT_EQ(checked(id), id == r.checked_id) << "value " << r.value << " id " << id;
        EXPECT_FALSE(checked(radio_after_group)) << "beyond the group";
    }

    struct save_row {
        int checked_id; // 0: none
        int expected;
    };
    for (const save_row r : {save_row{first_radio, 0}, save_row{second_radio, 1},
                             save_row{third_radio, 2}, save_row{0, -1}}) {
        for (int id : {first_radio, second_radio, third_radio})
            ::SendMessageW(dialog.GetDlgItem(id), BM_SETCHECK,
                           id == r.checked_id ? BST_CHECKED : BST_UNCHECKED, 0);
        ::SendMessageW(dialog.GetDlgItem(radio_after_group), BM_SETCHECK, BST_CHECKED, 0);
        dialog.level = 99;
        dialog.UpdateData(TRUE);
        EXPECT_EQ(dialog.level, r.expected);
    }
    dialog.DestroyWindow();
}

// The same group bound through calls: a load asks once and checks what it names; a save hands
// over the checked index, or -1, and never asks.
class bound_dialog : public CDialog {
  public:
    using CDialog::CDialog;
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Radio(
            exchange, first_radio,
            [this] {
                ++loads;
                return shown;
            },
            [this](int checked) { saved.push_back(checked); });
    }
    int shown = 0;
    int loads = 0;
    std::vector<int> saved;
};

TEST(FrameworkDataExchange, RadioGroupBoundThroughCallsLoadsAndSaves) {
    const dialog_template layout = make_layout();
    bound_dialog dialog(layout.get());
    ASSERT_TRUE(dialog.CreateModeless());
    const auto checked = [&](int id) {
        return ::SendMessageW(dialog.GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    for (const int shown : {2, -1, 1}) {
        dialog.shown = shown;
        const int loads = dialog.loads;
        dialog.UpdateData(FALSE);
        EXPECT_EQ(dialog.loads, loads + 1);
        EXPECT_EQ(checked(second_radio), shown == 1);
        EXPECT_EQ(checked(third_radio), shown == 2);
        EXPECT_FALSE(checked(first_radio));
    }
    const std::size_t saves_before = dialog.saved.size();
    const int loads = dialog.loads;
    dialog.UpdateData(TRUE);
    ::SendMessageW(dialog.GetDlgItem(second_radio), BM_SETCHECK, BST_UNCHECKED, 0);
    dialog.UpdateData(TRUE);
    EXPECT_EQ(dialog.loads, loads) << "a save asks nothing";
    ASSERT_EQ(dialog.saved.size(), saves_before + 2);
    EXPECT_EQ(dialog.saved[saves_before], 1);
    EXPECT_EQ(dialog.saved[saves_before + 1], -1);
    dialog.DestroyWindow();
}

TEST(FrameworkDialogEnd, OkSavesTheFieldsAndCancelLeavesThem) {
    struct row {
        UINT command;
        INT_PTR result;
        int level_after;
    };
    for (const row r : {row{IDOK, IDOK, 2}, row{IDCANCEL, IDCANCEL, 0}}) {
        const dialog_template layout = make_layout();
        scripted_dialog dialog(layout.get());
        dialog.level = 0;
        dialog.script = [&](scripted_dialog& d) {
            ::PostMessageW(d.GetDlgItem(first_radio), BM_SETCHECK, BST_UNCHECKED, 0);
            ::PostMessageW(d.GetDlgItem(third_radio), BM_SETCHECK, BST_CHECKED, 0);
            ::PostMessageW(d.m_hWnd, WM_COMMAND, r.command, 0);
        };
        EXPECT_EQ(dialog.DoModal(), r.result);
        EXPECT_EQ(dialog.level, r.level_after) << "command " << r.command;
    }
}

TEST(FrameworkDialogEnd, EscapeAndTheCloseBoxCancel) {
    for (const auto& send_close : std::vector<std::function<void(HWND)>>{
             [](HWND d) { ::PostMessageW(d, WM_KEYDOWN, VK_ESCAPE, 0); },
             [](HWND d) { ::PostMessageW(d, WM_CLOSE, 0, 0); }}) {
        const dialog_template layout = make_layout();
        scripted_dialog dialog(layout.get());
        dialog.script = [&](scripted_dialog& d) { send_close(d.m_hWnd); };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST(FrameworkDialogEnd, AMissingTemplateFailsWithoutHangingOrDisablingTheOwner) {
    recording_app app;
    const dialog_template layout = make_layout();
    scripted_dialog main_window(layout.get());
    ASSERT_TRUE(main_window.CreateModeless());
    app.m_pMainWnd = &main_window;
    CDialog missing(60000u);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(::IsWindowEnabled(main_window.m_hWnd));
    app.m_pMainWnd = nullptr;
    main_window.DestroyWindow();
}

} // namespace

namespace {

struct centring_case {
    const char* name;
    int width, height;
    RECT area; // the owner's window rectangle
    RECT work; // the work area of the owner's monitor
    POINT expected;
};

class FrameworkCentring : public ::testing::TestWithParam<centring_case> {};

TEST_P(FrameworkCentring, StaysOverTheOwnerInsideTheWorkAreaOfItsMonitor) {
    const centring_case& c = GetParam();
    const POINT at = kintrel::framework::centred_position(c.width, c.height, c.area, c.work);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameworkCentring,
    ::testing::Values(
        centring_case{
            "OverTheOwner", 400, 300, {100, 100, 900, 700}, {0, 0, 1920, 1040}, {300, 250}},
        // A primary work area would pull the window back to x = 1520.
        centring_case{"OnASecondMonitorToTheRight",
                      400,
                      300,
                      {2000, 100, 2800, 900},
                      {1920, 0, 3840, 1040},
                      {2200, 350}},
        centring_case{"OnAMonitorLeftOfThePrimary",
                      400,
                      300,
                      {-1500, 200, -700, 800},
                      {-1920, 0, 0, 1080},
                      {-1300, 350}},
        centring_case{"OwnerHangingOffTheRightEdge",
                      400,
                      300,
                      {1700, 100, 2100, 500},
                      {0, 0, 1920, 1040},
                      {1520, 150}},
        centring_case{"OwnerNearTheTopOfALowerMonitor",
                      400,
                      600,
                      {0, 1100, 800, 1300},
                      {0, 1080, 1920, 2120},
                      {200, 1080}},
        centring_case{"LargerThanTheWorkAreaKeepsTheCaption",
                      2000,
                      1200,
                      {0, 0, 1920, 1040},
                      {0, 0, 1920, 1040},
                      {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
