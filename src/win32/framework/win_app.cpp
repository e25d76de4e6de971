// The application object's lifecycle, message loop and profile functions.
#include "framework/win_app.hpp"

#include "framework/profile_store.hpp"

namespace kintrel::framework {

namespace {

// Publishes the current application object, runs its start, message loop and end, and reaches its
// integer settings. The constructor sets the pointer AfxGetApp returns; run calls InitInstance,
// offers each message to PreTranslateMessage before dispatch, and returns ExitInstance's result.
// The profile calls need SetRegistryKey first and put the application name into the key path.
CWinApp* the_app = nullptr;

std::wstring executable_base_name() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    const auto slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    // The directory is cut off first, so a dot in a folder name cannot match. C:\apps\demo.v2.exe
    // becomes demo.v2.
    const auto dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

} // namespace

CWinApp* AfxGetApp() {
    return the_app;
}

CWinApp::CWinApp(const wchar_t* app_name)
    : app_name_(app_name != nullptr ? std::wstring(app_name) : executable_base_name()) {
    the_app = this;
}

CWinApp::~CWinApp() {
    // An object constructed later may have taken the pointer over; it is then left alone.
    if (the_app == this)
        the_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART)
        restart_registered_ = SUCCEEDED(::RegisterApplicationRestart(nullptr, 0));
    return TRUE;
}

int CWinApp::run() {
    if (InitInstance()) {
        MSG msg;
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const wchar_t* company) {
    registry_key_ = company != nullptr ? company : L"";
}

int CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int fallback) {
    if (registry_key_.empty())
        return fallback;
    return read_profile_int(profile_section_path(registry_key_, app_name_, section), entry,
                            fallback);
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) {
    if (registry_key_.empty())
        return FALSE;
    return write_profile_int(profile_section_path(registry_key_, app_name_, section), entry, value);
}

} // namespace kintrel::framework
