// The real game window from its template, created modeless and driven with messages.
#include "app/kintrel_app.hpp"
#include "framework/gdi_tracking.hpp"
#include "framework/win_app.hpp"
#include "game_window_support.hpp"
#include "input/key_table.hpp"
#include "model/levels.hpp"
#include "res/resource.h"
#include "test_framework_support.hpp"
#include "ui/kintrel_dlg.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <vector>

namespace {

using kintrel::testing::client_pixel;
using kintrel::testing::pump_messages;
using kintrel::ui::CkintrelDlg;
using kintrel::ui::WM_GAME_KEY;

// A random source that gives fresh seeds and can be made to fail.
struct test_random {
    // Rises by one with each successful draw, so a test can tell that a puzzle was drawn by
    // comparing this value, even if the new target happened to equal the old one.
    std::uint32_t next = 12345;
    // Has to be set before open() to reach the first draw, which is made while the window starts.
    bool failing = false;
};

// Counts the failure reports in place of the base class's way of telling the player, which does
// not run here.
class start_failure_dlg : public CkintrelDlg {
  public:
    using CkintrelDlg::CkintrelDlg;
    int reports = 0;

  protected:
    void report_start_failure() override { ++reports; }
};

// Tests call open() first and then drive the window with messages. Nothing runs the application's
// loop, so posted messages and pending paints are handled only where a helper or a test pumps
// them.
class WindowGame : public ::testing::Test {
  protected:
    void TearDown() override {
        // A test may have ended before open() made a dialog, or the window may be gone already, so
        // both are checked.
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        pump_messages();
        // The dialog object dies with the fixture's members right after this, and the application
        // must not keep a pointer to it.
        app.m_pMainWnd = nullptr;
    }

    void open(int level) {
        dialog = std::make_unique<start_failure_dlg>(
            nullptr,
            [this]() -> std::optional<std::uint32_t> {
                // An empty optional is how a source reports that it has no seed to give.
                if (random.failing)
                    return std::nullopt;
                return random.next++;
            },
            clock.source());
        // The level has to be in place before the window is created, because the first puzzle is
        // drawn for it during the start.
        dialog->set_stored_level(level);
        app.m_pMainWnd = dialog.get();
        ASSERT_TRUE(dialog->CreateModeless());
        // These tests drive the clock with their own WM_TIMER messages and their own clock; the
        // real one-second timer is tested on its own.
        ::KillTimer(hwnd(), kintrel::ui::game_timer_id);
        pump_messages();
    }

    void set_client_size(int width, int height) {
        kintrel::testing::set_client_size(hwnd(), width, height);
        pump_messages();
        // The size is read back because Windows can limit a window's size, and the pixel positions
        // in the tests hold only for the exact client area.
        RECT client{};
        ::GetClientRect(hwnd(), &client);
        ASSERT_EQ(client.right, width);
        ASSERT_EQ(client.bottom, height);
    }

