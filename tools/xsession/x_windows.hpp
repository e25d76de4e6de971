// What the X server shows: top-level windows by exact title, and single pixels.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace kintrel::xsession {

// A viewable top-level window whose title is exactly title (case matters), or 0. With a pid, only
// the windows of that process count (the _NET_WM_PID that Wine sets on its windows).
Window find_top_level(Display* dpy, const std::string& title, long pid = 0);

// How many viewable top-level windows of the process have exactly this title.
int count_top_level(Display* dpy, const std::string& title, long pid);

// 0x00RRGGBB of one pixel of a window (the root window for screen coordinates), or 0xFFFFFFFF
// when it cannot be read.
std::uint32_t pixel_at(Display* dpy, Window window, int x, int y);

} // namespace kintrel::xsession
