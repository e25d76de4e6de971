// The application object: start and end of the program, the pre-translate hook, the profile.
#pragma once

#include "framework/wnd.hpp"

#include <string>

namespace kintrel::framework {

inline constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;
inline constexpr UINT ID_HELP = 0xE146;

class CWinApp {
  public:
    // app_name null: the executable's file name without directory and extension.
    explicit CWinApp(const wchar_t* app_name = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The base start-up: registers with the restart manager when the flag asks for it.
    // TRUE runs a message loop afterwards; FALSE ends the program at once.
    virtual BOOL InitInstance();
    // Its result is the process exit code.
    virtual int ExitInstance() { return 0; }
    // Sees every message of the thread before it is dispatched, inside modal loops too.
    // TRUE means consumed.
    virtual BOOL PreTranslateMessage(MSG* /*msg*/) { return FALSE; }
    // The standard Help command (F1).
    virtual void OnHelp() {}

    // InitInstance, a message loop when it asked for one, then ExitInstance's result.
    int run();

    void SetRegistryKey(const wchar_t* company);
    // Without a registry key the profile functions do nothing (no settings file is kept).
    int GetProfileInt(const wchar_t* section, const wchar_t* entry, int fallback);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);

    const std::wstring& app_name() const { return app_name_; }
    const std::wstring& registry_key() const { return registry_key_; }
    bool restart_registered() const { return restart_registered_; }

    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;

  private:
    std::wstring app_name_;
    std::wstring registry_key_;
    bool restart_registered_ = false;
};

// The one application object of the process, or null when none is alive.
CWinApp* AfxGetApp();

} // namespace kintrel::framework
