// Start-up, end, the key filter and the help command of the application object.
#include "app/kintrel_app.hpp"

#include "input/key_table.hpp"
#include "model/levels.hpp"
#include "ui/help_dialog.hpp"
#include "ui/kintrel_dlg.hpp"

#include <commctrl.h>

namespace kintrel::app {

CkintrelApp::CkintrelApp() {
    m_dwRestartManagerSupportFlags = framework::AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

BOOL CkintrelApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    // Must come before the profile calls: it sends them to the registry instead of an INI file.
    SetRegistryKey(company_key);
    // Gives 0 when no level is stored yet; ExitInstance writes it back under the same entry.
    model::current_level = GetProfileInt(settings_section, level_entry, 0);

    ui::CkintrelDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog is a local, so the pointer is cleared before it dangles; PreTranslateMessage
    // tests it for null.
    m_pMainWnd = nullptr;
    // FALSE makes MFC skip its main message loop and go on to ExitInstance, as the modal loop has
    // already ended.
    return FALSE;
}

int CkintrelApp::ExitInstance() {
    WriteProfileInt(settings_section, level_entry, model::current_level);
    return CWinApp::ExitInstance();
}

BOOL CkintrelApp::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_CHAR)
        return CWinApp::PreTranslateMessage(msg);
    const input::game_key_code code = input::game_key_for_char(static_cast<unsigned>(msg->wParam));
    if (code == input::GAME_KEY_NONE)
        return CWinApp::PreTranslateMessage(msg);
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        m_pMainWnd->SendMessage(ui::WM_GAME_KEY, input::game_key_wparam, code);
    // The character counts as handled even without a window, so it is not dispatched further.
    return TRUE;
}

void CkintrelApp::OnHelp() {
    // F1 inside the open help picture would stack a second copy of it.
    if (help_open_)
        return;
    help_open_ = true;
    ui::help_dialog dialog;
    dialog.DoModal();
    help_open_ = false;
}

} // namespace kintrel::app
