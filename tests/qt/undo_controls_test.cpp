// The Undo and Redo buttons of the Qt window: they act through the session, follow its history,
// and at 800 x 900 and larger stand where they cover no drawn pixel of the board, solved or not,
// and no other control.
#include "game_window.hpp"
#include "qt_fixtures.hpp"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using kintrel::qt::game_window;
using kintrel::session::command;
using kintrel::testing::counting_source;
using kintrel::testing::painted_board;

// The level and client size of one layout check. Both go into the test's name, so two cases may
// share a level only if their sizes differ.
struct size_case {
    int level;
    QSize client;
};

// Both the parameterised layout test and the plain history test use this fixture. GetParam() has
// no value in a TEST_F, which is why open() takes its level and size as arguments.
class undo_controls : public ::testing::TestWithParam<size_case> {
  protected:
    void open(int level, QSize client) {
        ASSERT_TRUE(window.start(level));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The events are processed after the resize so that its handlers have run before a test
        // reads any geometry.
        window.resize(client);
        QApplication::processEvents();
    }

    // Drawn pixels of the board (anything but its black) under a button.
    int drawn_under(const QPushButton* button) {
        const QImage board = painted_board(window);
        // Clipping keeps the pixel reads within the window. A button wholly outside gives an empty
        // rectangle, so neither loop runs and the count is 0.
        const QRect r = button->geometry() & QRect(QPoint(0, 0), window.size());
        int drawn = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <=: a top of
        // 10 and a height of 20 end at 29.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                drawn += (board.pixel(x, y) & 0xFFFFFF) != 0;
        return drawn;
    }

    game_window window{counting_source()};
};

TEST_P(undo_controls, cover_no_drawn_pixel_and_no_control) {
    const size_case& c = GetParam();
    open(c.level, c.client);
    // Unsolved comes first because the second round plays on in the same window.
    for (const bool solved : {false, true}) {
        if (solved) {
            // The limit of 64 ends the loop even if hints never solve the board; the assertion
            // below then reports it.
            for (int i = 0; i < 64 && !window.session.solved(); ++i)
                window.session.hint();
            ASSERT_TRUE(window.session.solved());
        }
        for (const command what : {command::undo, command::redo}) {
            const QPushButton* button = window.button(what);
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(button->text().toStdString() + (solved ? " solved" : ""));
            // Needed beside the pixel count, which ignores whatever part of a button lies outside
            // the window.
            EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(button->geometry()));
            EXPECT_EQ(drawn_under(button), 0);
            // Direct children share the window's coordinates, so their geometries compare without
            // mapping. Undo and Redo are also checked against each other.
            for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != button && other->isVisible()) {
                    EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                        << other->metaObject()->className();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(sizes, undo_controls,
                         ::testing::Values(size_case{0, {800, 900}}, size_case{1, {800, 900}},
                                           size_case{2, {800, 900}}, size_case{2, {1920, 1080}},
                                           size_case{0, {1000, 1400}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores; this
                             // gives, for example, level2_1920x1080.
                             return "level" + std::to_string(info.param.level) + "_" +
                                    std::to_string(info.param.client.width()) + "x" +
                                    std::to_string(info.param.client.height());
                         });

TEST_F(undo_controls, act_through_the_session_and_follow_its_history) {
    open(0, {800, 900});
    QPushButton* undo = window.button(command::undo);
    QPushButton* redo = window.button(command::redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // A hint by its key, so that the window hears of the change as from a player.
    QTest::keyClick(&window, Qt::Key_H);
    EXPECT_TRUE(undo->isEnabled());
    // Both masks are kept because the hint may have set either; redo must bring back the same
    // bits.
    const std::uint32_t yellow = window.session.yellow_bits();
    const std::uint32_t cyan = window.session.cyan_bits();
    undo->click();
    // The OR is zero only when both masks are empty.
    EXPECT_EQ(window.session.yellow_bits() | window.session.cyan_bits(), 0u);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.session.yellow_bits(), yellow);
    EXPECT_EQ(window.session.cyan_bits(), cyan);
    // Undone again by key, so that the Redo button has a move to restore.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.session.yellow_bits() | window.session.cyan_bits(), 0u);
    redo->click();
    EXPECT_EQ(window.session.cyan_bits(), cyan);
    EXPECT_FALSE(redo->isEnabled());
}

} // namespace
