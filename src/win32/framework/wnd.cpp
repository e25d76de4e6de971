// Message routing for attached windows; the object is found in its thread's map of windows.
#include "framework/wnd.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace kintrel::framework {

namespace {

// The attached windows of this thread, each with its object. Every message of an attached window
// looks its object up here: a window property would cost a call to Wine's server each time. A
// program attaches a handful of windows, so a list searched from the end does.
thread_local std::vector<std::pair<HWND, CWnd*>> attached;

auto find_attached(HWND hwnd) {
    return std::find_if(attached.rbegin(), attached.rend(),
                        [hwnd](const std::pair<HWND, CWnd*>& a) { return a.first == hwnd; });
}

// The object that the next window created on this thread belongs to, and the hook that waits
// for that window.
thread_local CWnd* pending_attach = nullptr;
thread_local HHOOK pending_hook = nullptr;

bool is_ctlcolor(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

CWnd::~CWnd() {
    if (m_hWnd == nullptr)
        return;
    if (owns_window_)
        DestroyWindow();
    else
        UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    if (hwnd == nullptr)
        return nullptr;
    const auto found = find_attached(hwnd);
    return found != attached.rend() ? found->second : nullptr;
}

const message_map* CWnd::class_message_map() {
    static constexpr message_map map{nullptr, nullptr, 0};
    return &map;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr)
        return FALSE;
    // A window of this process always has a procedure: none back means no window to attach.
    const auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::route)));
    if (previous == nullptr)
        return FALSE;
    attached.emplace_back(hwnd, this);
    m_hWnd = hwnd;
    super_proc_ = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr)
        return nullptr;
    if (super_proc_ != nullptr)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super_proc_));
    detach();
    return hwnd;
}

void CWnd::detach() {
    if (const auto found = find_attached(m_hWnd); found != attached.rend())
        attached.erase(std::next(found).base());
    m_hWnd = nullptr;
    super_proc_ = nullptr;
    owns_window_ = false;
}

BOOL CWnd::CreateChild(const wchar_t* class_name, const wchar_t* text, DWORD style,
                       const RECT& rect, CWnd* parent, UINT id) {
    if (m_hWnd != nullptr || parent == nullptr)
        return FALSE;
    HWND hwnd = ::CreateWindowExW(0, class_name, text, style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  ::GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr)
        return FALSE;
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    owns_window_ = true;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hwnd = m_hWnd;
    const BOOL destroyed = ::DestroyWindow(hwnd);
    // WM_NCDESTROY normally detached us; a failed destroy must not leave a dangling property.
    if (m_hWnd == hwnd)
        UnsubclassWindow();
    return destroyed;
}

POINT centred_position(int width, int height, const RECT& area, const RECT& work) {
    LONG x = (area.left + area.right - width) / 2;
    LONG y = (area.top + area.bottom - height) / 2;
    // Keep the caption reachable when the window is larger than the space around it.
    if (x + width > work.right)
        x = work.right - width;
    if (y + height > work.bottom)
        y = work.bottom - height;
    if (x < work.left)
        x = work.left;
    if (y < work.top)
        y = work.top;
    return {x, y};
}

void CWnd::CenterWindow(HWND over) {
    RECT own{};
    ::GetWindowRect(m_hWnd, &own);
    // The owner's monitor: on a second screen the window belongs beside its owner, not on the
    // primary one.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HMONITOR handle =
        ::MonitorFromWindow(over != nullptr ? over : m_hWnd, MONITOR_DEFAULTTONEAREST);
    RECT work{};
    if (handle != nullptr && ::GetMonitorInfoW(handle, &monitor))
        work = monitor.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT area = work;
    if (over != nullptr && ::IsWindowVisible(over) && !::IsIconic(over))
        ::GetWindowRect(over, &area);
    const POINT corner = centred_position(own.right - own.left, own.bottom - own.top, area, work);
    ::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wparam, lparam, &result))
        return result;
    return call_default(message, wparam, lparam);
}

LRESULT CWnd::Default() {
    return call_default(current_.message, current_.wparam, current_.lparam);
}

LRESULT CWnd::call_default(UINT message, WPARAM wparam, LPARAM lparam) {
    if (super_proc_ == nullptr)
        return ::DefWindowProcW(m_hWnd, message, wparam, lparam);
    return ::CallWindowProcW(super_proc_, m_hWnd, message, wparam, lparam);
}

const message_entry* CWnd::find_entry(UINT message, WPARAM wparam) const {
    for (const message_map* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (std::size_t i = 0; i < map->count; ++i) {
            const message_entry& entry = map->entries[i];
            if (entry.message != message)
                continue;
            if (message != WM_COMMAND)
                return &entry;
            if (entry.command_id == LOWORD(wparam) && HIWORD(wparam) == 0)
                return &entry;
        }
    }
    return nullptr;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (const message_entry* entry = find_entry(message, wparam)) {
        *result = entry->invoke(*this, wparam, lparam);
        return true;
    }
    return reflect_to_child(message, wparam, lparam, result);
}

bool CWnd::reflect_to_child(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    HWND child_hwnd = nullptr;
    UINT reflected = 0;
    LPARAM reflected_lparam = lparam;
    if (is_ctlcolor(message)) {
        child_hwnd = reinterpret_cast<HWND>(lparam);
        reflected = WM_REFLECT_CTLCOLOR;
        reflected_lparam = static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX);
    } else if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item == nullptr || item->CtlType == ODT_MENU)
            return false;
        child_hwnd = item->hwndItem;
        reflected = WM_REFLECT_DRAWITEM;
    } else {
        return false;
    }
    CWnd* child = FromHandlePermanent(child_hwnd);
    if (child == nullptr || child == this)
        return false;
    const message_entry* entry = child->find_entry(reflected, wparam);
    if (entry == nullptr)
        return false;
    *result = entry->invoke(*child, wparam, reflected_lparam);
    if (message == WM_DRAWITEM)
        *result = TRUE;
    return true;
}

LRESULT CALLBACK CWnd::route(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    CWnd* self = FromHandlePermanent(hwnd);
    if (self == nullptr)
        return ::DefWindowProcW(hwnd, message, wparam, lparam);
    const current_message saved = self->current_;
    self->current_ = {message, wparam, lparam};
    const LRESULT result = self->WindowProc(message, wparam, lparam);
    self->current_ = saved;
    if (message == WM_NCDESTROY && self->m_hWnd == hwnd) {
        self->UnsubclassWindow();
        self->PostNcDestroy();
    }
    return result;
}

CWnd::attach_on_create::attach_on_create(CWnd* wnd) {
    pending_attach = wnd;
    pending_hook = ::SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM wparam, LPARAM lparam) -> LRESULT {
            if (code == HCBT_CREATEWND && pending_attach != nullptr) {
                CWnd* wnd = pending_attach;
                pending_attach = nullptr;
                wnd->SubclassWindow(reinterpret_cast<HWND>(wparam));
                wnd->owns_window_ = true;
                // The hook has done its work with the first window. Under Wine every hooked
                // event costs calls to the server, and a dialog's start brings more than a dozen
                // (each control's creation, the activation, the focus): docs/toolchain.md.
                ::UnhookWindowsHookEx(pending_hook);
                pending_hook = nullptr;
            }
            return ::CallNextHookEx(nullptr, code, wparam, lparam);
        },
        nullptr, ::GetCurrentThreadId());
}

CWnd::attach_on_create::~attach_on_create() {
    pending_attach = nullptr;
    if (pending_hook != nullptr)
        ::UnhookWindowsHookEx(pending_hook);
    pending_hook = nullptr;
}

} // namespace kintrel::framework
