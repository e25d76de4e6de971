// A fixed-seed storm of mouse, key, command, timer, size and help messages on the real game window.
#include "app/kintrel_app.hpp"
#include "framework/gdi_tracking.hpp"
#include "model/levels.hpp"
#include "model/prime_table.hpp"
#include "res/resource.h"
#include "ui/kintrel_dlg.hpp"

#include "test_framework_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kintrel::ui::CkintrelDlg;
using kintrel::ui::WM_GAME_KEY;

// Fixed, so that an event number in a failure message leads back to the same event. The events
// draw from this seed and the puzzle seeds from storm_seed + 1, in two separate generators.
constexpr unsigned storm_seed = 20260415;
// About 10 s under Wine on a shared two-core machine; the repaints after commands dominate.
constexpr int storm_events = 10000;

// Messages posted by the storm go through the hook and the dialog manager, as in the game's
// own loop, so that typed characters reach the application's key filter.
void pump(kintrel::framework::CWinApp& app, HWND dialog) {
    MSG msg;
    // No window filter: messages for the dialog, its child controls and the thread itself are all
    // taken. The loop ends as soon as the queue is empty, so it never waits.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The application's filter comes before the dialog manager. The other way round, a letter
        // could be used up by the control that has the focus and never be seen as a command.
        if (app.PreTranslateMessage(&msg))
            continue;
        if (::IsDialogMessageW(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool in_pool(std::int32_t prime, std::int32_t level) {
    // The pool of a level is a prefix of the table. The + 1 makes the end exclusive while keeping
    // the prime at largest_prime_index itself in the search.
    const auto end =
        kintrel::model::prime_table.begin() + kintrel::model::largest_prime_index(level) + 1;
    return std::find(kintrel::model::prime_table.begin(), end, static_cast<std::uint32_t>(prime)) !=
           end;
}

// The first 2 * degree + 1 coefficients of a row.
std::vector<std::int32_t> powers(const kintrel::model::coeff_row& row, int degree) {
    // Two factors of degree d multiply to a product of degree 2d, which has 2d + 1 coefficients:
    // 17 for degree 8. The rest of the fixed-size row is left out so that it compares equal to the
    // session's rows.
    return {row.begin(), row.begin() + 2 * degree + 1};
}

// What must hold between any two messages, whatever came before. Empty when all holds. Every
// draw of the storm succeeds, so the target is the product of the pair drawn from the last seed
// at the level in force.
std::string broken_invariant(const CkintrelDlg& dialog, std::uint32_t last_seed) {
    const kintrel::session::game_session& g = dialog.session;
    const std::int32_t current_level = g.level();
    const int degree = g.degree();
    // Each check appends to the same text, so one failure lists every rule that is broken at that
    // moment.
    std::ostringstream why;
    if (current_level < 0 || current_level > 2)
        why << "level " << current_level << "; ";
    if (degree != kintrel::model::degree_for_level(current_level))
        why << "degree " << degree << " at level " << current_level << "; ";
    // A mask of degree d uses the bits 0 to d. For degree 8 the shift gives 512, minus 1 is 0x1FF,
    // and the complement has every bit from 9 upwards set.
    const std::uint64_t above = ~((std::uint64_t{1} << (degree + 1)) - 1);
    if ((g.cyan_bits() & above) != 0 || (g.yellow_bits() & above) != 0)
        why << "bits above the degree: cyan " << g.cyan_bits() << " yellow " << g.yellow_bits()
            << "; ";
    // Repeats the dialog's latest draw: the source hands back the recorded seed, so the same level
    // must give the same pair. This is why the fixture has to record each seed that it gives out.
    const auto drawn = kintrel::model::draw_prime_pair(
        current_level, [last_seed] { return std::optional<std::uint32_t>(last_seed); });
    // The pair is tested for presence before it is read, and the product is compared only when
    // both primes belong to the pool.
    if (!drawn || !in_pool(static_cast<std::int32_t>(drawn->first), current_level) ||
        !in_pool(static_cast<std::int32_t>(drawn->second), current_level))
        why << "the last seed draws no pair of the pool; ";
    else if (g.target_row() !=
             powers(kintrel::model::product_coeffs(drawn->first, drawn->second, degree), degree))
        why << "target is not the product of the last draw; ";
    if (g.elapsed_seconds() < 0)
        why << "clock " << g.elapsed_seconds() << "; ";
    return why.str();
}

// The storm's state where the help dialog's timer callback can reach it.
struct storm_state {
    // A timer callback gets no user pointer, so this object carries the context. Both pointers are
    // borrowed and stay null until open_help sets them, which it must do before it starts the
    // timer.
    CkintrelDlg* dialog = nullptr;
    std::mt19937* random = nullptr;
    int help_opened = 0;
    int help_closed = 0;
    int events_inside_help = 0;
} state;

HWND find_help_window() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
            // Owner and visibility together identify the help picture. A window that is created
            // but not yet shown does not count, so close_help tries again on a later tick.
            if (::GetWindow(hwnd, GW_OWNER) == state.dialog->m_hWnd && ::IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(out) = hwnd;
                // Ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs inside the help dialog's own loop: works the game window behind it, then closes the help
// with one of the ways a player has.
void CALLBACK close_help(HWND, UINT, UINT_PTR id, DWORD) {
    HWND help = find_help_window();
    if (help == nullptr)
        return; // not shown yet; the next tick looks again
    ::KillTimer(nullptr, id);
    // The timer is dead by now, so the rest runs once for each opening. It takes seven numbers
    // from the storm's own generator, two in each of three passes and one for the way of closing.
    std::mt19937& random = *state.random;
    HWND game = state.dialog->m_hWnd;
    // Messages sent to the game run at once, although the help picture's loop is active. The
    // characters are posted, so they wait until this callback has returned to that loop.
    for (int i = 0; i < 3; ++i) {
        ::SendMessageW(game, WM_GAME_KEY, 2, static_cast<LPARAM>(random() % 5));
        ::SendMessageW(game, WM_TIMER, kintrel::ui::game_timer_id, 0);
        ::PostMessageW(help, WM_CHAR, "hrnxq?"[random() % 6], 1);
        state.events_inside_help += 3;
    }
    // The closing message is posted too, behind the characters, so those are handled while the
    // picture is still open.
    switch (random() % 3) {
    case 0:
        ::PostMessageW(help, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case 1:
        ::PostMessageW(help, WM_COMMAND, IDOK, 0);
        break;
    default:
        ::PostMessageW(help, WM_COMMAND, IDCANCEL, 0);
        break;
    }
    // Counts the closing request, not the window's end. The test compares the total with
    // help_opened after the storm.
    ++state.help_closed;
}

// Holds the real window and the application object without running the application's loop; the
// test pumps messages itself after each event.
class Storm : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the dialog exists, so that TearDown can tell whether everything the window
        // made has gone again.
        gdi_before_window = kintrel::framework::gdi_live_count();
        // This source never fails. It captures the fixture, and last_seed always holds the seed
        // behind the puzzle now on the board.
        dialog = std::make_unique<CkintrelDlg>(nullptr, [this]() -> std::optional<std::uint32_t> {
            ++draws;
            last_seed = static_cast<std::uint32_t>(seeds());
            return last_seed;
        });
        // The application's key filter finds the game through this pointer. Without it, every
        // typed character would pass the filter unexamined.
        app.m_pMainWnd = dialog.get();
        ASSERT_TRUE(dialog->CreateModeless());
        pump(app, dialog->m_hWnd);
    }
    void TearDown() override {
        if (dialog->m_hWnd)
            dialog->DestroyWindow();
        pump(app, nullptr);
        // Cleared before the dialog is deleted, so the application is not left with a dangling
        // pointer. The reset must in turn come before the count, because the dialog's members own
        // GDI objects.
        app.m_pMainWnd = nullptr;
        dialog.reset();
        EXPECT_EQ(kintrel::framework::gdi_live_count(), gdi_before_window)
            << "the window's lasting brushes and bitmaps go with it";
    }

    HWND hwnd() const { return dialog->m_hWnd; }

    // One draw in eight gives any short, one gives -199 to 0, and the other six give 0 to span -
    // 1, which is 0 to 1399 for the mouse events.
    short coordinate(std::mt19937& random, int span) {
        switch (random() % 8) {
        case 0: // anywhere a short reaches, negative included
            return static_cast<short>(random());
        case 1:
            return static_cast<short>(-static_cast<int>(random() % 200));
        default:
            return static_cast<short>(random() % static_cast<unsigned>(span));
        }
    }

    // Width and height are chosen independently. A quarter of the time each is under 40 pixels,
    // too small for a board; otherwise it goes up to 3840 by 2160.
    void resize(std::mt19937& random) {
        const int width =
            random() % 4 == 0 ? static_cast<int>(random() % 40) : static_cast<int>(random() % 3841);
        const int height =
            random() % 4 == 0 ? static_cast<int>(random() % 40) : static_cast<int>(random() % 2161);
        ::SetWindowPos(hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }

    // A click goes through the button and changes the radio's check mark; the bare WM_COMMAND
    // leaves the mark alone. The game has to follow the command in both cases.
    void command(std::mt19937& random) {
        static constexpr int ids[] = {IDC_NEW, IDC_RESET, IDC_EASY, IDC_MEDIUM, IDC_HARD};
        const int id = ids[random() % 5];
        if (random() % 2 == 0)
            ::SendMessageW(dialog->GetDlgItem(id), BM_CLICK, 0, 0); // checks the radio too
        else
            ::SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog->GetDlgItem(id)));
    }

    void open_help(std::mt19937& random) {
        // The pointers and the timer must be ready before the command is sent: that call returns
        // only after the help picture has closed, and only the timer closes it.
        state.dialog = dialog.get();
        state.random = &random;
        ++state.help_opened;
        ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, close_help);
        ::SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(IDC_HELP_BUTTON, BN_CLICKED), 0);
    }

    void game_key(std::mt19937& random) {
        // Three of the eight entries carry the valid value 2; the others must do no harm. Among
        // the codes, 257 has the low byte 1, which catches a handler that looks at one byte only.
        static constexpr WPARAM wparams[] = {2, 2, 2, 0, 1, 3, 0xFFFF, static_cast<WPARAM>(-1)};
        static constexpr LPARAM lparams[] = {0, 1, 2, 3, 4, -1, 0x7FFFFFFF, 256 + 1};
        ::SendMessageW(hwnd(), WM_GAME_KEY, wparams[random() % 8], lparams[random() % 8]);
    }

    void character(std::mt19937& random) {
        // Everything but the letters that are commands, posted to whichever window the focus or
        // chance picks; control characters and Unicode beyond Latin included.
        static constexpr wchar_t commands[] = L"HhRrNn";
        wchar_t c = 0;
        do
            c = static_cast<wchar_t>(random() % 4 == 0 ? random() % 0x3000 : random() % 128);
        while (std::wstring_view(commands).find(c) != std::wstring_view::npos || c == 0);
        // No window of this thread may have the focus, and then the character goes to the game
        // window.
        HWND target = random() % 2 == 0 ? ::GetFocus() : hwnd();
        ::PostMessageW(target != nullptr ? target : hwnd(), WM_CHAR, c, 1);
    }

    // One event; returns a short name for the failure message.
    const char* one_event(std::mt19937& random) {
        // The thresholds are running totals out of 1000: 300 moves, 120 presses, 120 releases, 100
        // game keys, 120 characters, 100 ticks, 110 commands, 26 resizes and 4 helps. In 10000
        // events that makes about 40 helps.
        const unsigned kind = random() % 1000;
        // MAKELPARAM keeps the low 16 bits of each coordinate, so -5 travels as 0xFFFB and reads
        // as -5 again when taken as a signed short.
        const LPARAM point = MAKELPARAM(coordinate(random, 1400), coordinate(random, 1400));
        if (kind < 300) {
            ::SendMessageW(hwnd(), WM_MOUSEMOVE, random() % 2 ? MK_LBUTTON : 0, point);
            return "move";
        }
        if (kind < 420) {
            ::SendMessageW(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point);
            return "press";
        }
        if (kind < 540) {
            ::SendMessageW(hwnd(), WM_LBUTTONUP, 0, point);
            return "release";
        }
        if (kind < 640) {
            game_key(random);
            return "game key";
        }
        if (kind < 760) {
            character(random);
            return "character";
        }
        // One tick in eight carries the id 7, which is not the game's timer.
        if (kind < 860) {
            ::SendMessageW(hwnd(), WM_TIMER,
                           random() % 8 == 0 ? UINT_PTR{7} : kintrel::ui::game_timer_id, 0);
            return "timer";
        }
        if (kind < 970) {
            command(random);
            return "command";
        }
        if (kind < 996) {
            resize(random);
            return "resize";
        }
        open_help(random);
        return "help";
    }

    kintrel::app::CkintrelApp app;
    std::mt19937 seeds{storm_seed + 1};
    std::unique_ptr<CkintrelDlg> dialog;
    int gdi_before_window = 0;
    int draws = 0;
    std::uint32_t last_seed = 0;
};

