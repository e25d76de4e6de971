// Dialog creation, the modal loop, radio exchange and the default OK/Cancel.
#include "framework/dialog.hpp"

#include "framework/win_app.hpp"

#include <cwchar>

namespace kintrel::framework {

namespace {

// The dialog manager calls this after our subclass passed a message on; the answer is always
// "not handled" so that the manager's own default runs.
INT_PTR CALLBACK pass_through_dialog_proc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The class name is tested first because the BS_ type bits only have this meaning for Button
// windows; another class may use the same style bits differently.
bool is_radio_button(HWND control) {
    wchar_t class_name[16] = {};
    ::GetClassNameW(control, class_name, 16);
    // A class name longer than the buffer is cut to 15 characters and so can't match.
    if (_wcsicmp(class_name, L"Button") != 0)
        return false;
    // The button type is a number in the low bits, not a set of flags. A group box is 7 and
    // BS_RADIOBUTTON is 4, so a plain bit test would take the group box for a radio button.
    const auto type = static_cast<UINT>(::GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

} // namespace

void DDX_Radio(CDataExchange* exchange, int first_id, const std::function<int()>& load,
               const std::function<void(int)>& save) {
    // Without this check, saving from a dialog that lacks the group would hand -1 to save().
    if (exchange->m_pDlgWnd->GetDlgItem(first_id) == nullptr)
        return;
    // When saving, load() is not called; when loading, save() is not called.
    int value = exchange->m_bSaveAndValidate ? -1 : load();
    DDX_Radio(exchange, first_id, value);
    if (exchange->m_bSaveAndValidate)
        save(value);
}

void DDX_Radio(CDataExchange* exchange, int first_id, int& value) {
    HWND control = exchange->m_pDlgWnd->GetDlgItem(first_id);
    if (control == nullptr)
        return;
    // Stays -1 when the walk below finds no checked button.
    if (exchange->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // The walk follows the sibling order of the controls. The first control usually carries
    // WS_GROUP itself, so that style ends the walk only from the second control on.
    for (bool first = true; control != nullptr;
         control = ::GetWindow(control, GW_HWNDNEXT), first = false) {
        if (!first && (::GetWindowLongPtrW(control, GWL_STYLE) & WS_GROUP) != 0)
            break;
        if (!is_radio_button(control))
            continue;
        if (exchange->m_bSaveAndValidate) {
            if (::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        // Only radio buttons reach this line. In a group of radio, label, radio, the buttons get
        // indexes 0 and 1.
        ++index;
    }
}

CDialog::CDialog(UINT template_id, CWnd* parent) : template_id_(template_id), parent_(parent) {}

CDialog::CDialog(const DLGTEMPLATE* dialog_template, CWnd* parent)
    : template_(dialog_template), parent_(parent) {}

const message_map* CDialog::class_message_map() {
    static constexpr message_entry entries[] = {
        on_message<&CDialog::on_init_dialog_message>(WM_INITDIALOG),
        on_command<&CDialog::OnOK>(IDOK),
        on_command<&CDialog::OnCancel>(IDCANCEL),
        on_message<&CDialog::on_help>(WM_HELP),
        on_message<&CDialog::on_window_pos_changing>(WM_WINDOWPOSCHANGING),
    };
    static constexpr message_map map = make_message_map(&CWnd::class_message_map, entries);
    return &map;
}

const message_map* CDialogEx::class_message_map() {
    static constexpr message_entry entries[] = {
        on_message<&CDialogEx::OnEraseBkgnd>(WM_ERASEBKGND),
    };
    static constexpr message_map map = make_message_map(&CDialog::class_message_map, entries);
    return &map;
}

HWND CDialog::find_owner() const {
    if (parent_ != nullptr)
        return parent_->m_hWnd;
    // A dialog that is itself the main window gets no owner, since it can't own itself.
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pMainWnd == nullptr || app->m_pMainWnd == this)
        return nullptr;
    return app->m_pMainWnd->m_hWnd;
}

BOOL CDialog::create_window(HWND owner) {
    if (m_hWnd != nullptr)
        return FALSE;
    // The state is reset before the window is made because WM_INITDIALOG arrives inside the create
    // call, and OnInitDialog may already call EndDialog. Resetting afterwards would lose that
    // result. If creation fails, the result stays -1.
    owner_ = owner;
    end_requested_ = false;
    result_ = -1;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    {
        attach_on_create attach(this);
        if (template_ != nullptr)
            ::CreateDialogIndirectParamW(instance, template_, owner, pass_through_dialog_proc, 0);
        else
            ::CreateDialogParamW(instance, MAKEINTRESOURCEW(template_id_), owner,
                                 pass_through_dialog_proc, 0);
    }
    // Success is read from m_hWnd, not from the value the create call returned.
    return m_hWnd != nullptr;
}

BOOL CDialog::CreateModeless() {
    modal_ = false;
    return create_window(find_owner());
}

INT_PTR CDialog::DoModal() {
    HWND owner = find_owner();
    // Only an owner that was enabled is disabled, and only that one is enabled again. With nested
    // dialogs, an owner already disabled by an outer one stays so.
    const bool disable_owner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disable_owner)
        ::EnableWindow(owner, FALSE);
    modal_ = true;
    if (create_window(owner)) {
        // Covers templates without WS_VISIBLE. A dialog ended during its start is not shown, and
        // the loop below then returns at once.
        if (!end_requested_ && !::IsWindowVisible(m_hWnd))
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        run_modal_loop();
    }
    // The owner is enabled before this window goes, so that activation returns to it.
    if (disable_owner)
        ::EnableWindow(owner, TRUE);
    if (owner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    // A handler may have destroyed the window during the loop, so the handle is tested again.
    if (m_hWnd != nullptr)
        DestroyWindow();
    modal_ = false;
    return result_;
}

void CDialog::run_modal_loop() {
    while (!end_requested_ && m_hWnd != nullptr) {
        MSG msg;
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // On a GetMessage error the loop ends, and result_ keeps -1 unless EndDialog has set it.
        if (got == -1)
            break;
        if (got == 0) {
            // Leave the quit for the loops outside this one.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        CWinApp* app = AfxGetApp();
        // The application comes before IsDialogMessageW, which would otherwise consume keys such
        // as Tab, Enter and Esc.
        if (app != nullptr && app->PreTranslateMessage(&msg))
            continue;
        // The call above may have destroyed the window.
        if (m_hWnd != nullptr && ::IsDialogMessageW(m_hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Records the result but destroys nothing. For a modal dialog, DoModal destroys the window once
// its loop has seen the flag; a modeless one is only hidden and its window lives on.
void CDialog::EndDialog(int result) {
    result_ = result;
    end_requested_ = true;
    if (m_hWnd == nullptr)
        return;
    if (modal_)
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0); // wakes the loop if it is waiting
    else
        ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CDialog::on_init_dialog_message(WPARAM, LPARAM) {
    const BOOL result = OnInitDialog();
    // Centring comes after OnInitDialog, which may have ended the window's life. A modeless dialog
    // keeps the place its template gave it.
    if (modal_ && m_hWnd != nullptr)
        CenterWindow(owner_);
    return result;
}

LRESULT CDialog::on_window_pos_changing(WPARAM, LPARAM lparam) {
    // The dialog manager shows a template's visible window after WM_INITDIALOG even when the
    // start has ended the dialog, and that show paints it: an ended dialog stays off screen.
    if (end_requested_)
        reinterpret_cast<WINDOWPOS*>(lparam)->flags &= ~SWP_SHOWWINDOW;
    // The system reads the structure back after the message, so the cleared flag takes effect
    // there.
    return Default();
}

LRESULT CDialog::on_help(WPARAM, LPARAM) {
    if (CWinApp* app = AfxGetApp())
        app->OnHelp();
    return TRUE;
}

// The direction goes to DoDataExchange in the exchange object; what is copied depends on the
// subclass's override.
BOOL CDialog::UpdateData(BOOL save_and_validate) {
    CDataExchange exchange{save_and_validate, this};
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::OnOK() {
    // The fields are filled before the dialog ends, while the controls still exist. OnCancel skips
    // this step and leaves the fields as they were.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

} // namespace kintrel::framework