    HWND hwnd() const { return dialog->m_hWnd; }
    RECT child_rect(int id) const {
        // GetWindowRect answers in screen coordinates. The mapping treats the rectangle as two
        // points, its corners, and moves them into the dialog's client area.
        RECT rect{};
        ::GetWindowRect(dialog->GetDlgItem(id), &rect);
        ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    bool checked(int id) const {
        return ::SendMessageW(dialog->GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // The session counts its paint passes: whether one happened since the probe was armed.
    void arm_paint_probe() { paints_at_probe = dialog->session.paints(); }
    // Says only that at least one pass ran since arm_paint_probe(), not how many.
    bool painted() const { return dialog->session.paints() != paints_at_probe; }
    void solve() {
        kintrel::testing::hint_to_solution(*dialog);
        ASSERT_TRUE(dialog->session.solved());
    }
    // The masks are reached through the window rather than written into the session, so the board
    // must be laid out first; the tests that use this call set_client_size before it.
    void set_masks(std::uint32_t cyan, std::uint32_t yellow) {
        ASSERT_TRUE(kintrel::testing::press_to_masks(*dialog, cyan, yellow));
    }
    // Moving the clock alone changes nothing in the game. The single tick that follows reads it
    // and catches up all the seconds at once.
    void run_clock(int seconds) {
        clock.advance(1000 * seconds);
        dialog->SendMessage(WM_TIMER, kintrel::ui::game_timer_id, 0);
    }

    kintrel::framework::CWinApp app{L"window tests"};
    test_random random;
    kintrel::testing::manual_clock clock;
    std::uint64_t paints_at_probe = 0;
    // Declared last and so destroyed first, while the random source and the clock that its
    // callbacks use still exist.
    std::unique_ptr<start_failure_dlg> dialog;
};

TEST_F(WindowGame, StartDrawsTheFirstPuzzleAndPlacesTheBoard) {
    open(0);
    const std::vector<std::int32_t> target = dialog->session.target_row();
    // Compares with a row of zeros of the same length, so an undrawn, all-zero target fails.
    EXPECT_NE(target, std::vector<std::int32_t>(target.size(), 0));
    EXPECT_FALSE(dialog->session.solved()) << "the first paint has run";
    EXPECT_EQ(dialog->session.geometry().origin_x, 50);
    EXPECT_EQ(dialog->session.geometry().origin_y, 30);
}

TEST_F(WindowGame, AFailingRandomSourceAtStartClosesTheWindowAfterTellingThePlayer) {
    random.failing = true;
    open(0);
    EXPECT_EQ(dialog->reports, 1);
    // A failed start asks the dialog to end with IDABORT and offers no level for storing, so the
    // level kept from an earlier run is not replaced.
    EXPECT_TRUE(dialog->end_requested());
    EXPECT_EQ(dialog->result(), IDABORT);
    EXPECT_EQ(dialog->level_to_store(), std::nullopt);
}

TEST_F(WindowGame, APressRepaintsWithTotalsAndSolvedUpToDateBeforeItReturns) {
    open(0);
    set_client_size(800, 900);
    solve();
    arm_paint_probe();
    // Starts from the solution and flips only cyan bit 0. One factor is then different, so the
    // product cannot match the target any more and the flag has to drop.
    set_masks(dialog->session.cyan_bits() ^ 1u, dialog->session.yellow_bits());
    EXPECT_TRUE(painted());
    EXPECT_FALSE(dialog->session.solved());
}

TEST_F(WindowGame, CommandsRunTheirOperationAndRepaint) {
    open(0);
    struct row {
        UINT id;
        int level_after;
        int degree_after;
        bool new_target;
    };
    // The rows build on each other, each starting at the level the one before it left. IDC_HARD
    // comes twice because choosing the level already in force must draw a new puzzle as well.
    const row rows[] = {
        {IDC_RESET, 0, 8, false}, {IDC_NEW, 0, 8, true},   {IDC_MEDIUM, 1, 10, true},
        {IDC_HARD, 2, 12, true},  {IDC_HARD, 2, 12, true}, {IDC_EASY, 0, 8, true},
    };
    set_client_size(800, 900);
    for (const row& r : rows) {
        // Bits 0 and 2 and a clock at 17 seconds give every command something to clear; from a
        // fresh board the zero checks would prove nothing.
        set_masks(5, 0);
        run_clock(17);
        ASSERT_EQ(dialog->session.elapsed_seconds(), 17);
        const std::vector<std::int32_t> target_before = dialog->session.target_row();
        const std::uint32_t seed_before = random.next;
        arm_paint_probe();
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(r.id, BN_CLICKED), 0);
        EXPECT_TRUE(painted()) << "command " << r.id;
        EXPECT_EQ(dialog->session.cyan_bits(), 0u);
        EXPECT_EQ(dialog->session.elapsed_seconds(), 0);
        EXPECT_EQ(dialog->session.level(), r.level_after);
        EXPECT_EQ(dialog->session.degree(), r.degree_after);
        EXPECT_EQ(random.next != seed_before, r.new_target) << "command " << r.id;
        // Only the reset has its target compared. A new draw may by chance give the same product,
        // so for the other commands the used-up seed is the evidence.
        if (!r.new_target) {
            EXPECT_EQ(dialog->session.target_row(), target_before);
        }
        // The push buttons stay under the board, so the next blobs are where the layout said.
        set_client_size(800, 900);
    }
}

TEST_F(WindowGame, TheClockCountsOnTimerOneWhileUnsolvedOnlyAndRepaintsNothing) {
    open(0);
    arm_paint_probe();
    const auto tick = [&](UINT_PTR id) { dialog->SendMessage(WM_TIMER, id, 0); };
    clock.advance(1000);
    tick(kintrel::ui::game_timer_id);
    clock.advance(1000);
    tick(2); // another timer's tick reads no clock
    // Two seconds have passed on the clock, but only the first was followed by a tick of the
    // game's timer.
    EXPECT_EQ(dialog->session.elapsed_seconds(), 1);
    tick(kintrel::ui::game_timer_id);
    EXPECT_EQ(dialog->session.elapsed_seconds(), 2);
    tick(kintrel::ui::game_timer_id);
    EXPECT_EQ(dialog->session.elapsed_seconds(), 2) << "a second tick in the same second";
    // A tick that comes late catches up every whole second that is due.
    clock.advance(3500);
    tick(kintrel::ui::game_timer_id);
    // The clock now stands at 5500 ms with 2 seconds counted. Three more whole seconds are due,
    // and the last 500 ms do not count yet.
    EXPECT_EQ(dialog->session.elapsed_seconds(), 5);
    EXPECT_FALSE(painted());
    solve();
    const int at_solve = dialog->session.elapsed_seconds();
    // Armed again because solving the puzzle repaints, which would otherwise be taken for a
    // repaint by the tick.
    arm_paint_probe();
    clock.advance(2000);
    tick(kintrel::ui::game_timer_id);
    EXPECT_EQ(dialog->session.elapsed_seconds(), at_solve);
    EXPECT_FALSE(painted());
}

TEST_F(WindowGame, ButtonRowSitsUnderTheBoardForAnEightHundredByNineHundredClient) {
    open(0);
    set_client_size(800, 900);
    RECT template_button{0, 0, 50, 14};
    ::MapDialogRect(hwnd(), &template_button);
    // The template gives the button in dialog units, and MapDialogRect turns them into pixels by
    // the dialog's font. Size and spacing are therefore worked out from w and h here, not written
    // as fixed numbers.
    const int w = template_button.right;
    const int h = template_button.bottom;
    EXPECT_EQ(dialog->session.geometry().cell_size, 38);
    struct row {
        int id;
        int x;
    };
    // Each x uses whole-number halves of the button width. With w = 75 a half is 37, so the
    // buttons start at 100, 237 and 374.
    for (const row r :
         {row{IDC_RESET, 100}, row{IDC_NEW, w / 2 + 200}, row{IDOK, w / 2 + (w / 2 + 200) + 100}}) {
        const RECT rect = child_rect(r.id);
        EXPECT_EQ(rect.left, r.x) << "button " << r.id;
        EXPECT_EQ(rect.top, 838);
        EXPECT_EQ(rect.right - rect.left, w);
        EXPECT_EQ(rect.bottom - rect.top, h);
    }
    // A level change leaves the row where the last layout put it.
    dialog->SendMessage(WM_COMMAND, IDC_HARD, 0);
    // The new level has another degree and so another board, but no size change came, and only a
    // size change lays out the row.
    EXPECT_EQ(child_rect(IDC_RESET).top, 838);
    // The "?" button never moves.
    const RECT help = child_rect(IDC_HELP_BUTTON);
    // These are plain pixels, a 50 by 50 square at (80, 10), and do not depend on the font or the
    // client size.
    EXPECT_EQ(help.left, 80);
    EXPECT_EQ(help.top, 10);
    EXPECT_EQ(help.right, 130);
    EXPECT_EQ(help.bottom, 60);
}

TEST_F(WindowGame, TheNoticeIsHiddenByTheFirstSizeChangeOnly) {
    open(0);
    HWND notice = dialog->GetDlgItem(IDC_NOTICE);
    EXPECT_TRUE(::IsWindowVisible(notice));
    ::SetWindowPos(hwnd(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pump_messages();
    EXPECT_TRUE(::IsWindowVisible(notice)) << "moving is not a size change";
    set_client_size(700, 800);
    EXPECT_FALSE(::IsWindowVisible(notice));
    // The handle still leads to the dialog's own member object, so the notice is only hidden, not
    // destroyed or detached.
    EXPECT_EQ(kintrel::framework::CWnd::FromHandlePermanent(notice), &dialog->level_backgnds[3]);
}

TEST_F(WindowGame, MinimiseAndRestoreBringTheBoardAndTheButtonRowBack) {
    open(0);
    ::ShowWindow(hwnd(), SW_SHOW);
    set_client_size(800, 900);
    const RECT reset_before = child_rect(IDC_RESET);
    ::ShowWindow(hwnd(), SW_MINIMIZE);
    pump_messages();
    ASSERT_TRUE(::IsIconic(hwnd()));
    // Zero or less is a valid outcome of the layout, so code that uses the cell size has to cope
    // with it until the window is restored.
    EXPECT_LE(dialog->session.geometry().cell_size, 0)
        << "a minimised window has no room for a board";
    ::ShowWindow(hwnd(), SW_RESTORE);
    pump_messages();
    ASSERT_FALSE(::IsIconic(hwnd()));
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 900);
    // The same client size must give the same layout again, with nothing carried over from the
    // minimised state.
    EXPECT_EQ(dialog->session.geometry().cell_size, 38);
    const RECT reset_after = child_rect(IDC_RESET);
    EXPECT_EQ(reset_after.left, reset_before.left);
    EXPECT_EQ(reset_after.top, reset_before.top);
    const kintrel::view::board_geometry g = dialog->geometry();
    // The sample lies 4 pixels left of and 4 below the top corner, inside the board. A COLORREF is
    // stored as blue, green, red, so this is red 0x40, green 0x6F, blue 0x40.
    EXPECT_EQ(client_pixel(hwnd(), g.top_corner().x - 4, g.top_corner().y + 4), 0x406F40u)
        << "the board is painted again";
}

TEST_F(WindowGame, TheKeyFilterComparesTheWholeCharacterCode) {
    open(0);
    struct row {
        WPARAM character;
        bool consumed;
    };
    // 0x100000068 equals 'h' in its low 32 bits and 0x10068 in its low 16, so a filter that cut
    // the code short would take them as commands. The wide values need a 64-bit WPARAM.
    for (const row r : {row{'h', true}, row{'N', true}, row{0x100000068ull, false},
                        row{0xFFFFFFFF0000006Eull, false}, row{0x10068, false}, row{8, false}}) {
        MSG msg{hwnd(), WM_CHAR, r.character, 0, 0, {0, 0}};
        EXPECT_EQ(dialog->game_key_message(msg), r.consumed) << std::hex << r.character;
    }
    // Without a game window the application's filter passes every message on.
    kintrel::app::CkintrelApp idle;
    MSG letter{nullptr, WM_CHAR, 'h', 0, 0, {0, 0}};
    EXPECT_EQ(idle.PreTranslateMessage(&letter), FALSE);
}

TEST_F(WindowGame, TheKeyFilterTakesF1AndLettersButLeavesEnterAndEscapeToTheDialog) {
    open(0);
    struct row {
        UINT message;
        WPARAM key;
        bool consumed;
    };
    // Alt+F1 arrives as a system key: the window manager's, no command.
    for (const row r :
         {row{WM_KEYDOWN, VK_F1, true}, row{WM_KEYUP, VK_F1, false},
          row{WM_SYSKEYDOWN, VK_F1, false}, row{WM_KEYDOWN, VK_RETURN, false},
          row{WM_KEYDOWN, VK_ESCAPE, false}, row{WM_CHAR, '\r', false}, row{WM_CHAR, 27, false},
          row{WM_SYSCHAR, 'n', false}, row{WM_KEYDOWN, 'N', false}}) {
        // The picture counts as open already, so F1 is taken but opens no second one.
        const kintrel::session::help_visit open_picture(dialog->session);
        // Addressed to a radio button, not to the dialog, because in play the key message goes to
        // whichever control has the focus.
        MSG msg{dialog->GetDlgItem(IDC_EASY), r.message, r.key, 0, 0, {0, 0}};
        EXPECT_EQ(dialog->game_key_message(msg), r.consumed)
            << r.message << " " << std::hex << r.key;
    }
    // The filter only answers whether it took the message. Enter and Escape were offered to it and
    // must not have ended the game there.
    EXPECT_TRUE(::IsWindow(hwnd()));
    EXPECT_FALSE(dialog->end_requested());
}

TEST_F(WindowGame, GameKeyMessagesGiveTheirResultsAndRepaints) {
    open(0);
    struct row {
        WPARAM wparam;
        LPARAM lparam;
        LRESULT result;
        bool repaint;
    };
    // A valid code with the wrong wparam, then two codes with no command behind them. Each returns
    // 0 and changes nothing, yet still repaints.
    const row unknown[] = {
        {0, kintrel::input::GAME_KEY_NEW, 0, true}, {2, 4, 0, true}, {2, 0, 0, true}};
    set_client_size(800, 900);
    // One set bit and the remembered target make a wrongly accepted reset or new game visible.
    set_masks(1, 0);
    for (const row& r : unknown) {
        const auto before = dialog->session.target_row();
        arm_paint_probe();
        EXPECT_EQ(dialog->SendMessage(WM_GAME_KEY, r.wparam, r.lparam), r.result);
        EXPECT_EQ(painted(), r.repaint);
        EXPECT_EQ(dialog->session.target_row(), before);
        EXPECT_EQ(dialog->session.cyan_bits(), 1u);
    }

    // Hints: one bit per message, a repaint only when one changed, and 1 every time.
    set_masks(0, 0);
    int hints = 0;
    // At degree 8 each mask has 9 bits, so at most 18 hints can be needed from empty masks. The
    // limit of 64 ends the loop if hints never lead to a solution.
    while (!dialog->session.solved() && hints < 64) {
        arm_paint_probe();
        EXPECT_EQ(dialog->SendMessage(WM_GAME_KEY, 2, kintrel::input::GAME_KEY_HINT), 1);
        EXPECT_TRUE(painted());
        ++hints;
        // After five hints exactly five bits are set over both masks. A hint that cleared a bit,
        // or set two, would break the equality.
        EXPECT_EQ(std::popcount(dialog->session.cyan_bits()) +
                      std::popcount(dialog->session.yellow_bits()),
                  hints)
            << "from empty masks each hint sets one more bit";
    }
    EXPECT_TRUE(dialog->session.solved());
    // On a solved board a hint has no bit left to change. It still returns 1, because the result
    // says that the code was known, not that something changed.
    arm_paint_probe();
    EXPECT_EQ(dialog->SendMessage(WM_GAME_KEY, 2, kintrel::input::GAME_KEY_HINT), 1);
    EXPECT_FALSE(painted()) << "a hint that changed nothing repaints nothing";

    run_clock(9);
    EXPECT_EQ(dialog->SendMessage(WM_GAME_KEY, 2, kintrel::input::GAME_KEY_RESET), 1);
    // The OR of the two masks is zero only if both are empty.
    EXPECT_EQ(dialog->session.cyan_bits() | dialog->session.yellow_bits(), 0u);
    EXPECT_EQ(dialog->session.elapsed_seconds(), 0);

    const std::uint32_t seed = random.next;
    EXPECT_EQ(dialog->SendMessage(WM_GAME_KEY, 2, kintrel::input::GAME_KEY_NEW), 1);
    EXPECT_NE(random.next, seed);
    EXPECT_EQ(dialog->session.level(), 0);
}

TEST_F(WindowGame, APressOnABlobFlipsExactlyThatBitAndTheReleaseFreesTheMouse) {
    open(0);
    set_client_size(800, 900);
    const kintrel::view::board_geometry g = dialog->geometry();
    struct row {
        kintrel::view::blob_row row;
        int t;
        bool yellow;
    };
    for (const row r : {row{kintrel::view::blob_row::upper_left_yellow, 5, true},
                        row{kintrel::view::blob_row::lower_right_yellow, 0, true},
                        row{kintrel::view::blob_row::upper_right_cyan, 8, false},
                        row{kintrel::view::blob_row::lower_left_cyan, 3, false}}) {
        const auto blob = g.blob(r.row, r.t);
        const std::uint32_t cyan = dialog->session.cyan_bits();
        const std::uint32_t yellow = dialog->session.yellow_bits();
        dialog->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(blob.x + 4, blob.y + 4));
        // The press captures the mouse, so the release arrives here even if the pointer has left
        // the window. A capture that was not given up would keep other windows from getting the
        // mouse.
        EXPECT_EQ(::GetCapture(), hwnd());
        dialog->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(blob.x + 4, blob.y + 4));
        EXPECT_EQ(::GetCapture(), nullptr);
        // Blobs are numbered from the highest power down, so t = 0 is bit 8, t = 5 is bit 3 and t
        // = 8 is bit 0.
        const std::uint32_t bit = 1u << (8 - r.t);
        // Only the mask of the pressed colour may differ, and by this one bit; the XOR holds
        // whether the bit was set or clear before.
        EXPECT_EQ(dialog->session.yellow_bits(), r.yellow ? yellow ^ bit : yellow);
        EXPECT_EQ(dialog->session.cyan_bits(), r.yellow ? cyan : cyan ^ bit);
    }
    // A press away from every blob changes nothing but still repaints.
    const std::uint32_t cyan = dialog->session.cyan_bits();
    arm_paint_probe();
    dialog->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
    // At this client size the point lies on no blob, so it stands for a press on the empty board.
    dialog->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
    EXPECT_TRUE(painted());
    EXPECT_EQ(dialog->session.cyan_bits(), cyan);
}

TEST_F(WindowGame, HoverDrawsArrowsWhileUnsolvedAndNothingOnceSolved) {
    open(0);
    set_client_size(800, 900);
    constexpr COLORREF arrow = RGB(128, 255, 128);
    const kintrel::view::board_geometry g = dialog->geometry();
    // Arrows appear under the columns of the other factor's set bits.
    set_masks(1, 0); // bit 0: the arrow column of yellow bit b is power b
    const auto blob = g.blob(kintrel::view::blob_row::upper_left_yellow, 5); // bit 3
    // Columns run from power 16 on the left to power 0 on the right. Yellow bit 3 times cyan bit 0
    // is power 3, which is column 16 - 3 = 13.
    const int column_x = g.column_x(2 * 8 - 3);
    const int arrow_y = g.arrow_top() + 15;
    // Shows that the arrow colour is not there beforehand, so finding it after the move means that
    // the hover drew it.
    EXPECT_NE(client_pixel(hwnd(), column_x, arrow_y), arrow);
    dialog->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(blob.x + 1, blob.y + 1));
    EXPECT_EQ(client_pixel(hwnd(), column_x, arrow_y), arrow);

