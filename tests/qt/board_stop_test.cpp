// The board as a keyboard focus stop on the offscreen platform: its place in the Tab order, its
// ring in the window's pixels, a whole puzzle solved by keys alone, and its accessible object
// read through Qt's accessibility interface before and after a toggle.
#include "board_stop.hpp"
#include "game_window.hpp"
#include "qt_fixtures.hpp"
#include "view/board_cursor.hpp"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr auto english = kintrel::session::language::en;

using kintrel::model::factor;
using kintrel::qt::game_window;
using kintrel::session::board_cursor;
using kintrel::testing::counting_source;
using kintrel::testing::rgb_of;
using kintrel::testing::shown_pixels;

class board_stop_test : public ::testing::Test {
  protected:
    void open(std::int32_t stored_level = 0) {
        ASSERT_TRUE(window.start(stored_level));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(800, 900);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
    }

    // A key typed where the keyboard focus is, as the player's keyboard types it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // From the checked level button, Tab once: the board.
    void tab_to_the_board() {
        window.level_button(window.session.level_button())->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window.board());
    }

    int cursor_pixels() {
        const QImage shown = shown_pixels(window);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += (shown.pixel(x, y) & 0xFFFFFF) ==
                         (rgb_of(kintrel::view::cursor_color) & 0xFFFFFF);
        return count;
    }

    game_window window{counting_source()};
};

TEST_F(board_stop_test, tab_runs_levels_board_exit_new_reset_menu_and_only_the_board_shows_a_ring) {
    open();
    EXPECT_EQ(cursor_pixels(), 0);
    tab_to_the_board();
    EXPECT_TRUE(window.session.board_focused());
    // Two rings, each 18 x 18 pixels round a blob less its 14 x 14 inside.
    EXPECT_EQ(cursor_pixels(), 2 * (18 * 18 - 14 * 14));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.exit_button());
    EXPECT_FALSE(window.session.board_focused());
    EXPECT_EQ(cursor_pixels(), 0) << "the ring goes with the focus";
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.new_button());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.reset_button());
    // Undo and Redo are off with no history: the puzzle menu's button comes next.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.button(kintrel::session::command::puzzle_menu));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.level_button(0));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.button(kintrel::session::command::puzzle_menu));
    window.exit_button()->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.board());
}

TEST_F(board_stop_test, a_press_on_a_blob_toggles_without_taking_the_focus) {
    open();
    window.exit_button()->setFocus(Qt::OtherFocusReason);
    const kintrel::view::rect blob =
        window.session.geometry().blob(kintrel::view::blob_row::upper_left_yellow, 0);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(blob.x + 5, blob.y + 5));
    EXPECT_EQ(window.session.yellow_bits(), 1u << 8);
    EXPECT_EQ(QApplication::focusWidget(), window.exit_button());
    EXPECT_FALSE(window.session.board_focused());
}

TEST_F(board_stop_test, enter_on_the_board_toggles_and_leaves_the_window_open) {
    open();
    tab_to_the_board();
    press(Qt::Key_Return);
    EXPECT_EQ(window.session.yellow_bits(), 1u << 8);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.result(), 0);
    press(Qt::Key_Enter);
    EXPECT_EQ(window.session.yellow_bits(), 0u);
    EXPECT_TRUE(window.isVisible());
}

// Two masks whose product is the Target row: a search over every pair of odd masks of at most
// n + 1 bits (the drawn factors are odd primes).
std::optional<std::pair<std::uint32_t, std::uint32_t>>
factors_of(const std::vector<std::int32_t>& target, int n) {
    for (std::uint32_t cyan = 1; cyan < 2u << n; cyan += 2)
        for (std::uint32_t yellow = 1; yellow < 2u << n; yellow += 2) {
            const kintrel::model::coeff_row product =
                kintrel::model::product_coeffs(cyan, yellow, n);
            bool same = true;
            for (int p = 0; p <= 2 * n && same; ++p)
                same = product[static_cast<std::size_t>(p)] == target[static_cast<std::size_t>(p)];
            if (same)
                return std::make_pair(cyan, yellow);
        }
    return std::nullopt;
}

