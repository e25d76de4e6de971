// The game window's start, message table, commands, clock, layout, paint and pointer handlers.
#include "ui/kintrel_dlg.hpp"

#include "framework/dc.hpp"
#include "input/key_table.hpp"
#include "res/resource.h"
#include "ui/help_dialog.hpp"

#include <string>

namespace kintrel::ui {

namespace {

// Turns the window's messages into calls on the session and carries out its answers: most commands
// pass the response to apply, which refreshes the level buttons or repaints. OnInitDialog starts
// the session and records the push buttons' rectangles, which layout_board then needs to place
// them. Keys arrive through game_key_message or as WM_GAME_KEY. OnOK and OnCancel note how the
// game ended, and level_to_store hands that to the session once the window has gone.
int width_of(const RECT& rect) {
    return rect.right - rect.left;
}
int height_of(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Pointer positions are signed: under capture they can lie left of or above the client area.
int x_of(LPARAM lparam) {
    // LOWORD alone is unsigned: 0xFFFB would read as 65531, while the cast gives -5.
    return static_cast<short>(LOWORD(lparam));
}
int y_of(LPARAM lparam) {
    return static_cast<short>(HIWORD(lparam));
}

// Only the position changes; size supplies the width and height. A size message that comes before
// OnInitDialog has fetched the buttons finds null handles and moves nothing.
void move_button(HWND button, int x, int y, const RECT& size) {
    if (button != nullptr)
        ::MoveWindow(button, x, y, width_of(size), height_of(size), TRUE);
}

std::wstring wide(const char* utf8) {
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // The length counts the terminating null because the input length is -1: 1 means an empty
    // string, 0 a failed conversion.
    if (length <= 1)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    // Drops the terminator that the conversion wrote: "abc" gives length 4 and a string of 3.
    text.resize(static_cast<std::size_t>(length - 1));
    return text;
}

bool key_down(int virtual_key) {
    // The high bit means held down; the low bit is only the toggle state.
    return (::GetKeyState(virtual_key) & 0x8000) != 0;
}

} // namespace

// LoadIconW returns a shared icon, so nothing here destroys it.
CkintrelDlg::CkintrelDlg(framework::CWnd* parent, model::random_source source,
                         session::clock_source clock)
    : CDialogEx(IDD_KINTREL_DIALOG, parent),
      app_icon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      session(std::move(source), std::move(clock)) {}

const framework::message_map* CkintrelDlg::class_message_map() {
    using framework::on_command;
    using framework::on_message;
    // find_entry searches these entries before the base table. A command entry matches only when
    // the high word of wParam is 0, as it is for a button click.
    static constexpr framework::message_entry entries[] = {
        on_message<&CkintrelDlg::OnSysCommand>(WM_SYSCOMMAND),
        on_message<&CkintrelDlg::OnPaint>(WM_PAINT),
        on_message<&CkintrelDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
        on_message<&CkintrelDlg::OnLButtonDown>(WM_LBUTTONDOWN),
        on_message<&CkintrelDlg::OnLButtonUp>(WM_LBUTTONUP),
        on_message<&CkintrelDlg::on_game_key>(WM_GAME_KEY),
        on_command<&CkintrelDlg::on_reset>(IDC_RESET),
        on_command<&CkintrelDlg::on_new>(IDC_NEW),
        on_message<&CkintrelDlg::OnSize>(WM_SIZE),
        on_command<&CkintrelDlg::on_help_button>(IDC_HELP_BUTTON),
        on_message<&CkintrelDlg::OnMouseMove>(WM_MOUSEMOVE),
        on_command<&CkintrelDlg::on_easy>(IDC_EASY),
        on_command<&CkintrelDlg::on_medium>(IDC_MEDIUM),
        on_command<&CkintrelDlg::on_hard>(IDC_HARD),
        on_message<&CkintrelDlg::OnTimer>(WM_TIMER),
        on_message<&CkintrelDlg::OnHelpMessage>(WM_HELP),
        on_message<&CDialogEx::OnEraseBkgnd>(WM_ERASEBKGND),
    };
    static constexpr framework::message_map map =
        framework::make_message_map(&CDialogEx::class_message_map, entries);
    return &map;
}

void CkintrelDlg::DoDataExchange(framework::CDataExchange* exchange) {
    // Before the start the buttons show the stored level; afterwards the level in force.
    framework::DDX_Radio(
        exchange, IDC_EASY,
        [this] {
            if (session.started())
                return session.level_button();
            // A stored value outside the range, such as -1, checks no level instead of picking a
            // wrong button.
            return stored_level_ >= 0 && stored_level_ < session::level_count ? stored_level_
                                                                              : session::no_level;
        },
        [this](int checked) { checked_level_ = checked; });
}

void CkintrelDlg::OnOK() {
    ending_ = session::ending::confirmed;
    CDialogEx::OnOK();
}

void CkintrelDlg::OnCancel() {
    ending_ = session::ending::dismissed;
    CDialogEx::OnCancel();
}

// ending_ begins as dismissed, so a window that goes without OnOK counts as dismissed.
// checked_level_ stays no_level until a data exchange has read the buttons.
std::optional<std::int32_t> CkintrelDlg::level_to_store() {
    return session.end_game(ending_, checked_level_);
}

session::focus_place CkintrelDlg::focus_place_of(HWND target) const {
    // A window that is neither this one nor inside it counts as the help picture, which is how
    // keys typed over the open help dialog are told apart.
    if (target == nullptr || (target != m_hWnd && !::IsChild(m_hWnd, target)))
        return session::focus_place::help_picture;
    const int id = ::GetDlgCtrlID(target);
    if (id == IDC_EASY || id == IDC_MEDIUM || id == IDC_HARD)
        return session::focus_place::levels;
    if (id == IDOK || id == IDC_NEW || id == IDC_RESET)
        return session::focus_place::push_button;
    if (id == IDC_HELP_BUTTON)
        return session::focus_place::help_button;
    return session::focus_place::other;
}

bool CkintrelDlg::game_key_message(const MSG& msg) {
    if (m_hWnd == nullptr)
        return false;
    session::key_event key;
    if (msg.message == WM_CHAR) {
        key.name = session::key_name::character;
        // The whole code: a value beyond 32 bits is no character of the table.
        if (msg.wParam > 0xFFFFFFFFu)
            return false;
        key.character = static_cast<std::uint32_t>(msg.wParam);
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        key.name = session::key_name::f1;
        // Modifiers are filled in for F1 only; for WM_CHAR the character code already reflects
        // Shift. Either Windows key counts as meta.
        key.shift = key_down(VK_SHIFT);
        key.ctrl = key_down(VK_CONTROL);
        key.alt = key_down(VK_MENU);
        key.meta = key_down(VK_LWIN) || key_down(VK_RWIN);
    } else {
        // Enter and Escape stay with the dialog manager, whose default button and Cancel
        // command give the same answers as the session's table.
        return false;
    }
    const session::response response = session.key(key, focus_place_of(msg.hwnd));
    if (!response.handled)
        return false;
    // Applied before the help opens: on_help_button returns only when the picture is closed, and a
    // repaint placed after it would wait that long.
    apply(response);
    if (response.open_help)
        on_help_button();
    return true;
}
BOOL CkintrelDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    add_about_item();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(app_icon));

