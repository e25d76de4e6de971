// The bench report: runs the Win32 benchmarks under Wine over repeated processes and prints each
// figure as median [min, max], with every ratio taken within one process run or one start pair.
// Usage: kintrel_bench <win-build-dir> [process-runs] [native-build-dir]
// (needs DISPLAY and a warm WINEPREFIX; with a native build tree it adds the native Qt game's
// figures on the same busy boards)
#include "process.hpp"
#include "session/texts.hpp"
#include "x_windows.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace xsession = kintrel::xsession;
namespace session = kintrel::session;

using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct stats {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty()      ? 0
               : v.size() % 2 ? v[v.size() / 2]
                              : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    double min() const {
        return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    }
    double max() const {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    }
};

void print(const char* name, const stats& s, const char* unit) {
    std::printf("  %-34s %10.3f %-4s [%.3f .. %.3f]\n", name, s.median(), unit, s.min(), s.max());
}

std::map<std::string, double> paint_run(const std::vector<std::string>& argv) {
    const std::string out = "/tmp/kintrel-bench-paint.txt";
    const pid_t pid = xsession::spawn(argv, out);
    waitpid(pid, nullptr, 0);
    std::ifstream in(out);
    std::map<std::string, double> figures;
    std::string name;
    double value = 0;
    while (in >> name >> value)
        figures[name] = value;
    return figures;
}

// The figures both paint benches print, over their runs: a repaint against a black fill, the two
// hover passes and a press.
struct paint_figures {
    stats paint, fill, ratio, arrows, erase, press, hover_ratio;

    // One run's output; false, and nothing counted, for a run that measured nothing.
    bool add(std::map<std::string, double>& f) {
        if (f.empty() || f["fill"] <= 0 || f["paint"] <= 0)
            return false;
        paint.add(f["paint"]);
        fill.add(f["fill"]);
        ratio.add(f["paint"] / f["fill"]);
        arrows.add(f["arrows"]);
        erase.add(f["erase"]);
        press.add(f["press"]);
        hover_ratio.add(std::max(f["arrows"], f["erase"]) / f["paint"]);
        return true;
    }
    void print_repaint(const char* ratio_name) const {
        print("full synchronous repaint", paint, "ms");
        print("black fill of the same area", fill, "ms");
        print(ratio_name, ratio, "x");
    }
    void print_hover_and_press(const char* hover_name) const {
        print("hover over a blob (arrow pass)", arrows, "ms");
        print("hover off the blobs (erase pass)", erase, "ms");
        print(hover_name, hover_ratio, "x");
        print("press to painted board", press, "ms");
    }
};

bool black_inside(Display* dpy, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) || a.width < 40 || a.height < 80)
        return false;
    return xsession::pixel_at(dpy, w, a.width - 20, 60) == 0;
}

long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

struct start_figures {
    double ms = 0;
    long peak = 0;
};

// A window that has not painted yet shows what lies under it on the screen, and the root of a
// fresh Xvfb reads black there, so a start would end when the window maps, before its paint. On a
// white root a client area reads black only once the program has painted it.
void whiten_root(Display* dpy) {
    const Window root = DefaultRootWindow(dpy);
    XSetWindowBackground(dpy, root, WhitePixel(dpy, DefaultScreen(dpy)));
    XClearWindow(dpy, root);
    XSync(dpy, False);
}

// The top-level window titled title among those mapped since the last look, or 0. A window is
// kept as a candidate from its map on, since a program may name it after mapping it.
Window mapped_top_level(Display* dpy, const std::string& title, std::vector<Window>& candidates) {
    while (XPending(dpy)) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(dpy))
            candidates.push_back(event.xmap.window);
    }
    for (const Window w : candidates) {
        char* name = nullptr;
        if (XFetchName(dpy, w, &name) && name) {
            const bool match = title == name;
            XFree(name);
            if (match)
                return w;
        }
    }
    return 0;
}

// Start of the program to its first painted client area, seen from the X server. The window is
// found by its map event, not by walking the screen's windows every millisecond: that walk asks
// the server a question per window, and the server's answers took a core's share from the
// program being timed.
start_figures time_start(Display* dpy, const std::vector<std::string>& argv, const char* title) {
    XSync(dpy, True); // the maps of earlier runs are not this one's
    const auto t0 = clock_type::now();
    const pid_t pid = xsession::spawn(argv, "/dev/null");
    start_figures result;
    std::vector<Window> candidates;
    Window w = 0;
    for (;;) {
        if (!w)
            w = mapped_top_level(dpy, title, candidates);
        if (w && black_inside(dpy, w))
            break;
        if (clock_type::now() - t0 > 30s)
            break;
        std::this_thread::sleep_for(1ms);
    }
    result.ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
    std::this_thread::sleep_for(200ms); // let the process settle before reading its peak
    result.peak = peak_kib(pid);
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (xsession::find_top_level(dpy, title))
        std::this_thread::sleep_for(10ms);
    return result;
}

// Starts of the game and of its floor window, interleaved, after one warm-up start of each, so
// that each ratio is taken within one pair.
struct start_comparison {
    stats game_ms, floor_ms, start_ratio, game_peak, floor_peak, peak_ratio;
};

