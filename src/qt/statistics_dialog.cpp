// The statistics window's table, chart and reset, every text from the catalog.
#include "statistics_dialog.hpp"

#include "qt_draw_context.hpp"
#include "statistics_store.hpp"

#include "model/levels.hpp"
#include "session/statistics_texts.hpp"
#include "view/solve_chart.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace kintrel::qt {

namespace {

// The text itself is the lookup key: translate finds its wording for the language, and the bytes
// it gives are read as UTF-8.
QString in_language(session::language lang, const char* text) {
    return QString::fromUtf8(session::translate(lang, text));
}

QString text_of(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

// Ends by showing an empty list of times, so the accessible description is filled in before any
// level has been chosen.
solve_chart_widget::solve_chart_widget(session::language lang, QWidget* parent)
    : QWidget(parent), lang_(lang) {
    setFixedSize(view::chart_width, view::chart_height);
    setAccessibleName(in_language(lang, session::texts::solve_chart_name));
    show_times({});
}

// The picture and its spoken description come from the same times, so they are replaced together.
// update() only schedules a repaint; paintEvent reads times_ later, which is why the widget keeps
// its own list.
void solve_chart_widget::show_times(std::vector<std::int32_t> seconds) {
    times_ = std::move(seconds);
    setAccessibleDescription(text_of(session::texts::solve_times_text(lang_, times_)));
    update();
}

void solve_chart_widget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Declared after the painter and so destroyed before it: its destructor restores the painter's
    // state and needs the painter alive.
    qt_draw_context dc(painter);
    session::texts::paint_solve_chart(dc, {0, 0, width(), height()}, lang_, times_);
}

// Builds every control, then connects the signals, then fills in the figures. The day is fixed
// here, so a refresh after a reset still counts from the same today_.
statistics_dialog::statistics_dialog(statistics_keeper& keeper, session::language lang,
                                     std::int32_t level, session::day_number today, QWidget* parent)
    : QDialog(parent), keeper_(keeper), lang_(lang), today_(today),
      table_(new QTableWidget(model::level_count,
                              static_cast<int>(std::size(session::texts::statistics_headers)),
                              this)),
      chart_level_(new QComboBox(this)), chart_(new solve_chart_widget(lang, this)),
      notice_(new QLabel(this)),
      reset_(new QPushButton(in_language(lang, session::texts::reset_statistics), this)),
      close_(new QPushButton(in_language(lang, session::texts::close_statistics), this)) {
    setObjectName(QStringLiteral("statistics_dialog"));
    setWindowTitle(in_language(lang, session::texts::statistics_title));
    setModal(true);

    // A row per level, named by the level.
    table_->setAccessibleName(in_language(lang, session::texts::statistics_title));
    QStringList columns;
    for (const char* header : session::texts::statistics_headers)
        columns << in_language(lang, header);
    table_->setHorizontalHeaderLabels(columns);
    QStringList rows;
    // Table rows and chart choices are filled in one pass, so a row number, a combo box index and
    // a level number are the same thing; show_figures and show_chart rely on that.
    for (const model::level_info& l : model::levels) {
        rows << in_language(lang, l.name);
        chart_level_->addItem(in_language(lang, l.name));
    }
    table_->setVerticalHeaderLabels(rows);
    table_->setCornerButtonEnabled(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every row and column shows at once: the table is as large as its cells.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    auto* const chart_label =
        new QLabel(in_language(lang, session::texts::chart_level_label), this);
    chart_label->setBuddy(chart_level_);
    notice_->setWordWrap(true);

    auto* const chart_row = new QHBoxLayout;
    chart_row->addWidget(chart_label);
    chart_row->addWidget(chart_level_);
    chart_row->addStretch();
    auto* const buttons = new QDialogButtonBox(this);
    // The roles only settle where the buttons stand; what a click does comes from the connections
    // below.
    buttons->addButton(reset_, QDialogButtonBox::ResetRole);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    close_->setDefault(true);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addWidget(table_);
    layout->addLayout(chart_row);
    layout->addWidget(chart_);
    layout->addWidget(buttons);
    // The dialog follows its layout's size hint and the player cannot resize it, so it grows or
    // shrinks as the notice comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(reset_, &QPushButton::clicked, this, &statistics_dialog::ask_reset);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the combo box is filled, since adding the first item already changes the
    // current index and would call show_chart too early.
    connect(chart_level_, &QComboBox::currentIndexChanged, this, &statistics_dialog::show_chart);

    // A level outside the table, such as -1, falls back to the first. Choosing index 0 changes
    // nothing and sends no signal, so the chart's first drawing is left to show_figures.
    chart_level_->setCurrentIndex(level >= 0 && level < model::level_count ? level : 0);
    show_figures();
    close_->setFocus();
}

// Reads everything from the keeper anew, both at construction and after a reset, and ends with the
// chart so that it never lags behind the table.
void statistics_dialog::show_figures() {
    notice_->setText(keeper_.notice());
    // A hidden label takes no room in the layout, so an empty notice leaves no gap above the
    // table.
    notice_->setVisible(!keeper_.notice().isEmpty());
    for (std::int32_t level = 0; level < model::level_count; ++level) {
        const session::level_figures f = keeper_.figures().figures(level, today_);
        const std::vector<std::string> cells = session::texts::figure_cells(lang_, f);
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            auto* const item = new QTableWidgetItem(text_of(cells[column]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns its items and deletes the one being replaced, so refreshing does not
            // pile them up.
            table_->setItem(level, column, item);
        }
    }
    show_chart();
}

void statistics_dialog::show_chart() {
    const auto times = keeper_.figures().recent_seconds(chart_level_->currentIndex());
    chart_->show_times({times.begin(), times.end()});
}

// Nothing is reset unless the player clicks the confirming button; Enter at the outset, Escape and
// the close box all lead to the button that keeps the statistics.
void statistics_dialog::ask_reset() {
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         in_language(lang_, session::texts::reset_question), QMessageBox::NoButton,
                         this);
    QPushButton* const yes = question.addButton(
        in_language(lang_, session::texts::reset_statistics), QMessageBox::DestructiveRole);
    QPushButton* const no = question.addButton(in_language(lang_, session::texts::keep_statistics),
                                               QMessageBox::NoRole);
    question.setDefaultButton(no);
    question.setEscapeButton(no);
    // Sent before exec(), which blocks until the box is answered, and after both buttons exist, so
    // a listener can arrange its answer.
    emit reset_asked(&question);
    question.exec();
    if (question.clickedButton() != yes)
        return;
    keeper_.reset();
    show_figures();
}

// Returns only once the dialog has closed; the dialog lives on this stack frame and uses the
// keeper throughout.
void show_statistics(QWidget* parent, statistics_keeper& keeper, session::language lang,
                     std::int32_t level, session::day_number today) {
    statistics_dialog dialog(keeper, lang, level, today, parent);
    dialog.exec();
}

} // namespace kintrel::qt