    constexpr int coloured_controls[] = {IDC_EASY, IDC_MEDIUM, IDC_HARD, IDC_NOTICE};
    // Attaching the controls lets reflect_to_child find an object for their colour messages. The
    // id list must have at least as many entries as level_backgnds, as the loop runs over the
    // latter.
    for (std::size_t i = 0; i < level_backgnds.size(); ++i)
        level_backgnds[i].SubclassDlgItem(coloured_controls[i], this);
    // Runs before session.start, so DoDataExchange shows the stored level.
    UpdateData(FALSE);
    RECT client{};
    GetClientRect(&client);
    // The first size, unless a size message has brought it already.
    if (session.resized(width_of(client), height_of(client)))
        if (HWND notice = GetDlgItem(IDC_NOTICE))
            ::ShowWindow(notice, SW_HIDE);

    // A failed start leaves before the buttons are fetched and the timer is set, so no tick
    // reaches a session that has no game.
    if (!session.start(stored_level_)) {
        report_start_failure();
        EndDialog(IDABORT);
        return FALSE;
    }

    reset_button = GetDlgItem(IDC_RESET);
    new_button = GetDlgItem(IDC_NEW);
    exit_button = GetDlgItem(IDOK);
    const std::pair<HWND, RECT*> captured[] = {
        {reset_button, &reset_rect}, {new_button, &new_rect}, {exit_button, &exit_rect}};
    // GetWindowRect gives screen coordinates, and both corners are mapped to client coordinates. A
    // missing button keeps its zero rectangle and enters the row with width 0.
    for (const auto& [button, rect] : captured) {
        if (button == nullptr)
            continue;
        ::GetWindowRect(button, rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
    }
    // Has to follow the capture above: with the rectangles still zero, the buttons would be moved
    // to zero size.
    layout_board();

    help_button = std::make_unique<framework::CBitmapButton>();
    // The rectangle holds corners, not a size: 80 to 130 and 10 to 60 make 50 by 50 pixels.
    help_button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{80, 10, 130, 60}, this,
                        IDC_HELP_BUTTON);
    help_button->LoadBitmaps(IDB_HELP_FACE_GREEN, IDB_HELP_FACE_BLUE, IDB_HELP_FACE_GREEN, 0);

    ::SetTimer(m_hWnd, game_timer_id, session::clock_period_ms, nullptr);
    return TRUE;
}

void CkintrelDlg::report_start_failure() {
    ::MessageBoxW(m_hWnd, wide(session::texts::start_failure).c_str(),
                  wide(session::texts::title).c_str(), MB_OK | MB_ICONERROR);
}

