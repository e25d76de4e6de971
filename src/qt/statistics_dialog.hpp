// The statistics window: the figures of every level in a table, the chart of one level's latest
// solve times (its numbers also as text for a screen reader), and a reset that asks first.
#pragma once

#include "session/catalog.hpp"
#include "session/statistics.hpp"

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTableWidget;

namespace kintrel::qt {

class statistics_keeper;

// The chart of a level's latest solve times, drawn by the view's painter; its accessible name and
// description carry the chart's numbers as text.
class solve_chart_widget final : public QWidget {
    Q_OBJECT
  public:
    solve_chart_widget(session::language lang, QWidget* parent);

    void show_times(std::vector<std::int32_t> seconds);
    const std::vector<std::int32_t>& times() const { return times_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    session::language lang_;
    std::vector<std::int32_t> times_;
};

class statistics_dialog final : public QDialog {
    Q_OBJECT
  public:
    // Shows the keeper's figures on the day 'today', the chart of 'level' first.
    statistics_dialog(statistics_keeper& keeper, session::language lang, std::int32_t level,
                      session::day_number today, QWidget* parent);

    QTableWidget* table() const { return table_; }
    QComboBox* chart_level() const { return chart_level_; }
    solve_chart_widget* chart() const { return chart_; }
    QPushButton* reset_button() const { return reset_; }
    QPushButton* close_button() const { return close_; }
    // The line the player was told about the stored statistics, shown while there is one.
    QLabel* notice() const { return notice_; }

    // Asks first; only a yes sets every figure back to zero.
    void ask_reset();

  signals:
    // The reset's question, about to be asked (for a driver that must answer it).
    void reset_asked(QMessageBox* question);

  private:
    void show_figures();
    void show_chart();

    statistics_keeper& keeper_;
    session::language lang_;
    session::day_number today_;
    QTableWidget* table_;
    QComboBox* chart_level_;
    solve_chart_widget* chart_;
    QLabel* notice_;
    QPushButton* reset_;
    QPushButton* close_;
};

// The Statistics command: the window, modal over 'parent', until the player closes it.
void show_statistics(QWidget* parent, statistics_keeper& keeper, session::language lang,
                     std::int32_t level, session::day_number today);

} // namespace kintrel::qt
