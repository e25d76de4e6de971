// Asks an X window to close as a desktop does: with --manager through the window manager
// (_NET_CLOSE_WINDOW, what a task bar's close sends; the manager then asks the window), otherwise
// straight to the window (WM_DELETE_WINDOW, what a manager's close box sends).
// Usage: x_close_request WINDOW-ID [--manager]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct display_closer {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--manager") != 0)) {
        std::fputs("usage: x_close_request WINDOW-ID [--manager]\n", stderr);
        return 2;
    }
    const std::unique_ptr<Display, display_closer> dpy(XOpenDisplay(nullptr));
    if (!dpy) {
        std::fputs("x_close_request: no display\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    if (argc == 3) {
        event.xclient.message_type = XInternAtom(dpy.get(), "_NET_CLOSE_WINDOW", False);
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // the request comes from a pager or task bar
        XSendEvent(dpy.get(), DefaultRootWindow(dpy.get()), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        event.xclient.message_type = XInternAtom(dpy.get(), "WM_PROTOCOLS", False);
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(dpy.get(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy.get(), window, False, NoEventMask, &event);
    }
    XSync(dpy.get(), False);
    return 0;
}
