// The shared behaviour table played on the real Win32 program: the whole application run, its
// registry, and window messages posted into its own modal loops, one step per loop turn.
#include "app/kintrel_app.hpp"
#include "driver_support.hpp"
#include "res/resource.h"
#include "scenarios.hpp"
#include "session/texts.hpp"
#include "test_framework_support.hpp"
#include "ui/kintrel_dlg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cf = kintrel::conformance;
using kintrel::ui::CkintrelDlg;

// The application key is this executable's name.
constexpr wchar_t app_path[] = L"Software\\Tallow Brightmesh\\test_conformance";
// This key lies under app_path, so deleting that tree removes the stored level with it.
constexpr wchar_t section_path[] = L"Software\\Tallow Brightmesh\\test_conformance\\Configure";

// Empty when the value is missing, is not a REG_DWORD or does not fit in four bytes. Any type is
// let through the call so that the type can be judged here.
std::optional<std::int32_t> stored_level() {
    DWORD data = 0;
    DWORD type = 0;
    DWORD size = sizeof data;
    if (::RegGetValueW(HKEY_CURRENT_USER, section_path, L"Level", RRF_RT_ANY, &type, &data,
                       &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return static_cast<std::int32_t>(data);
}

// Deletes the whole application key first, so nothing an earlier scenario stored remains. An empty
// level then leaves the key absent.
void store_level(std::optional<std::int32_t> level) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, app_path);
    if (level) {
        const DWORD data = static_cast<DWORD>(*level);
        ::RegSetKeyValueW(HKEY_CURRENT_USER, section_path, L"Level", REG_DWORD, &data, sizeof data);
    }
}

// The registry holds typed values: a text row plays with the value it names for the registry.
std::optional<std::optional<std::int32_t>> registry_value(const cf::stored_setting& s) {
    // The outer optional says whether the row can be played with the registry at all, the inner
    // one whether a level is stored. A row with nothing stored therefore returns a filled outer
    // optional around an empty one.
    switch (s.kind) {
    case cf::store_kind::none:
        return std::optional<std::int32_t>();
    case cf::store_kind::integer:
        return std::optional<std::int32_t>(s.value);
    case cf::store_kind::text:
        if (s.has_registry)
            return s.registry;
        // A text with no registry counterpart gives an empty outer optional, and win32_rows drops
        // the row.
        return std::nullopt;
    }
    return std::nullopt;
}

// The dialog's board is no focus stop of its own: rows that need one say so and stay out.
std::vector<cf::scenario> win32_rows() {
    std::vector<cf::scenario> rows;
    for (cf::scenario& s : cf::parse_scenarios(cf::built_in_scenarios()))
        if (registry_value(s.stored) && !s.needs_board_stop &&
            cf::plays_on(s, kintrel::session::front_end::win32))
            rows.push_back(std::move(s));
    return rows;
}

// The start size: the game window takes this client size while it is being made, before its
// controls exist and before its first size report, so that the size it starts with is no change.
struct start_size {
    // Global because a hook procedure receives no pointer of the caller's; player::run refills it
    // for each scenario.
    int width = 0, height = 0;
    bool applied = false;
    HHOOK hook = nullptr;
} g_start;

