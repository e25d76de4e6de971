// The main game window: board, level buttons, push buttons, clock and the "?" button.
#pragma once

#include "framework/bitmap_button.hpp"
#include "framework/dialog.hpp"
#include "session/game_session.hpp"
#include "ui/level_select_backgnd.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kintrel::ui {

// The private message that carries a game key: wParam game_key_wparam, lParam the key's code.
inline constexpr UINT WM_GAME_KEY = WM_USER + 100;
inline constexpr WPARAM game_key_wparam = 2;
inline constexpr UINT_PTR game_timer_id = 1;

class CkintrelDlg : public framework::CDialogEx {
  public:
    // parent null: the owner is the application's main window, or none when it is this one.
    explicit CkintrelDlg(framework::CWnd* parent = nullptr,
                         model::random_source source = model::system_random,
                         session::clock_source clock = session::steady_milliseconds);

    // The level in force at the start, before the window is made.
    void set_stored_level(std::int32_t level) { stored_level_ = level; }
    BOOL OnInitDialog() override;
    void DoDataExchange(framework::CDataExchange* exchange) override;
    // Exit: the level buttons are read back, and the game ends confirmed.
    void OnOK() override;
    // Escape, or the window menu's Close: the game ends dismissed.
    void OnCancel() override;
    // What to store once the window has gone (none after a failed start).
    std::optional<std::int32_t> level_to_store();
    // A key message of any window of the program, before it is dispatched: F1 and typed
    // characters go through the session's key table. True when the game took the key.
    bool game_key_message(const MSG& msg);
    // The cell-size rule, then the push buttons on the row under the board.
    void layout_board();

    view::board_geometry geometry() const { return session.geometry(); }

    static const framework::message_map* class_message_map();
    const framework::message_map* GetMessageMap() const override { return class_message_map(); }

    HICON app_icon = nullptr;
    RECT reset_rect{};
    RECT new_rect{};
    RECT exit_rect{};
    // The game, its level, its cell size and its help-picture guard.
    session::game_session session;
    HWND reset_button = nullptr;
    HWND new_button = nullptr;
    HWND exit_button = nullptr;
    std::unique_ptr<framework::CBitmapButton> help_button;
    // Controls 1005, 1006, 1007 and 1008, in this order.
    std::array<level_select_backgnd, 4> level_backgnds;

  protected:
    // Tells the player that no puzzle could be drawn; the window then closes.
    virtual void report_start_failure();

  private:
    LRESULT OnSysCommand(WPARAM wparam, LPARAM lparam);
    void OnPaint();
    LRESULT OnQueryDragIcon(WPARAM wparam, LPARAM lparam);
    LRESULT OnLButtonDown(WPARAM wparam, LPARAM lparam);
    LRESULT OnLButtonUp(WPARAM wparam, LPARAM lparam);
    LRESULT OnMouseMove(WPARAM wparam, LPARAM lparam);
    LRESULT on_game_key(WPARAM wparam, LPARAM lparam);
    void on_reset();
    void on_new();
    LRESULT OnSize(WPARAM wparam, LPARAM lparam);
    void on_help_button();
    void on_easy() { on_level(0); }
    void on_medium() { on_level(1); }
    void on_hard() { on_level(2); }
    LRESULT OnTimer(WPARAM wparam, LPARAM lparam);
    LRESULT OnHelpMessage(WPARAM wparam, LPARAM lparam);

    void on_level(int level);
    session::focus_place focus_place_of(HWND target) const;
    // Carries out what the session asked for after a call.
    void apply(session::response response);
    void add_about_item();

    std::int32_t stored_level_ = 0;
    session::ending ending_ = session::ending::dismissed;
    std::int32_t checked_level_ = session::no_level;
};

} // namespace kintrel::ui