TEST_F(Storm, TenThousandRandomEventsLeaveAWorkingWindowAndNoLeak) {
    // Checked once before the storm, so that a bad start is not blamed on the first event.
    ASSERT_EQ(broken_invariant(*dialog, last_seed), "");
    const int gdi_at_start = kintrel::framework::gdi_live_count();
    const DWORD system_gdi_at_start = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);

    std::mt19937 random(storm_seed);
    int bit_changes = 0;
    for (int i = 0; i < storm_events; ++i) {
        // Packs both masks into one number, cyan in the upper 32 bits, so one comparison notices a
        // change in either.
        const std::uint64_t masks_before =
            (std::uint64_t{dialog->session.cyan_bits()} << 32) | dialog->session.yellow_bits();
        const char* kind = one_event(random);
        // Posted messages must be worked off first, or the checks below would miss their effect
        // and blame a later event.
        pump(app, hwnd());
        ASSERT_TRUE(::IsWindow(hwnd())) << "event " << i << " (" << kind << ")";
        ASSERT_FALSE(dialog->end_requested()) << "event " << i << " (" << kind << ")";
        ASSERT_EQ(broken_invariant(*dialog, last_seed), "")
            << "after event " << i << " (" << kind << ")";
        // Adds at most 1 for each event, however many bits it changed; a reset that clears six
        // bits counts once.
        bit_changes += masks_before != ((std::uint64_t{dialog->session.cyan_bits()} << 32) |
                                        dialog->session.yellow_bits());
    }
    // A storm that never reached a blob or a command would prove little.
    EXPECT_GT(bit_changes, 50);
    EXPECT_GT(draws, 100);
    ::ReleaseCapture();

    DWORD_PTR answer = 1;
    EXPECT_NE(::SendMessageTimeoutW(hwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0);
    EXPECT_EQ(state.help_opened, state.help_closed);
    EXPECT_GT(state.help_opened, 0);

    // A full repaint at a size that fits the board brings totals and the solved flag up to date.
    kintrel::testing::set_client_size(hwnd(), 800, 900);
    // Paints still due from the new size are done here, so the count read next can rise only
    // through redraw_now.
    pump(app, hwnd());
    const std::uint64_t paints = dialog->session.paints();
    dialog->redraw_now();
    ASSERT_GT(dialog->session.paints(), paints) << "the repaint ran";
    const kintrel::session::game_session& g = dialog->session;
    // The total is worked out again from the two masks, independently of what the session has
    // stored.
    EXPECT_EQ(g.total_row(),
              powers(kintrel::model::product_coeffs(g.cyan_bits(), g.yellow_bits(), g.degree()),
                     g.degree()));
    EXPECT_EQ(g.solved(), g.total_row() == g.target_row());
    EXPECT_EQ(g.geometry().cell_size, kintrel::view::cell_size_rule(800, 900, g.degree(), 50, 30));
    HDC dc = ::GetDC(hwnd());
    EXPECT_EQ(::GetPixel(dc, 790, 5), RGB(0, 0, 0)) << "the board's black covers the client";
    ::ReleaseDC(hwnd(), dc);

    // The window still lives at both readings, so its lasting brushes and bitmaps are in both
    // counts. Only objects left behind by the events would make a difference.
    const int gdi_at_end = kintrel::framework::gdi_live_count();
    const DWORD system_gdi_at_end = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    EXPECT_EQ(gdi_at_end, gdi_at_start);
    RecordProperty("events", storm_events);
    RecordProperty("help_opened", state.help_opened);
    RecordProperty("gdi_live", gdi_at_end);
    std::printf("storm: %d events (%d inside the help dialog), help opened %d times, %d mask "
                "changes, %d draws; framework GDI objects %d -> %d; GetGuiResources %lu -> %lu\n",
                storm_events, state.events_inside_help, state.help_opened, bit_changes, draws,
                gdi_at_start, gdi_at_end, static_cast<unsigned long>(system_gdi_at_start),
                static_cast<unsigned long>(system_gdi_at_end));
}

} // namespace
