// Start-up, end, the key filter and the help command of the application object.
#include "app/kintrel_app.hpp"

#include "res/resource.h"
#include "ui/kintrel_dlg.hpp"

#include <commctrl.h>

namespace kintrel::app {

CkintrelApp::CkintrelApp(model::random_source source, session::clock_source clock)
    : source_(std::move(source)), clock_(std::move(clock)) {
    m_dwRestartManagerSupportFlags = framework::AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

BOOL CkintrelApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    SetRegistryKey(company_key.c_str());

    ui::CkintrelDlg dialog(nullptr, source_, clock_);
    dialog.set_stored_level(GetProfileInt(settings_section.c_str(), level_entry.c_str(), 0));
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    level_to_store_ = dialog.level_to_store();
    return FALSE;
}

int CkintrelApp::ExitInstance() {
    // A start that drew no puzzle ended nothing the player chose: the stored level stays.
    if (level_to_store_)
        WriteProfileInt(settings_section.c_str(), level_entry.c_str(), *level_to_store_);
    return CWinApp::ExitInstance();
}

BOOL CkintrelApp::PreTranslateMessage(MSG* msg) {
    auto* game = dynamic_cast<ui::CkintrelDlg*>(m_pMainWnd);
    if (game != nullptr && game->game_key_message(*msg))
        return TRUE;
    return CWinApp::PreTranslateMessage(msg);
}

void CkintrelApp::OnHelp() {
    // The game window's "?" command holds the one guard that keeps the picture from stacking.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HELP_BUTTON, BN_CLICKED), 0);
}

} // namespace kintrel::app