TEST_F(board_stop_test, a_whole_puzzle_is_solved_by_the_keyboard_alone) {
    open();
    const int n = window.session.degree();
    const auto answer = factors_of(window.session.target_row(), n);
    ASSERT_TRUE(answer);
    tab_to_the_board();
    for (const factor which : {factor::yellow, factor::cyan}) {
        const std::uint32_t want = which == factor::cyan ? answer->first : answer->second;
        for (int bit = n; bit >= 0; --bit) {
            if (((want >> bit) & 1u) == 0)
                continue;
            if (window.session.cursor().which != which)
                press(Qt::Key_Down);
            while (window.session.cursor().bit > bit)
                press(Qt::Key_Right);
            while (window.session.cursor().bit < bit)
                press(Qt::Key_Left);
            ASSERT_EQ(window.session.cursor(), (board_cursor{which, bit}));
            press(Qt::Key_Space);
        }
    }
    EXPECT_TRUE(window.session.solved());
    EXPECT_EQ(window.session.cyan_bits(), answer->first);
    EXPECT_EQ(window.session.yellow_bits(), answer->second);
    EXPECT_TRUE(window.isVisible());
}

// "Total: 0 1 ..." up to its end, and the count before "column(s)".
std::string total_of(const std::string& description) {
    const std::size_t at = description.find("Total: ");
    return at == std::string::npos ? "" : description.substr(at, description.find('.', at) - at);
}
std::string wrong_of(const std::string& description) {
    return description.substr(0, description.find(" column"));
}

TEST_F(board_stop_test, its_accessible_object_carries_the_state_and_raises_its_changes) {
    open();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window.board());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Kintrel board"));
    EXPECT_TRUE(board->state().focusable);
    const std::string before = board->text(QAccessible::Description).toStdString();
    EXPECT_EQ(total_of(before), "Total: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") << before;
    EXPECT_EQ(wrong_of(before), std::to_string(window.session.wrong_columns())) << before;
    EXPECT_TRUE(board->rect().contains(window.mapToGlobal(QPoint(35, 319))))
        << "the board's area holds its first blob";

    tab_to_the_board();
    // Yellow bit 0, then cyan bit 0 over it: Total has a 1 at power 0, where every Target has
    // one (both drawn factors are odd), so one column fewer is wrong.
    press(Qt::Key_End);
    EXPECT_EQ(board->text(QAccessible::Value).toStdString(),
              "Cursor on yellow line, bit 0, off; a toggle changes no column.");
    press(Qt::Key_Space);
    press(Qt::Key_Up);
    EXPECT_EQ(board->text(QAccessible::Value).toStdString(),
              "Cursor on cyan line, bit 0, off; a toggle changes power 0.");
    const std::uint64_t descriptions = window.board()->descriptions_raised();
    const std::uint64_t values = window.board()->values_raised();
    press(Qt::Key_Space);
    const std::string after = board->text(QAccessible::Description).toStdString();
    EXPECT_EQ(total_of(after), "Total: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1") << after;
    EXPECT_EQ(wrong_of(after), std::to_string(std::stoi(wrong_of(before)) - 1)) << after;
    EXPECT_EQ(wrong_of(after), std::to_string(window.session.wrong_columns())) << after;
    EXPECT_EQ(window.board()->descriptions_raised(), descriptions + 1);
    EXPECT_EQ(window.board()->values_raised(), values + 1);
    EXPECT_EQ(
        board->text(QAccessible::Value).toStdString(),
        "Cyan line, bit 0, now on. " +
            kintrel::session::texts::wrong_columns_text(english, window.session.wrong_columns()) +
            ".");
    // A key that changes nothing raises nothing.
    press(Qt::Key_F2);
    EXPECT_EQ(window.board()->descriptions_raised(), descriptions + 1);
}

} // namespace
