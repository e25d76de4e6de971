// Static message tables: each entry maps a message, or a command id, to one member handler.
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>

namespace kintrel::framework {

class CWnd;

// Messages that a parent passes on to a child's own object ("reflection").
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The colour request of any control kind, reflected: wParam is the HDC, lParam the CTLCOLOR_ kind.
inline constexpr UINT WM_REFLECT_CTLCOLOR = WM_REFLECT_BASE + 0x0019;
inline constexpr UINT WM_REFLECT_DRAWITEM = WM_REFLECT_BASE + WM_DRAWITEM;

struct message_entry {
    UINT message;
    UINT command_id; // WM_COMMAND entries only
    LRESULT (*invoke)(CWnd& wnd, WPARAM wparam, LPARAM lparam);
};

struct message_map {
    const message_map* (*base)(); // null at the root
    const message_entry* entries;
    std::size_t count;
};

namespace detail {

template <typename> struct member_of;
template <typename C, typename R, typename... A> struct member_of<R (C::*)(A...)> {
    using type = C;
};

// Adapts the handler shapes used by our windows to the one raw shape of the table.
template <auto Handler> LRESULT invoke(CWnd& wnd, WPARAM wparam, LPARAM lparam) {
    using handler_type = decltype(Handler);
    auto& self = static_cast<typename member_of<handler_type>::type&>(wnd);
    if constexpr (std::is_invocable_v<handler_type, decltype(self), WPARAM, LPARAM>) {
        return (self.*Handler)(wparam, lparam);
    } else if constexpr (std::is_invocable_r_v<HBRUSH, handler_type, decltype(self), HDC, UINT>) {
        return reinterpret_cast<LRESULT>(
            (self.*Handler)(reinterpret_cast<HDC>(wparam), static_cast<UINT>(lparam)));
    } else {
        static_assert(std::is_invocable_v<handler_type, decltype(self)>,
                      "handlers take (), (WPARAM, LPARAM) or (HDC, UINT)");
        (self.*Handler)();
        return 0;
    }
}

} // namespace detail

template <auto Handler> constexpr message_entry on_message(UINT message) {
    return {message, 0, &detail::invoke<Handler>};
}

// A WM_COMMAND of the given id with notification code 0 (button click, menu item, accelerator
// translated by the dialog manager).
template <auto Handler> constexpr message_entry on_command(UINT id) {
    return {WM_COMMAND, id, &detail::invoke<Handler>};
}

template <std::size_t N>
constexpr message_map make_message_map(const message_map* (*base)(),
                                       const message_entry (&entries)[N]) {
    return {base, entries, N};
}

// A class that adds no entries of its own.
constexpr message_map make_message_map(const message_map* (*base)()) {
    return {base, nullptr, 0};
}

} // namespace kintrel::framework
