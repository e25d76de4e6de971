// The puzzle menu and the clipboard on the Qt window: Ctrl+C copies the board's reference, Ctrl+V
// opens a copied one or says in a box of its own why it cannot, the menu lists the table's
// entries under the board's name, its button covers nothing of the board at any size, and a bad
// --puzzle is told over the window while a puzzle of the game's own plays.
#include "kintrel_app.hpp"
#include "qt_fixtures.hpp"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

namespace {

using kintrel::qt::game_window;
using kintrel::testing::counting_source;
namespace session = kintrel::session;

struct puzzle_menu_test : ::testing::Test {
    game_window window{counting_source()};
    QPushButton* menu_button() const { return window.button(session::command::puzzle_menu); }
    void open(std::optional<QSize> client = std::nullopt) {
        kintrel::testing::open_window(window, 0, client);
    }
};

TEST_F(puzzle_menu_test, ctrl_c_copies_the_board_and_ctrl_v_opens_a_copied_one) {
    open();
    window.session.set_day_source([] { return session::day_number{20805}; });
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              session::puzzle_id(window.session.puzzle()));
    // A link a friend sent: the board it names, at its level, with the Hard button checked.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("https://example.org/k/#daily-2026-12-17-hard"));
    const std::uint64_t paints = window.session.paints();
    QTest::keyClick(menu_button(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.session.puzzle(), session::daily_puzzle(2, 20804));
    EXPECT_TRUE(window.level_button(2)->isChecked());
    EXPECT_GT(window.session.paints(), paints) << "the new board is painted at once";
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("daily-2026-12-17-hard"));
}

TEST_F(puzzle_menu_test, a_pasted_text_that_names_no_puzzle_is_told_and_changes_nothing) {
    open();
    QTest::keyClick(&window, 'h');
    const session::puzzle_name before = window.session.puzzle();
    const std::uint32_t cyan = window.session.cyan_bits();
    QWidget* told = nullptr;
    QObject::connect(&window, &game_window::problem_shown, &window,
                     [&](QWidget* box) { told = box; });
    // Markup in the text is shown as text, never read.
    QGuiApplication::clipboard()->setText(QStringLiteral("<b>WABA-9NYT</b>"));
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    auto* box = qobject_cast<QMessageBox*>(told);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(),
              session::texts::puzzle_problem(session::puzzle_id_problem::not_an_id));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.session.puzzle(), before);
    EXPECT_EQ(window.session.cyan_bits(), cyan);
    box->accept();
}

TEST_F(puzzle_menu_test, the_menu_lists_the_tables_entries_under_the_boards_name) {
    open();
    QMenu* menu = window.puzzle_menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu_button()->menu(), menu);
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    const std::vector<session::command> entries = session::menu_entries(session::front_end::qt);
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(entries.size() + 1));
    EXPECT_EQ(actions[0]->text().toStdString(),
              "Puzzle " + session::puzzle_id(window.session.puzzle()));
    EXPECT_FALSE(actions[0]->isEnabled());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i + 1)];
        EXPECT_EQ(action->text().toStdString(), session::info(entries[i]).caption);
        EXPECT_EQ(action->isEnabled(), entries[i] != session::command::share)
            << action->text().toStdString();
    }
    EXPECT_EQ(actions[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    // Daily puzzle from the menu: today's of the level in force, named so in the heading.
    window.session.set_day_source([] { return session::day_number{20805}; });
    actions[3]->trigger();
    EXPECT_EQ(window.session.puzzle(), session::daily_puzzle(0, 20805));
    emit menu->aboutToShow();
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Daily puzzle 2026-12-18"));
    // Share result once solved: the share text on the clipboard.
    while (!window.session.solved())
        QTest::keyClick(&window, 'h');
    emit menu->aboutToShow();
    ASSERT_TRUE(actions[4]->isEnabled());
    actions[4]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), window.session.share_text());
}

// The button stands in the board's empty corner: only the board's black under it, at the start
// size and at every larger one, and inside the window.
TEST_F(puzzle_menu_test, the_menu_button_covers_nothing_of_the_board) {
    open();
    for (const QSize client : {window.size(), QSize(800, 900), QSize(1200, 1000), QSize(2000, 900),
                               QSize(640, 1400), QSize(400, 500)}) {
        window.resize(client);
        QApplication::processEvents();
        const QImage board = kintrel::testing::painted_board(window);
        const QRect place = menu_button()->geometry();
        EXPECT_TRUE(window.rect().contains(place)) << client.width() << "x" << client.height();
        int drawn = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                drawn += board.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(drawn, 0) << client.width() << "x" << client.height();
    }
}

TEST(puzzle_on_the_command_line, a_bad_one_is_told_over_the_window_and_a_puzzle_plays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("kintrel.conf")), QSettings::IniFormat);
    game_window window{counting_source()};
    QString told;
    bool over_the_window = false;
    QTimer::singleShot(0, &window, [&] {
        // Posted after the box's own opening: the box is open once this runs.
        QTimer::singleShot(0, &window, [&] {
            auto* box = window.findChild<QMessageBox*>();
            ASSERT_NE(box, nullptr);
            told = box->text();
            over_the_window = box->isVisible() && window.isVisible();
            box->accept();
            window.reject();
        });
    });
    EXPECT_EQ(kintrel::qt::run_game(settings, window, std::string("daily-2999-01-01")), 0);
    EXPECT_EQ(told.toStdString(),
              std::string(session::texts::puzzle_problem(session::puzzle_id_problem::future_day)) +
                  " " + session::texts::new_puzzle_instead);
    EXPECT_TRUE(over_the_window);
    EXPECT_FALSE(window.session.daily_day());
}

TEST(puzzle_on_the_command_line, a_good_one_starts_the_game) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("kintrel.conf")), QSettings::IniFormat);
    game_window window{counting_source()};
    QTimer::singleShot(0, &window, [&] { window.reject(); });
    EXPECT_EQ(kintrel::qt::run_game(settings, window, std::string("RGRZ-JYJB")), 0);
    EXPECT_EQ(window.session.puzzle(), (session::puzzle_name{1, {2039, 1021}}));
    EXPECT_EQ(window.findChild<QMessageBox*>(), nullptr);
}

} // namespace
