// The end-to-end driver: processes, xdotool input, X pixels and cursor, probe and registry.
#include "desktop.hpp"
#include "x_windows.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kintrel::e2e {
namespace {

using namespace std::chrono_literals;
using clock = std::chrono::steady_clock;

std::string env_or(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string win_build() {
    const std::string dir = env_or("KINTREL_WIN_BUILD", "");
    if (dir.empty())
        throw std::runtime_error(
            "KINTREL_WIN_BUILD is not set; run the tests through tools/test.sh");
    return dir;
}

Display* display() {
    static Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        throw std::runtime_error("cannot open the X display");
    return dpy;
}

std::string level_key(const std::string& app) {
    return "HKCU\\Software\\Tallow Brightmesh\\" + app + "\\Configure";
}

} // namespace

std::optional<std::int64_t> stored_level(const std::string& app) {
    std::string out;
    if (run_command({"wine", "reg", "query", level_key(app), "/v", "Level"}, &out) != 0)
        return std::nullopt;
    std::istringstream lines(out);
    std::string name, type, data;
    while (lines >> name) {
        if (name != "Level")
            continue;
        lines >> type >> data;
        if (type != "REG_DWORD")
            return std::nullopt;
        return static_cast<std::int32_t>(std::stoul(data, nullptr, 16));
    }
    return std::nullopt;
}

void store_level(const std::string& type, const std::string& data, const std::string& app) {
    run_command({"wine", "reg", "delete", "HKCU\\Software\\Tallow Brightmesh\\" + app, "/f"});
    if (!type.empty())
        run_command(
            {"wine", "reg", "add", level_key(app), "/v", "Level", "/t", type, "/d", data, "/f"});
}

game_process::game_process() = default;

game_process::~game_process() {
    if (pid_ > 0 && running()) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void game_process::start(const std::string& exe_name) {
    std::string exe = win_build() + "/src/win32/app/kintrel.exe";
    if (exe_name != "kintrel.exe") {
        const std::string copy = "/tmp/kintrel-e2e-" + exe_name;
        run_command({"cp", exe, copy});
        exe = copy;
    }
    pid_ = xsession::spawn({"wine", exe});
    window_ = find_window("kintrel", 30000);
    if (!window_)
        throw std::runtime_error("the game window did not appear");
    // The board is painted once the top-right corner of the client area turns black.
    const auto deadline = clock::now() + 15s;
    for (;;) {
        client_ = client();
        if (client_.w > 0 && pixel(client_.w - 4, 4) == 0)
            break;
        if (clock::now() > deadline)
            throw std::runtime_error("the board was never painted");
        std::this_thread::sleep_for(50ms);
    }
}

bool game_process::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

bool game_process::wait_exit(int timeout_ms) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running()) {
        if (clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

rect game_process::client() {
    std::string out;
    run_command({"wine", win_build() + "/tools/wine/win_probe.exe"}, &out);
    std::istringstream in(out);
    std::string word;
    rect r;
    if (in >> word && word == "client")
        in >> r.x >> r.y >> r.w >> r.h;
    client_ = r;
    return r;
}

control_info game_process::control(int id) {
    std::string out;
    run_command({"wine", win_build() + "/tools/wine/win_probe.exe", std::to_string(id)}, &out);
    std::istringstream in(out);
    std::string line;
    control_info info;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        int got = 0, visible = 0, checked = 0;
        words >> kind;
        if (kind == "client") {
            words >> client_.x >> client_.y >> client_.w >> client_.h;
        } else if (kind == "control" && words >> got && got == id &&
                   words >> info.box.x >> info.box.y >> info.box.w >> info.box.h >> visible >>
                       checked) {
            info.visible = visible != 0;
            info.checked = checked != 0;
        }
    }
    return info;
}

void game_process::move(int x, int y) {
    run_command({"xdotool", "mousemove", "--sync", std::to_string(client_.x + x),
                 std::to_string(client_.y + y)});
}

void game_process::click(int x, int y, int button) {
    move(x, y);
    run_command({"xdotool", "click", std::to_string(button)});
}

void game_process::press(int x, int y) {
    move(x, y);
    run_command({"xdotool", "mousedown", "1"});
}

void game_process::release(int x, int y) {
    move(x, y);
    run_command({"xdotool", "mouseup", "1"});
}

void game_process::key(const std::string& keysym) {
    run_command({"xdotool", "key", keysym});
}

void game_process::resize_client(int width, int height) {
    run_command({"wine", win_build() + "/tools/wine/win_probe.exe", "resize", std::to_string(width),
                 std::to_string(height)});
    client();
}

std::uint32_t game_process::pixel(int x, int y) {
    return xsession::pixel_at(display(), DefaultRootWindow(display()), client_.x + x,
                              client_.y + y);
}

std::string game_process::cursor_name() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(display());
    if (!cursor)
        return {};
    std::string name = cursor->name ? cursor->name : "";
    XFree(cursor);
    return name;
}

unsigned long game_process::find_window(const std::string& title, int timeout_ms) {
    // Titles are compared exactly: the help window "Kintrel" and the game "kintrel" differ in case.
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        const Window found = xsession::find_top_level(display(), title);
        if (found || clock::now() > deadline)
            return found;
        std::this_thread::sleep_for(20ms);
    }
}

bool game_process::window_gone(const std::string& title, int timeout_ms) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    while (find_window(title, 0)) {
        if (clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace kintrel::e2e
