// What the X server shows: top-level windows by exact title, and single pixels.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace kintrel::xsession {

// A viewable top-level window whose title is exactly title (case matters), or 0.
Window find_top_level(Display* dpy, const std::string& title);

// 0x00RRGGBB of one pixel of a window (the root window for screen coordinates), or 0xFFFFFFFF
// when it cannot be read.
std::uint32_t pixel_at(Display* dpy, Window window, int x, int y);

} // namespace kintrel::xsession
