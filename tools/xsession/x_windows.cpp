// Window search by title and pixel reads through Xlib.
#include "x_windows.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace kintrel::xsession {

namespace {

// Windows come and go while we look at them (a game that just ended); a request about a window
// that is gone is answered with an error, which means "not there" here, not "stop the program".
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

long window_pid(Display* dpy, Window window) {
    static const Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(dpy, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &left, &data) == Success &&
        data != nullptr) {
        if (format == 32 && items == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Calls visit for each viewable top-level window with this title (and pid, when given) until it
// returns false.
template <typename Visit>
void each_top_level(Display* dpy, const std::string& title, long pid, Visit visit) {
    static const auto previous = XSetErrorHandler(ignore_errors);
    (void)previous;
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count))
        return;
    bool more = true;
    for (unsigned int i = 0; i < count && more; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(dpy, children[i], &name) && name) {
            if (title == name && XGetWindowAttributes(dpy, children[i], &attributes) &&
                attributes.map_state == IsViewable &&
                (pid == 0 || window_pid(dpy, children[i]) == pid))
                more = visit(children[i]);
            XFree(name);
        }
    }
    if (children)
        XFree(children);
}

} // namespace

Window find_top_level(Display* dpy, const std::string& title, long pid) {
    Window found = 0;
    each_top_level(dpy, title, pid, [&](Window w) {
        found = w;
        return false;
    });
    return found;
}

int count_top_level(Display* dpy, const std::string& title, long pid) {
    int n = 0;
    each_top_level(dpy, title, pid, [&](Window) {
        ++n;
        return true;
    });
    return n;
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
