// Drives the real game under Wine on the test display: start and stop it, click, type, read
// pixels and the cursor from the X server, query the window probe and the registry.
#pragma once

#include "process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace kintrel::e2e {

struct rect {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

struct control_info {
    rect box; // client coordinates of the game window
    bool visible = false;
    bool checked = false;
};

// Runs a program to its end with detached stdio; see the xsession helpers.
using xsession::run_command;

// A read of the level value with what reg.exe said, so that a failed check shows what it saw.
struct level_read {
    std::optional<std::int64_t> value; // a REG_DWORD value, or none
    int status = -1;                   // reg.exe's exit status
    std::string output;                // its raw output
    friend bool operator==(const level_read& read, std::optional<std::int64_t> expected) {
        return read.value == expected;
    }
};
void PrintTo(const level_read& read, std::ostream* out);

// The registry value HKCU\Software\Tallow Brightmesh\<app>\Configure\Level.
level_read stored_level(const std::string& app = "kintrel");
// Writes the value with the given reg.exe type (REG_DWORD, REG_SZ, REG_BINARY, REG_QWORD), or
// deletes the whole application key when type is empty.
void store_level(const std::string& type, const std::string& data,
                 const std::string& app = "kintrel");

class game_process {
  public:
    game_process();
    ~game_process(); // kills the game if a test left it running
    game_process(const game_process&) = delete;
    game_process& operator=(const game_process&) = delete;

    // Starts kintrel.exe (or a copy under another name) and waits for its first painted board.
    void start(const std::string& exe_name = "kintrel.exe");
    bool running();
    // Waits for the process to end; a success only when it ended by itself with exit code 0.
    ::testing::AssertionResult wait_exit(int timeout_ms = 30000);

    // Client area on the screen and the controls, as the probe reports them now.
    rect client();
    // What the probe answered to the last client(), for a failure message.
    const std::string& probe_said() const { return probe_said_; }
    control_info control(int id);

    void click(int client_x, int client_y, int button = 1);
    void press(int client_x, int client_y);   // button down only
    void release(int client_x, int client_y); // button up only
    void move(int client_x, int client_y);
    void key(const std::string& keysym); // xdotool key syntax: "n", "shift+h", "ctrl+h", "Escape"
    void resize_client(int width, int height);

    // 0x00RRGGBB of the pixel at a client point, read from the X server.
    std::uint32_t pixel(int client_x, int client_y);
    // The X cursor's name (for example "hand2"), or "" when it has none.
    std::string cursor_name();
    // X window id of a visible top-level window of this game with exactly this title, or 0.
    unsigned long find_window(const std::string& title, int timeout_ms = 10000);
    // True once no visible window of this game has this title any more.
    bool window_gone(const std::string& title, int timeout_ms = 10000);
    // How many visible windows of this game have exactly this title now.
    int count_windows(const std::string& title);

    unsigned long window() const { return window_; }

  private:
    int pid_ = -1;
    // The pid that owns the game's windows; kept after the process has ended.
    long owner_pid_ = 0;
    int end_status_ = 0;
    std::string probe_said_;
    unsigned long window_ = 0;
    rect client_;
};

// Polls until check() holds, and says whether it did before the deadline. The generous deadline
// only bounds a failing run: a passing one goes on as soon as the game has done its part.
template <typename Check> bool eventually(Check check, int timeout_ms = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// RGB of a COLORREF-style colour (0x00BBGGRR) as the X server reports pixels (0x00RRGGBB).
constexpr std::uint32_t x_rgb(std::uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

} // namespace kintrel::e2e