// A WH_CALLWNDPROC hook sees a sent message before the window procedure does, so at WM_CREATE the
// window exists but has not yet run its own creation code. Only the first top-level window titled
// "kintrel" in each scenario is resized.
LRESULT CALLBACK size_at_creation(int code, WPARAM wparam, LPARAM lparam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && call->message == WM_CREATE && !g_start.applied) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(call->lParam);
        const bool top_level = (cs->style & WS_CHILD) == 0;
        // A window name can be an ordinal instead of a pointer, so that is ruled out before it is
        // read as a string.
        const bool titled = cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName) &&
                            std::wstring(cs->lpszName) == L"kintrel";
        if (top_level && titled) {
            // Set before the resize, because SetWindowPos sends messages that pass through this
            // same hook.
            g_start.applied = true;
            // The rectangle starts as the client area and grows outward by the frame, so its left
            // and top can turn negative. With a border of 8 on each side, a width of 800 becomes
            // -8 to 808, and the difference gives the outer width of 816.
            RECT frame{0, 0, g_start.width, g_start.height};
            ::AdjustWindowRectEx(&frame, static_cast<DWORD>(cs->style), FALSE,
                                 static_cast<DWORD>(cs->dwExStyle));
            ::SetWindowPos(call->hwnd, nullptr, 0, 0, frame.right - frame.left,
                           frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return ::CallNextHookEx(g_start.hook, code, wparam, lparam);
}

// Plays one scenario; each turn of whichever modal loop runs takes one step.
class player {
  public:
    // Only a reference is kept, so the scenario must outlive the player.
    explicit player(const cf::scenario& s) : s_(s) {}

    void run() {
        // The result is used without a check because win32_rows keeps only rows for which
        // registry_value has an answer. The level is stored before the application is built, so it
        // is there whenever the program reads it.
        store_level(*registry_value(s_.stored));
        g_start = {s_.width, s_.height, false, nullptr};
        // The hook covers this thread only and must be in place before app.run() creates the
        // window.
        g_start.hook =
            ::SetWindowsHookExW(WH_CALLWNDPROC, size_at_creation, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(g_start.hook, nullptr);
        // The timer callback gets no user data and finds its player through this pointer.
        current_ = this;
        // The limit of 60000 ms runs on the system's tick count, not on the test's clock, which
        // may stand still.
        deadline_ = ::GetTickCount64() + 60000;
        {
            // The inner block destroys the application before the hook is removed and the closing
            // checks run.
            kintrel::app::CkintrelApp app(cf::random_source_of(s_), [this] { return now_ms_; });
            // A timer without a window posts WM_TIMER to the thread, and whichever loop dispatches
            // it calls turn. Steps therefore go on while a message box or a help picture runs a
            // loop of its own.
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, turn);
            app.run();
            ::KillTimer(nullptr, timer);
        }
        current_ = nullptr;
        ::UnhookWindowsHookEx(g_start.hook);
        // The last key step may have ended the program before another turn could lift its
        // modifiers. Left down in this thread's key state, they would reach the next scenario.
        release_modifiers();
        // Set before the closing checks, so that check sees the game as ended and no longer looks
        // for its window.
        ended_ = true;
        cf::check_after_the_end(s_, next_, size_checked_, told_,
                                [this](const cf::step& st) { check(st); });
    }

  private:
    // The test's clock: it moves only when a step says so.
    std::int64_t now_ms_ = 0;

    static void CALLBACK turn(HWND, UINT, UINT_PTR, DWORD) {
        if (current_ != nullptr)
            current_->take_turn();
    }

    // Null while there is no application object or it has no main window. The cast is unchecked
    // and relies on the main window being the game dialog.
    CkintrelDlg* game() const {
        auto* app = kintrel::framework::AfxGetApp();
        return app == nullptr ? nullptr : static_cast<CkintrelDlg*>(app->m_pMainWnd);
    }
    HWND game_hwnd() const {
        CkintrelDlg* g = game();
        return g == nullptr ? nullptr : g->m_hWnd;
    }

    // The box that tells the player that no puzzle could be drawn, if it is up.
    static HWND failure_box() {
        // Looks for a visible window of this thread whose label with id 0xFFFF, the one that holds
        // a message box's text, reads exactly as the start failure text.
        struct search {
            HWND found = nullptr;
        } s;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND w, LPARAM p) -> BOOL {
                wchar_t text[512] = {};
                HWND label = ::GetDlgItem(w, 0xFFFF);
                if (label != nullptr && ::IsWindowVisible(w) &&
                    ::GetWindowTextW(label, text, 512) > 0) {
                    // The text is widened character by character, which matches the box only as
                    // long as it is plain ASCII.
                    const std::string_view want = kintrel::session::texts::start_failure;
                    if (std::wstring(text) == std::wstring(want.begin(), want.end())) {
                        reinterpret_cast<search*>(p)->found = w;
                        // Returning FALSE stops the enumeration at the first match.
                        return FALSE;
                    }
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    // The help pictures on screen: visible windows of this thread owned by the game, other
    // than a message box.
    std::vector<HWND> help_windows() const {
        struct search {
            HWND game;
            std::vector<HWND> found;
        } s{game_hwnd(), {}};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND w, LPARAM p) -> BOOL {
                // The label with id 0xFFFF marks a message box, which the game can own just as it
                // owns a picture.
                auto* s = reinterpret_cast<search*>(p);
                if (::IsWindowVisible(w) && ::GetWindow(w, GW_OWNER) == s->game &&
                    ::GetDlgItem(w, 0xFFFF) == nullptr)
                    s->found.push_back(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    // Plays at most one step per timer tick. Steps mostly post their messages, so the running loop
    // handles them after this returns and before a later turn looks at the result.
    void take_turn() {
        // WM_TIMER is delivered only when no posted message is waiting, so the key posted in the
        // last turn has already left the queue with its modifiers down.
        release_modifiers();
        if (::GetTickCount64() > deadline_) {
            // The failure is reported once, but every later turn comes back here and closes one
            // more window until the loops unwind.
            if (!timed_out_)
                ADD_FAILURE() << s_.name << ": no end within a minute, at step " << next_;
            timed_out_ = true;
            close_everything();
            return;
        }
        // Looked for before the game window, since the box can be up while no game window is
        // visible. Dismissing it uses up the turn but no step; told_ is kept for the checks after
        // the end.
        if (HWND box = failure_box()) {
            told_ = true;
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            return;
        }
        HWND hwnd = game_hwnd();
        // Steps wait for the window the player sees.
        if (hwnd == nullptr || !::IsWindowVisible(hwnd))
            return;
        // The first turn that finds the window visible checks its size, before any step can change
        // it.
        if (!size_checked_) {
            size_checked_ = true;
            RECT client{};
            ::GetClientRect(hwnd, &client);
            EXPECT_EQ(client.right, s_.width) << s_.name << ": the start size";
            EXPECT_EQ(client.bottom, s_.height) << s_.name << ": the start size";
        }
        if (next_ >= s_.steps.size()) {
            // The table has no more to say: close whatever is open, unchecked.
            close_everything();
            return;
        }
        // The index moves on before the step is played, so a step that ends the program is not
        // handed to the closing checks again. The timeout message likewise names the step after
        // the last one taken.
        const cf::step& st = s_.steps[next_++];
        if (st.kind == cf::step_kind::expect)
            check(st);
        else
            play(st);
    }

    // Asks one window to close per call, pictures before the game window, and leaves the rest to
    // later turns.
    void close_everything() {
        const std::vector<HWND> pictures = help_windows();
        if (!pictures.empty()) {
            ::PostMessageW(pictures.back(), WM_CLOSE, 0, 0);
            return;
        }
        if (HWND hwnd = game_hwnd())
            ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    }

    // Changes this thread's key state table, which GetKeyState reads, and not the real keyboard.
    // The high bit, 0x80, means that a key is down; keys other than these three keep their state.
    void hold_modifiers(const cf::step& st) {
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_SHIFT] = st.shift ? 0x80 : 0;
        state[VK_CONTROL] = st.ctrl ? 0x80 : 0;
        state[VK_MENU] = st.alt ? 0x80 : 0;
        ::SetKeyboardState(state);
        modifiers_held_ = st.shift || st.ctrl || st.alt;
    }
    // The modifiers are up again once the key's messages have been handled.
    void release_modifiers() {
        // With nothing held the table is left alone, so this can be called on every turn.
        if (!modifiers_held_)
            return;
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_SHIFT] = state[VK_CONTROL] = state[VK_MENU] = 0;
        ::SetKeyboardState(state);
        modifiers_held_ = false;
    }

    // Returns 0 to 2, or -1 when no level is checked. It counts up from IDC_EASY, so the three
    // buttons' ids must stay consecutive.
    int checked_level() const {
        int checked = -1;
        int count = 0;
        for (int i = 0; i < 3; ++i)
            if (::SendMessageW(game()->GetDlgItem(IDC_EASY + i), BM_GETCHECK, 0, 0) ==
                BST_CHECKED) {
                checked = i;
                ++count;
            }
        EXPECT_LE(count, 1) << s_.name << ": more than one level button checked";
        return checked;
    }

    // Puts the keyboard focus where the key is typed, as the dialog's own navigation would.
    HWND focus(const cf::step& st) {
        // Returns the window that the key message goes to, or null once a failure has been
        // reported; play_key then posts nothing.
        HWND hwnd = game_hwnd();
        switch (st.place) {
        case cf::focus_place::levels: {
            const int level = checked_level();
            if (level < 0) {
                ADD_FAILURE() << s_.name << ": " << cf::describe(st) << " with no level checked";
                return nullptr;
            }
            // WM_NEXTDLGCTL with TRUE takes a window handle and moves the default button along
            // with the focus, which SetFocus alone would not do.
            HWND button = game()->GetDlgItem(IDC_EASY + level);
            ::SendMessageW(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
            return button;
        }
        case cf::focus_place::push_button:
        case cf::focus_place::help_button: {
            HWND button = game()->GetDlgItem(
                st.place == cf::focus_place::push_button ? IDC_RESET : IDC_HELP_BUTTON);
            ::SendMessageW(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
            return button;
        }
        // An earlier step may have left another push button as the default, and Enter would then
        // press that one.
        case cf::focus_place::board:
            // No control has the focus: the default button is Exit again.
            ::SendMessageW(hwnd, DM_SETDEFID, IDOK, 0);
            ::SetFocus(nullptr);
            return hwnd;
        case cf::focus_place::board_stop:
            // Rows that need it are left out (win32_rows); none should come here.
            ADD_FAILURE() << s_.name << ": " << cf::describe(st)
                          << ": the dialog has no board stop";
            return nullptr;
        case cf::focus_place::picture: {
            const std::vector<HWND> pictures = help_windows();
            if (pictures.empty()) {
                ADD_FAILURE() << s_.name << ": " << cf::describe(st) << " with no picture open";
                return nullptr;
            }
            // A focus already on the picture or on a control in it stays where it is; otherwise
            // the key goes to the picture window itself.
            HWND inside = ::GetFocus();
            return inside != nullptr &&
                           (inside == pictures.back() || ::IsChild(pictures.back(), inside))
                       ? inside
                       : pictures.back();
        }
        }
        return nullptr;
    }

    // Keys are posted rather than sent, so they pass through the running loop's own message
    // handling as typed ones do.
    void play_key(const cf::step& st) {
        HWND to = focus(st);
        if (to == nullptr)
            return;
        hold_modifiers(st);
        // With Alt held (and not Ctrl, which makes Alt+Ctrl an AltGr key) the system sends its own
        // kinds of key and character messages.
        const bool system = st.alt && !st.ctrl;
        const UINT down = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        // The low word is a repeat count of 1, and bit 29 says that Alt is down. The bit is set
        // for Alt+Ctrl too, although that pair uses the ordinary message kinds.
        const LPARAM flags = st.alt ? (1 | (1 << 29)) : 1;
        switch (st.key) {
        case cf::key_name::f1:
            ::PostMessageW(to, down, VK_F1, flags);
            break;
        case cf::key_name::enter:
            ::PostMessageW(to, down, VK_RETURN, flags);
            break;
        case cf::key_name::escape:
            ::PostMessageW(to, down, VK_ESCAPE, flags);
            break;
        case cf::key_name::left:
            ::PostMessageW(to, down, VK_LEFT, flags);
            break;
        case cf::key_name::right:
            ::PostMessageW(to, down, VK_RIGHT, flags);
            break;
        case cf::key_name::up:
            ::PostMessageW(to, down, VK_UP, flags);
            break;
        case cf::key_name::down:
            ::PostMessageW(to, down, VK_DOWN, flags);
            break;
        case cf::key_name::home:
            ::PostMessageW(to, down, VK_HOME, flags);
            break;
        case cf::key_name::end:
            ::PostMessageW(to, down, VK_END, flags);
            break;
        case cf::key_name::space:
            ::PostMessageW(to, down, VK_SPACE, flags);
            ::PostMessageW(to, system ? WM_SYSCHAR : WM_CHAR, ' ', flags);
            break;
        case cf::key_name::character: {
            // Going through unsigned char keeps a character above 127 from being sign-extended:
            // 0xE9 stays 233.
            WPARAM c = static_cast<unsigned char>(st.character);
            // Ctrl with a letter types its control character (Ctrl+H is 8, a backspace).
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            // Only letters are masked: 'h' (0x68) and 'H' (0x48) both give 8, while a digit such
            // as '1' (0x31) would turn into 0x11 and so is left as it is.
            if (st.ctrl && letter)
                c &= 0x1F;
            ::PostMessageW(to, system ? WM_SYSCHAR : WM_CHAR, c, flags);
            break;
        }
        }
    }

    // A press goes to whatever window the point shows: the board, or a control over it.
    void play_pointer(const cf::step& st) {
        HWND hwnd = game_hwnd();
        // Rounds down and not toward zero, so -0.5 becomes -1, outside the client area, where a
        // plain cast would give 0, inside it.
        const int x = static_cast<int>(std::floor(st.x));
        const int y = static_cast<int>(std::floor(st.y));
        if (!::IsWindowEnabled(hwnd))
            return; // under an open picture the game window takes no pointer input
        // Gives the game window itself where no visible child lies, and null outside the client
        // area, in which case the step does nothing.
        HWND under = ::ChildWindowFromPointEx(hwnd, POINT{x, y}, CWP_SKIPINVISIBLE);
        if (under == nullptr)
            return;
        // The child expects the point in its own client coordinates, not the game window's.
        POINT at{x, y};
        ::MapWindowPoints(hwnd, under, &at, 1);
        const LPARAM where = MAKELPARAM(at.x, at.y);
        if (st.kind == cf::step_kind::move) {
            ::PostMessageW(under, WM_MOUSEMOVE, 0, where);
            return;
        }
        ::PostMessageW(under, WM_LBUTTONDOWN, MK_LBUTTON, where);
        ::PostMessageW(under, WM_LBUTTONUP, 0, where);
    }

    void play(const cf::step& st) {
        HWND hwnd = game_hwnd();
        switch (st.kind) {
        case cf::step_kind::key:
            play_key(st);
            return;
        case cf::step_kind::press:
        case cf::step_kind::move:
            play_pointer(st);
            return;
        case cf::step_kind::resize: {
            const int w = static_cast<int>(st.x);
            const int h = static_cast<int>(st.y);
            kintrel::testing::set_client_size(hwnd, w, h);
            // The window may settle on a size other than the one asked for, so the result is read
            // back.
            RECT client{};
            ::GetClientRect(hwnd, &client);
            EXPECT_EQ(client.right, w) << s_.name << ": " << cf::describe(st);
            EXPECT_EQ(client.bottom, h) << s_.name << ": " << cf::describe(st);
            return;
        }
        // A level of 0 or more takes precedence over the command, and a command not named here
        // falls to the help button. The click is posted because a sent one that opened a modal
        // loop would hold this turn until that loop ended.
        case cf::step_kind::click: {
            // The dialog template's ids: the level buttons', then each command's control.
            using kintrel::session::command;
            static const int level_ids[] = {IDC_EASY, IDC_MEDIUM, IDC_HARD};
            const cf::click_target& t = st.target;
            const int id = t.level >= 0                     ? level_ids[t.level]
                           : t.command == command::reset    ? IDC_RESET
                           : t.command == command::new_game ? IDC_NEW
                           : t.command == command::exit     ? IDOK
                                                            : IDC_HELP_BUTTON;
            ::PostMessageW(game()->GetDlgItem(id), BM_CLICK, 0, 0);
            return;
        }
        case cf::step_kind::close_help: {
            const std::vector<HWND> pictures = help_windows();
            if (pictures.empty())
                ADD_FAILURE() << s_.name << ": " << cf::describe(st) << " with no picture open";
            else
                ::PostMessageW(pictures.back(), WM_CLOSE, 0, 0);
            return;
        }
        case cf::step_kind::close:
            ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
            return;
        case cf::step_kind::tick:
            // The clock moves before the message is posted, so the timer handler reads the new
            // time. A step of 3 seconds adds 3000 ms and still fires the timer once, not three
            // times.
            now_ms_ += static_cast<std::int64_t>(st.seconds) * 1000;
            // The clock's own timer fires once.
            ::PostMessageW(hwnd, WM_TIMER, kintrel::ui::game_timer_id, 0);
            return;
        // Not reached from take_turn, which passes expectations to check.
        case cf::step_kind::expect:
            return;
        }
    }

    // Also called after the program has ended, through check_after_the_end. The first two
    // expectations need no window and are judged in either state; the rest read the live dialog.
    void check(const cf::step& st) {
        const std::string where = s_.name + ": " + cf::describe(st);
        if (st.what == cf::expectation::ended) {
            EXPECT_EQ(ended_, st.values[0] == 1) << where;
            return;
        }
        if (st.what == cf::expectation::stored) {
            // A step without a value expects that no level is stored at all.
            const std::optional<std::int32_t> want =
                st.has_value ? std::optional<std::int32_t>(st.values[0]) : std::nullopt;
            EXPECT_EQ(stored_level(), want) << where;
            return;
        }
        // Without this return, the code below would look for a dialog that is gone.
        if (ended_) {
            ADD_FAILURE() << where << ": the game has ended";
            return;
        }
        cf::check_game_outcome(game()->session,
                               {checked_level(),
                                ::IsWindowVisible(game()->GetDlgItem(IDC_NOTICE)) != FALSE,
                                static_cast<int>(help_windows().size())},
                               st, where);
    }

    // Set only while run has the application going; a late timer call finds null and does nothing.
    static inline player* current_ = nullptr;
    const cf::scenario& s_;
    std::size_t next_ = 0;
    ULONGLONG deadline_ = 0;
    bool ended_ = false;
    bool told_ = false;
    bool size_checked_ = false;
    bool modifiers_held_ = false;
    bool timed_out_ = false;
};

class Conformance : public ::testing::TestWithParam<cf::scenario> {};

// Rows of the table this program does not play yet, each with what stands in the way.
TEST_P(Conformance, PlaysAsTheTableSays) {
    player(GetParam()).run();
}

INSTANTIATE_TEST_SUITE_P(Table, Conformance, ::testing::ValuesIn(win32_rows()),
                         [](const ::testing::TestParamInfo<cf::scenario>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "a-b" becomes "a_b". Two rows whose names differ only in that
                             // character would collide.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
