// The game window's start, message table, commands, clock, layout, paint and pointer handlers.
#include "ui/kintrel_dlg.hpp"

#include "framework/dc.hpp"
#include "res/resource.h"
#include "ui/help_dialog.hpp"

#include <string>
#include <string_view>

namespace kintrel::ui {

namespace {

int width_of(const RECT& rect) {
    return rect.right - rect.left;
}
int height_of(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Pointer positions are signed: under capture they can lie left of or above the client area.
int x_of(LPARAM lparam) {
    return static_cast<short>(LOWORD(lparam));
}
int y_of(LPARAM lparam) {
    return static_cast<short>(HIWORD(lparam));
}

void move_button(HWND button, int x, int y, const RECT& size) {
    if (button != nullptr)
        ::MoveWindow(button, x, y, width_of(size), height_of(size), TRUE);
}

} // namespace

CkintrelDlg::CkintrelDlg(framework::CWnd* parent, model::random_source source)
    : CDialogEx(IDD_KINTREL_DIALOG, parent),
      app_icon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      session(std::move(source)) {}

const framework::message_map* CkintrelDlg::class_message_map() {
    using framework::on_command;
    using framework::on_message;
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
    framework::DDX_Radio(exchange, IDC_EASY, session.game.current_level);
}

BOOL CkintrelDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    add_about_item();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(app_icon));

    constexpr int coloured_controls[] = {IDC_EASY, IDC_MEDIUM, IDC_HARD, IDC_NOTICE};
    for (std::size_t i = 0; i < level_backgnds.size(); ++i)
        level_backgnds[i].SubclassDlgItem(coloured_controls[i], this);
    UpdateData(FALSE);

    if (!session.start()) {
        report_start_failure();
        EndDialog(IDABORT);
        return FALSE;
    }

    reset_button = GetDlgItem(IDC_RESET);
    new_button = GetDlgItem(IDC_NEW);
    exit_button = GetDlgItem(IDOK);
    const std::pair<HWND, RECT*> captured[] = {
        {reset_button, &reset_rect}, {new_button, &new_rect}, {exit_button, &exit_rect}};
    for (const auto& [button, rect] : captured) {
        if (button == nullptr)
            continue;
        ::GetWindowRect(button, rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
    }
    layout_board();

    help_button = std::make_unique<framework::CBitmapButton>();
    help_button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{80, 10, 130, 60}, this,
                        IDC_HELP_BUTTON);
    help_button->LoadBitmaps(IDB_HELP_FACE_GREEN, IDB_HELP_FACE_BLUE, IDB_HELP_FACE_GREEN, 0);

    ::SetTimer(m_hWnd, game_timer_id, session::clock_period_ms, nullptr);
    return TRUE;
}

void CkintrelDlg::report_start_failure() {
    const std::string_view text = session::start_failure_text;
    ::MessageBoxW(m_hWnd, std::wstring(text.begin(), text.end()).c_str(), L"kintrel",
                  MB_OK | MB_ICONERROR);
}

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
    if (::LoadStringW(::GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 64) <= 0)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, text);
}

void CkintrelDlg::layout_board() {
    RECT client{};
    GetClientRect(&client);
    const view::button_row_layout row = session.layout(width_of(client), height_of(client),
                                                       width_of(reset_rect), width_of(new_rect));
    move_button(reset_button, row.reset_x, row.top, reset_rect);
    move_button(new_button, row.new_x, row.top, new_rect);
    move_button(exit_button, row.exit_x, row.top, exit_rect);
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

LRESULT CkintrelDlg::OnLButtonDown(WPARAM, LPARAM lparam) {
    ::SetCapture(m_hWnd);
    apply(session.press(x_of(lparam), y_of(lparam)));
    return Default();
}

LRESULT CkintrelDlg::OnLButtonUp(WPARAM, LPARAM) {
    ::ReleaseCapture();
    return Default();
}

LRESULT CkintrelDlg::OnMouseMove(WPARAM, LPARAM lparam) {
    if (!session.game.solved) {
        framework::CClientDC dc(this);
        if (session.hover(dc, x_of(lparam), y_of(lparam)) == view::hover_result::arrows)
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    }
    return Default();
}

LRESULT CkintrelDlg::on_game_key(WPARAM wparam, LPARAM lparam) {
    const bool known = wparam == game_key_wparam && lparam >= input::GAME_KEY_HINT &&
                       lparam <= input::GAME_KEY_NEW;
    // A message that carries no known key still repaints, and answers 0.
    const auto code = known ? static_cast<input::game_key_code>(lparam) : input::GAME_KEY_NONE;
    apply(session.game_key(code));
    return known ? 1 : 0;
}

void CkintrelDlg::on_reset() {
    apply(session.reset());
}

void CkintrelDlg::on_new() {
    apply(session.new_game());
}

void CkintrelDlg::on_level(int level) {
    apply(session.choose_level(level));
}

LRESULT CkintrelDlg::OnSize(WPARAM, LPARAM) {
    const LRESULT result = Default();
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
    help_dialog dialog;
    dialog.DoModal();
}

LRESULT CkintrelDlg::OnHelpMessage(WPARAM, LPARAM) {
    on_help_button();
    return TRUE;
}

LRESULT CkintrelDlg::OnTimer(WPARAM wparam, LPARAM) {
    if (wparam == game_timer_id)
        session.tick();
    return Default();
}

} // namespace kintrel::ui