    solve();
    // Read only after solving, since that repaints the board and may change this pixel.
    const COLORREF before = client_pixel(hwnd(), column_x, arrow_y);
    dialog->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(blob.x + 1, blob.y + 1));
    EXPECT_EQ(client_pixel(hwnd(), column_x, arrow_y), before);
}

TEST_F(WindowGame, LevelControlsShowLightYellowTextOnBlackWithOneBrushEach) {
    open(0);
    set_client_size(800, 900);
    for (int id : {IDC_EASY, IDC_MEDIUM, IDC_HARD}) {
        HWND control = dialog->GetDlgItem(id);
        ::RedrawWindow(control, nullptr, nullptr, kintrel::framework::full_redraw_flags);
        RECT rect{};
        ::GetClientRect(control, &rect);
        int text_pixels = 0;
        int black_pixels = 0;
        HDC dc = ::GetDC(control);
        // Looks at the right half of the control only and counts exact colours, so blended pixels
        // at the edges of letters count as neither text nor background.
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = rect.right / 2; x < rect.right; ++x) {
                const COLORREF p = ::GetPixel(dc, x, y);
                text_pixels += p == RGB(255, 255, 100);
                black_pixels += p == RGB(0, 0, 0);
            }
        ::ReleaseDC(control, dc);
        EXPECT_GT(text_pixels, 0) << "control " << id;
        EXPECT_GT(black_pixels, text_pixels) << "control " << id;
    }
    HWND easy = dialog->GetDlgItem(IDC_EASY);
    // Painting asks for the background brush each time. If each request made a new brush and left
    // it behind, the 1000 repaints would raise this count.
    const int start = kintrel::framework::gdi_live_count();
    for (int i = 0; i < 1000; ++i)
        ::RedrawWindow(easy, nullptr, nullptr, kintrel::framework::full_redraw_flags);
    EXPECT_EQ(kintrel::framework::gdi_live_count(), start);
    EXPECT_TRUE(dialog->level_backgnds[0].backgnd_brush);
}

TEST_F(WindowGame, TheHelpButtonShowsTheGreenFace) {
    open(0);
    HWND help = dialog->GetDlgItem(IDC_HELP_BUTTON);
    ASSERT_NE(help, nullptr);
    // Compares the whole style, so an additional bit such as WS_TABSTOP or WS_DISABLED fails just
    // as a missing one does.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(help, GWL_STYLE)),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | BS_OWNERDRAW));
    ::RedrawWindow(help, nullptr, nullptr, kintrel::framework::full_redraw_flags);
    // Client coordinates of the button itself: the middle of its 50 pixel width, 8 pixels below
    // the top edge.
    const COLORREF centre_ring = client_pixel(help, 25, 8);
    // Asks only that green outweighs red and blue, so the exact shade of the face may change.
    EXPECT_GT(GetGValue(centre_ring), GetRValue(centre_ring));
    EXPECT_GT(GetGValue(centre_ring), GetBValue(centre_ring));
}

} // namespace
