// The window object: HWND routing, message tables, default processing and reflection.
#pragma once

#include "framework/message_map.hpp"

#include <windows.h>

namespace kintrel::framework {

// Flags of the full synchronous repaint: invalidate all, erase, paint before returning.
inline constexpr UINT full_redraw_flags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The top-left corner for a width x height window centred over area and kept inside work, the
// caption first when the window is larger than the work area.
POINT centred_position(int width, int height, const RECT& area, const RECT& work);

class CWnd {
  public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object routing this window's messages, or null for a window we never attached.
    static CWnd* FromHandlePermanent(HWND hwnd);

    static const message_map* class_message_map();
    virtual const message_map* GetMessageMap() const { return class_message_map(); }

    // Routes an existing window's messages through this object until the window goes.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Gives the window its own procedure back and forgets it.
    HWND UnsubclassWindow();
    // Creates a child window of a system class and routes it through this object; the
    // object destroys it when it dies first.
    BOOL CreateChild(const wchar_t* class_name, const wchar_t* text, DWORD style, const RECT& rect,
                     CWnd* parent, UINT id);
    BOOL DestroyWindow();

    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return ::SendMessageW(m_hWnd, message, wparam, lparam);
    }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    // The full synchronous repaint: the paint handler has run when this returns.
    void redraw_now() const { ::RedrawWindow(m_hWnd, nullptr, nullptr, full_redraw_flags); }
    // Centres the window over `over` (or over the work area when there is none to see), inside
    // the work area of the monitor that holds `over`.
    void CenterWindow(HWND over);

    // The raw dispatch: the table, then reflection to a child, then default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
    // The window's own procedure for the message being handled now.
    LRESULT Default();

    HWND m_hWnd = nullptr;

  protected:
    // Table lookup along the chain of base tables; true when a handler ran.
    bool OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
    const message_entry* find_entry(UINT message, WPARAM wparam) const;
    // Hands a child's colour or owner-draw request to the child's object when it has a handler.
    bool reflect_to_child(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
    virtual void PostNcDestroy() {}

    // Dialog creation attaches the object from a creation hook, so that the messages the
    // platform sends while it builds the window already reach the table.
    class attach_on_create {
      public:
        explicit attach_on_create(CWnd* wnd);
        ~attach_on_create();
        attach_on_create(const attach_on_create&) = delete;
        attach_on_create& operator=(const attach_on_create&) = delete;
    };
    static LRESULT CALLBACK route(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  private:
    struct current_message {
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
    };
    void detach();
    // The procedure the window had before we routed it, or the system default.
    LRESULT call_default(UINT message, WPARAM wparam, LPARAM lparam);

    WNDPROC super_proc_ = nullptr;
    bool owns_window_ = false;
    current_message current_{};
};

} // namespace kintrel::framework
