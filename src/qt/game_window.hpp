// The game window: the board, the level buttons, the push buttons, the clock and the "?" button.
// Every game rule lives in the session; this class turns Qt events into its calls.
#pragma once

#include "session/game_session.hpp"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <array>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kintrel::qt {

class help_face_button;

class game_window final : public QDialog {
    Q_OBJECT
  public:
    explicit game_window(model::random_source source = model::system_random,
                         QWidget* parent = nullptr);
    ~game_window() override;

    // The radio group's value: the checked level button, or the session's none-checked value.
    std::int32_t checked_button() const;
    // The "?" command, also F1: opens the help picture unless it is open already.
    void show_help();
    // H, R and N in either case, from any window of the program. False for any other character.
    bool game_character(std::uint64_t code);

    session::game_session session;

    QRadioButton* level_button(int level) const { return levels_[static_cast<std::size_t>(level)]; }
    QPushButton* reset_button() const { return reset_; }
    QPushButton* new_button() const { return new_; }
    QPushButton* exit_button() const { return exit_; }
    QLabel* notice() const { return notice_; }
    help_face_button* help_button() const { return help_; }
    QTimer& clock() { return clock_; }

  signals:
    // The help picture has opened (for a driver that must answer it).
    void help_shown(QDialog* dialog);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void apply(session::response response);
    void show_level_button();
    void layout_board();
    void exit_game();
    QRect hover_band() const;

    std::array<QRadioButton*, session::level_button_count> levels_{};
    QButtonGroup* level_group_;
    QPushButton* reset_;
    QPushButton* new_;
    QPushButton* exit_;
    QLabel* notice_;
    help_face_button* help_;
    QTimer clock_;
    // The push buttons keep the size they were made with.
    QSize reset_size_;
    QSize new_size_;
    QSize exit_size_;
    bool shown_ = false;
    // A move waiting for its hover pass, drawn over the board without repainting it.
    std::optional<QPoint> hover_point_;
    bool hover_hand_ = false;
    QObject* key_filter_;
};

} // namespace kintrel::qt