start_comparison compare_starts(Display* dpy, const std::vector<std::string>& game,
                                const char* game_title, const std::vector<std::string>& floor,
                                int runs) {
    start_comparison c;
    time_start(dpy, floor, "kintrel-floor"); // warm the caches of both
    time_start(dpy, game, game_title);
    for (int i = 0; i < runs; ++i) {
        const start_figures g = time_start(dpy, game, game_title);
        const start_figures f = time_start(dpy, floor, "kintrel-floor");
        c.game_ms.add(g.ms);
        c.floor_ms.add(f.ms);
        c.start_ratio.add(g.ms / f.ms);
        c.game_peak.add(g.peak / 1024.0);
        c.floor_peak.add(f.peak / 1024.0);
        c.peak_ratio.add(static_cast<double>(g.peak) / static_cast<double>(std::max(1L, f.peak)));
    }
    return c;
}

// The native Qt game on the same busy boards: in-process repaints against a black fill, hover
// passes, and its start and memory against a minimal Qt window that paints black.
void native_report(Display* dpy, const std::string& build, int runs, const stats& wine_start_ms) {
    const std::string bench = build + "/tools/bench/qt_paint_bench";
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 900}}) {
        paint_figures figures;
        for (int i = 0; i < runs; ++i) {
            auto f = paint_run({bench, std::to_string(w), std::to_string(h), "200"});
            figures.add(f);
        }
        std::printf("\nNative Qt build, degree 12, client %dx%d, 200 events per run:\n", w, h);
        figures.print_repaint("repaint / black fill (goal <= 2)");
        figures.print_hover_and_press("slower hover pass / repaint (<= 0.1)");
    }

    const auto [game_ms, floor_ms, start_ratio, game_peak, floor_peak, peak_ratio] =
        compare_starts(dpy, {build + "/src/qt/kintrel"}, session::texts::desktop_title,
                       {build + "/tools/bench/qt_floor_window"}, runs);
    std::printf("\nNative start to first painted board, interleaved with a minimal Qt window:\n");
    print("kintrel (native)", game_ms, "ms");
    print("minimal Qt window painting black", floor_ms, "ms");
    print("kintrel / floor (goal <= 1.2)", start_ratio, "x");
    print("peak resident set, kintrel (native)", game_peak, "MiB");
    print("peak resident set, minimal Qt window", floor_peak, "MiB");
    print("kintrel / floor (goal <= 1.3)", peak_ratio, "x");
    // The same against a floor that also draws one word: what is left once the font system's
    // start (its configuration, the font list, a face), which any text pays, is on both sides.
    const start_comparison worded =
        compare_starts(dpy, {build + "/src/qt/kintrel"}, session::texts::desktop_title,
                       {build + "/tools/bench/qt_floor_window", "--word"}, runs);
    std::printf("\nNative start, interleaved with a minimal Qt window that also draws one word:\n");
    print("kintrel (native)", worded.game_ms, "ms");
    print("minimal Qt window, black and a word", worded.floor_ms, "ms");
    print("kintrel / worded floor", worded.start_ratio, "x");
    std::printf("\nFor orientation, start to first painted board:\n");
    print("kintrel (native Qt)", game_ms, "ms");
    print("kintrel.exe (Win32 under warm Wine)", wine_start_ms, "ms");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kintrel_bench <win-build-dir> [process-runs]\n");
        return 2;
    }
    const std::string build = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "kintrel_bench: no X display\n");
        return 1;
    }

    // A window asked about may be gone by the time the server answers (a start's first window
    // replaced by its next); that is "not this one", not a reason to stop the bench.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    whiten_root(dpy);
    // The starts below learn of their windows from these events.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    std::printf("Kintrel bench: %d process runs per figure, median [min .. max]\n", runs);
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 900}}) {
        paint_figures figures;
        stats peak, erase_share, font_share, pen_share;
        for (int i = 0; i < runs; ++i) {
            auto f = paint_run({"wine", build + "/tools/bench/paint_bench.exe", std::to_string(w),
                                std::to_string(h), "200", "breakdown"});
            if (!figures.add(f))
                continue;
            peak.add(f["peak_kib"] / 1024.0);
            erase_share.add(f["erase_only"] / f["paint"]);
            font_share.add((f["paint"] - f["no_fonts"]) / f["paint"]);
            pen_share.add((f["paint"] - f["no_pens"]) / f["paint"]);
        }
        std::printf("\nDegree 12, client %dx%d, 200 events per run:\n", w, h);
        figures.print_repaint("repaint / black fill");
        print("  share: dialog background erase", erase_share, "");
        print("  share: the two point fonts", font_share, "");
        print("  share: pen layers with the numbers", pen_share, "");
        figures.print_hover_and_press("slower hover pass / repaint");
        print("peak working set (bench process)", peak, "MiB");
    }

    const std::string game = build + "/src/win32/app/kintrel.exe";
    const auto [game_ms, floor_ms, start_ratio, game_peak, floor_peak, peak_ratio] =
        compare_starts(dpy, {"wine", game}, session::texts::title,
                       {"wine", build + "/tools/bench/floor_window.exe"}, runs);
    std::printf("\nStart to first painted board, warm Wine, interleaved with the floor window:\n");
    print("kintrel.exe", game_ms, "ms");
    print("minimal window painting black", floor_ms, "ms");
    print("kintrel / floor", start_ratio, "x");
    print("peak resident set, kintrel.exe", game_peak, "MiB");
    print("peak resident set, floor window", floor_peak, "MiB");
    print("kintrel / floor", peak_ratio, "x");

    struct stat info {};
    if (stat(game.c_str(), &info) == 0)
        std::printf("\nkintrel.exe size (stripped): %lld bytes (%.2f MB)\n",
                    static_cast<long long>(info.st_size), info.st_size / 1e6);
    if (argc > 3)
        native_report(dpy, argv[3], runs, game_ms);
    XCloseDisplay(dpy);
    return 0;
}
