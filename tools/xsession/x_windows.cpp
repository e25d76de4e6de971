// Window search by title and pixel reads through Xlib.
#include "x_windows.hpp"

#include <X11/Xutil.h>

namespace kintrel::xsession {

namespace {

// Windows come and go while we look at them (a game that just ended); a request about a window
// that is gone is answered with an error, which means "not there" here, not "stop the program".
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

Window find_top_level(Display* dpy, const std::string& title) {
    static const auto previous = XSetErrorHandler(ignore_errors);
    (void)previous;
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(dpy, children[i], &name) && name) {
            if (title == name && XGetWindowAttributes(dpy, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

std::uint32_t pixel_at(Display* dpy, Window window, int x, int y) {
    XImage* image = XGetImage(dpy, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    const std::uint32_t value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

} // namespace kintrel::xsession
