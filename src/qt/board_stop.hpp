// The board's keyboard focus stop and its accessible object: a widget of no size of its own
// (the window paints the board), which takes Tab focus between the levels and Exit and tells
// the session when it gains or loses it; assistive technology reads the session's words.
#pragma once

#include "session/game_session.hpp"

#include <QAccessibleWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace kintrel::qt {

class board_stop final : public QWidget {
    Q_OBJECT
  public:
    board_stop(session::game_session& session, QWidget* parent);

    // Runs with the session's answer whenever the focus comes or goes.
    std::function<void(const session::response&)> on_focus;

    session::game_session& game() const { return session_; }
    // Raises the accessibility events for what changed since the last call: the description
    // (the board's state), and the value (the session's latest announcement).
    void state_changed();
    // How many description and value changes were raised: assistive technology hears of them
    // only where the platform has it listening, which the offscreen platform never has.
    std::uint64_t descriptions_raised() const { return descriptions_raised_; }
    std::uint64_t values_raised() const { return values_raised_; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    session::game_session& session_;
    std::string last_description_;
    std::uint64_t last_announcement_ = 0;
    std::uint64_t descriptions_raised_ = 0;
    std::uint64_t values_raised_ = 0;
};

// The board as assistive technology sees it: its name, its state as the description, the
// latest announcement as its value, and the board's area on the screen.
class board_accessible final : public QAccessibleWidget {
  public:
    explicit board_accessible(board_stop* stop);
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;

  private:
    board_stop* stop() const;
};

} // namespace kintrel::qt