// With neither flag set the screen stays as it is. open_help is not looked at here;
// game_key_message acts on it itself.
void CkintrelDlg::apply(session::response response) {
    if (response.show_level)
        UpdateData(FALSE);
    if (response.repaint)
        redraw_now();
}

void CkintrelDlg::add_about_item() {
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (menu == nullptr)
        return;
    wchar_t text[64] = {};
    // The text is loaded before anything is appended, so a missing string does not leave a lone
    // separator in the menu.
    if (::LoadStringW(::GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 64) <= 0)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, text);
}

// Button sizes come from the rectangles captured at the start, positions from the session. The
// widths go in as Reset, New, Exit and row.x is read in the same order, so a change to one order
// must be made to the other.
void CkintrelDlg::layout_board() {
    RECT client{};
    GetClientRect(&client);
    // The row of the documented dialog: Reset, New and Exit, as the command table orders them.
    const view::button_row_layout row =
        session.layout(width_of(client), height_of(client),
                       {width_of(reset_rect), width_of(new_rect), width_of(exit_rect)});
    move_button(reset_button, row.x[0], row.top, reset_rect);
    move_button(new_button, row.x[1], row.top, new_rect);
    move_button(exit_button, row.x[2], row.top, exit_rect);
}

LRESULT CkintrelDlg::OnSysCommand(WPARAM, LPARAM) {
    // The About item (0x0010) has no handler: default processing ignores it.
    return Default();
}

void CkintrelDlg::OnPaint() {
    framework::CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    session.paint(dc, width_of(client), height_of(client));
}

LRESULT CkintrelDlg::OnQueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(app_icon);
}

// The capture keeps move and button-up messages coming to this window while the button is held,
// even with the pointer outside it; OnLButtonUp releases it.
LRESULT CkintrelDlg::OnLButtonDown(WPARAM, LPARAM lparam) {
    ::SetCapture(m_hWnd);
    apply(session.press(x_of(lparam), y_of(lparam)));
    // A repaint in apply can send WM_PAINT through route in the meantime. route restores the outer
    // message afterwards, so Default still passes on this button press.
    return Default();
}

LRESULT CkintrelDlg::OnLButtonUp(WPARAM, LPARAM) {
    ::ReleaseCapture();
    return Default();
}

LRESULT CkintrelDlg::OnMouseMove(WPARAM, LPARAM lparam) {
    framework::CClientDC dc(this);
    // Set again on each move over the arrows, since default cursor handling puts the window's own
    // cursor back as the pointer moves.
    if (session.hover(dc, x_of(lparam), y_of(lparam)) == view::hover_result::arrows)
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return Default();
}

LRESULT CkintrelDlg::on_game_key(WPARAM wparam, LPARAM lparam) {
    // Both parameters must fit: a valid key code with wParam 3 only repaints, like an unknown
    // code.
    if (wparam == game_key_wparam) {
        switch (lparam) {
        case input::GAME_KEY_HINT:
            apply(session.hint());
            return 1;
        case input::GAME_KEY_RESET:
            apply(session.reset());
            return 1;
        case input::GAME_KEY_NEW:
            apply(session.new_game());
            return 1;
        default:
            break;
        }
    }
    // A message that carries no known key still repaints, and answers 0.
    redraw_now();
    return 0;
}

// Makes the same session call as GAME_KEY_RESET, so button and key act alike; on_new matches
// GAME_KEY_NEW.
void CkintrelDlg::on_reset() {
    apply(session.reset());
}

void CkintrelDlg::on_new() {
    apply(session.new_game());
}

// level is 0, 1 or 2, from on_easy, on_medium and on_hard.
void CkintrelDlg::on_level(int level) {
    apply(session.choose_level(level));
}

LRESULT CkintrelDlg::OnSize(WPARAM, LPARAM lparam) {
    const LRESULT result = Default();
    // The client width is in the low word and the height in the high word: 0x01900258 means 600 by
    // 400. When resized answers true the notice is hidden, and nothing here shows it again.
    if (session.resized(LOWORD(lparam), HIWORD(lparam)))
        if (HWND notice = GetDlgItem(IDC_NOTICE))
            ::ShowWindow(notice, SW_HIDE);
    redraw_now();
    layout_board();
    return result;
}

void CkintrelDlg::on_help_button() {
    // "?", F1 and WM_HELP all come here; the picture never opens over itself.
    const session::help_visit visit(session);
    if (!visit)
        return;
    // visit lives until DoModal has returned, so the guard holds for as long as the picture is up.
    help_dialog dialog;
    dialog.DoModal();
}

LRESULT CkintrelDlg::OnHelpMessage(WPARAM, LPARAM) {
    on_help_button();
    // Answered without Default(), whose handling of WM_HELP would pass the request on to an owner
    // window.
    return TRUE;
}

LRESULT CkintrelDlg::OnTimer(WPARAM wparam, LPARAM) {
    // Other timer ids go to default processing without advancing the game clock.
    if (wparam == game_timer_id)
        session.tick();
    return Default();
}

} // namespace kintrel::ui
