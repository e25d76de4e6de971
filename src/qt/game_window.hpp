// The game window: the board, the level buttons, the push buttons, the clock and the "?" button.
// Every game rule lives in the session; this class turns Qt events into its calls.
#pragma once

#include "session/control_layout.hpp"
#include "session/game_session.hpp"

#include <QDialog>
#include <QPointF>
#include <QRect>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kintrel::qt {

class board_stop;
class help_face_button;

class game_window final : public QDialog {
    Q_OBJECT
  public:
    explicit game_window(model::random_source source = model::system_random,
                         session::clock_source clock = session::steady_milliseconds,
                         QWidget* parent = nullptr);
    ~game_window() override;

    // The stored level comes into force and the first puzzle is drawn; only then do the keys
    // of the program reach the game. False when no puzzle could be drawn.
    bool start(std::int32_t stored_level);
    // What to store once the window has closed (none after a failed start).
    std::optional<std::int32_t> level_to_store();

    // The radio group's value: the checked level button, or session::no_level.
    std::int32_t checked_button() const;
    // The "?" command, also F1: opens the help picture unless it is open already.
    void show_help();
    // A key pressed in any window of the program, through the session's key table. True when
    // the game took it.
    bool game_key(const QKeyEvent& key);
    // Escape and the close box: the game ends dismissed.
    void reject() override;
    // Plays the board a reference names (an ID, "daily", "daily-YYYY-MM-DD", a link to one).
    // Where it names none, nothing changes and the answer is why, in the player's language.
    std::optional<QString> open_reference(const QString& text);
    // A line for the player in a box over the window, as plain text; the game goes on under it.
    void tell(const QString& text);
    // The puzzle menu, its heading first, then its commands in the table's order.
    QMenu* puzzle_menu() const { return menu_; }

    session::game_session session;

    QRadioButton* level_button(int level) const { return levels_[static_cast<std::size_t>(level)]; }
    // A command's push button, or null for a command without one.
    QPushButton* button(session::command what) const {
        return buttons_[static_cast<std::size_t>(what)];
    }
    QPushButton* reset_button() const { return button(session::command::reset); }
    QPushButton* new_button() const { return button(session::command::new_game); }
    QPushButton* exit_button() const { return button(session::command::exit); }
    QLabel* notice() const { return notice_; }
    help_face_button* help_button() const { return help_; }
    // The board's focus stop, between the levels and Exit.
    board_stop* board() const { return board_; }
    QTimer& clock() { return clock_; }

  signals:
    // The help picture has opened (for a driver that must answer it).
    void help_shown(QDialog* dialog);
    // The Statistics command: the program shows them.
    void statistics_requested();
    // A line for the player (why a pasted text named no puzzle) is on show in a box of its own.
    void problem_shown(QWidget* box);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void apply(session::response response);
    void show_level_button();
    // The heading and the enabled entries, as the menu opens.
    void fill_menu();
    // The clipboard's text, as a pasted puzzle.
    void paste_puzzle();
    // Each push button enabled while its command is available (Undo and Redo with a history).
    void show_history();
    void layout_board();
    void exit_game();
    QRect hover_band() const;
    session::focus_place focus_place() const;

    std::array<QRadioButton*, session::level_count> levels_{};
    QButtonGroup* level_group_;
    std::array<QPushButton*, session::command_count> buttons_{};
    // The button row's commands, left to right, and the widths their buttons were made with.
    std::vector<session::command> row_;
    std::vector<int> row_widths_;
    // The controls that keep their distance from the right edge.
    std::vector<std::pair<QWidget*, const session::control*>> anchored_;
    QLabel* notice_;
    QMenu* menu_ = nullptr;
    QAction* menu_heading_ = nullptr;
    help_face_button* help_;
    board_stop* board_;
    // The dialog font's base units, which turn the table's dialog units into this window's pixels.
    session::base_units units_{};
    QTimer clock_;
    bool shown_ = false;
    // A move waiting for its hover pass, drawn over the board without repainting it.
    std::optional<QPointF> hover_point_;
    bool hover_hand_ = false;
    QObject* key_filter_;
    bool filtering_ = false;
    session::ending ending_ = session::ending::dismissed;
    std::int32_t checked_on_exit_ = session::no_level;
};

} // namespace kintrel::qt
