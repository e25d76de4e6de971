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
#include <filesystem>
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

// A variable that is set but empty counts as unset and gives the fallback.
std::string env_or(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// An empty result means that no build was given; otherwise it is the root folder under which the
// game and the window probe are found.
std::string win_build() {
    return env_or("KINTREL_WIN_BUILD", "");
}

// Without a Win32 build there is no game to drive: every test says so and skips.
class needs_win_build : public ::testing::Environment {
  public:
    void SetUp() override {
        if (win_build().empty())
            GTEST_SKIP() << "KINTREL_WIN_BUILD is not set: the end-to-end tests drive the Win32 "
                            "build under Wine; tools/test.sh runs them";
    }
};
// The initialiser does the work: it registers the environment before main runs the tests.
// googletest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const skip_without_win_build =
    ::testing::AddGlobalTestEnvironment(new needs_win_build);

// The connection is opened on the first call and shared from then on by the pixel, cursor and
// window reads. A failed open is remembered too, so later calls throw again without a new attempt.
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

// googletest finds this function through the namespace of level_read, so it has to stay in the
// same one.
void PrintTo(const level_read& read, std::ostream* out) {
    *out << (read.value ? std::to_string(*read.value) : std::string("no DWORD value"))
         << " (reg query exit status " << read.status << ", output \"" << read.output << "\")";
}

// The value stays empty when reg.exe fails, when Level is not listed, or when it has another type;
// status and output tell these cases apart.
level_read stored_level(const std::string& app) {
    level_read read;
    read.status =
        run_command({"wine", "reg", "query", level_key(app), "/v", "Level"}, &read.output);
    if (read.status != 0)
        return read;
    std::istringstream lines(read.output);
    std::string name, type, data;
    // The output is read word by word, so the key path and the column spacing do not matter. A
    // line such as "Level REG_DWORD 0x2" gives 2.
    while (lines >> name) {
        if (name != "Level")
            continue;
        // Base 16 accepts the 0x prefix. The cast makes the value signed, so 0xffffffff reads as
        // -1.
        if (lines >> type >> data && type == "REG_DWORD")
            read.value = static_cast<std::int32_t>(std::stoul(data, nullptr, 16));
        break;
    }
    return read;
}

// Deleting the application key first removes whatever an earlier test left. The exit status is
// ignored because the key may not exist yet, and /f keeps reg.exe from waiting for a confirmation.
void store_level(const std::string& type, const std::string& data, const std::string& app) {
    run_command({"wine", "reg", "delete", "HKCU\\Software\\Tallow Brightmesh\\" + app, "/f"});
    if (!type.empty())
        run_command(
            {"wine", "reg", "add", level_key(app), "/v", "Level", "/t", type, "/d", data, "/f"});
}

game_process::game_process() = default;

game_process::~game_process() {
    // running() comes first because it collects a game that has already ended and clears pid_, so
    // no signal goes to a stale pid.
    if (pid_ > 0 && running()) {
        // A negative pid addresses the whole process group, which reaches children of the wine
        // process as well; the wait below then collects the killed process.
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void game_process::start(const std::string& exe_name) {
    std::string exe = win_build() + "/src/win32/app/kintrel.exe";
    if (exe_name != "kintrel.exe") {
        // The run's own temporary folder: another run on the machine has its own copy.
        const std::string copy = (std::filesystem::temp_directory_path() / exe_name).string();
        std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing);
        exe = copy;
    }
    pid_ = xsession::spawn({"wine", exe});
    // This must be set before find_window, which accepts only windows owned by this pid.
    owner_pid_ = pid_;
    window_ = find_window("kintrel", 30000);
    if (!window_)
        throw std::runtime_error("the game window did not appear");
    // The board is painted once the top-right corner of the client area turns black.
    const auto deadline = clock::now() + 30s;
    // The probe is asked again in each round, since the client area may not be known at first. A
    // width of 0 means no answer yet, and the pixel is then not read.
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
    // WNOHANG makes this a poll. The call that sees the end also collects the process, which works
    // only once, so pid_ is cleared and end_status_ keeps the result for wait_exit.
    if (waitpid(pid_, &end_status_, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

::testing::AssertionResult game_process::wait_exit(int timeout_ms) {
    // On a timeout the game is left running, and the destructor kills it.
    if (!eventually([this] { return !running(); }, timeout_ms))
        return ::testing::AssertionFailure() << "the game still runs after " << timeout_ms << " ms";
    // The signal is tested first because an exit code has meaning only for a process that ended by
    // itself.
    if (WIFSIGNALED(end_status_))
        return ::testing::AssertionFailure()
               << "the game was killed by signal " << WTERMSIG(end_status_);
    if (WEXITSTATUS(end_status_) != 0)
        return ::testing::AssertionFailure()
               << "the game ended with exit code " << WEXITSTATUS(end_status_);
    return ::testing::AssertionSuccess();
}

// An answer that does not start with "client" gives an all-zero rectangle, so callers can test the
// width. The result also replaces client_, the origin for later mouse moves and pixel reads.
rect game_process::client() {
    std::string out;
    const int status = run_command({"wine", win_build() + "/tools/wine/win_probe.exe"}, &out);
    probe_said_ =
        "the probe ended with status " + std::to_string(status) + " and said \"" + out + "\"";
    std::istringstream in(out);
    std::string word;
    rect r;
    if (in >> word && word == "client")
        in >> r.x >> r.y >> r.w >> r.h;
    client_ = r;
    return r;
}

// Asking for a control also refreshes client_ from the same answer. If no line matches the id, the
// result is an empty box, neither visible nor checked.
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
            // For example, "control 1007 10 20 60 18 1 0" gives a box at 10,20 sized 60 by 18,
            // visible and not checked.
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

// The point is relative to the client area as last probed: with its origin at 100,50, move(5, 5)
// goes to 105,55. --sync waits for the pointer to arrive, so a click that follows lands there.
void game_process::move(int x, int y) {
    run_command({"xdotool", "mousemove", "--sync", std::to_string(client_.x + x),
                 std::to_string(client_.y + y)});
}

void game_process::click(int x, int y, int button) {
    move(x, y);
    run_command({"xdotool", "click", std::to_string(button)});
}

// The button stays down until release(), which moves the pointer first and so can let go somewhere
// else.
void game_process::press(int x, int y) {
    move(x, y);
    run_command({"xdotool", "mousedown", "1"});
}

void game_process::release(int x, int y) {
    move(x, y);
    run_command({"xdotool", "mouseup", "1"});
}

// No window is named, so the key goes to whichever one has the keyboard focus.
void game_process::key(const std::string& keysym) {
    run_command({"xdotool", "key", keysym});
}

void game_process::resize_client(int width, int height) {
    run_command({"wine", win_build() + "/tools/wine/win_probe.exe", "resize", std::to_string(width),
                 std::to_string(height)});
    // The stored client area is stale after a resize, and later clicks and pixel reads depend on
    // it.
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
    // The name must be copied before XFree, because it lies in the block being freed.
    std::string name = cursor->name ? cursor->name : "";
    XFree(cursor);
    return name;
}

unsigned long game_process::find_window(const std::string& title, int timeout_ms) {
    // Titles are compared exactly: the help window "Kintrel" and the game "kintrel" differ in case.
    // Only this game's windows count, whatever else the display shows.
    Window found = 0;
    // The result of the wait is not needed: found stays 0 on a timeout, and 0 is no window id.
    eventually(
        [&] {
            found = xsession::find_top_level(display(), title, owner_pid_);
            return found != 0;
        },
        timeout_ms);
    return found;
}

bool game_process::window_gone(const std::string& title, int timeout_ms) {
    // This is also true at once if the window never appeared, so a test should see it open first.
    return eventually([&] { return count_windows(title) == 0; }, timeout_ms);
}

int game_process::count_windows(const std::string& title) {
    return xsession::count_top_level(display(), title, owner_pid_);
}

} // namespace kintrel::e2e
