// The game window on the offscreen platform: its controls, keys, pointer, hover feedback,
// layout and help picture, read back from the pixels the window shows.
#include "dialog_units.hpp"
#include "game_window.hpp"
#include "help_dialog.hpp"
#include "help_face_button.hpp"
#include "kintrel_app.hpp"
#include "level_colours.hpp"
#include "qt_fixtures.hpp"
#include "view/hover_arrows.hpp"

#include "board_moves.hpp"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

using kintrel::qt::game_window;
using kintrel::testing::counting_source;
using kintrel::testing::painted_board;
using kintrel::testing::rgb_of;
using kintrel::testing::shown_pixels;

// Each test gets its own window, built but not started: nothing is playable until open() has run.
// The helpers then compare two views of the same session, the pixels the window shows and a
// picture painted afresh from its state, so a test changes the state first and reads pixels
// second.
class window_test : public ::testing::Test {
  protected:
    void open(std::int32_t stored_level = 0, QSize client = QSize(800, 900)) {
        ASSERT_TRUE(window.start(stored_level));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The order matters: the resize event has to be delivered before the controls stand at
        // their new places, and repaint() then draws without waiting for the event loop. A client
        // equal to the present size changes nothing, which the notice tests depend on.
        window.resize(client);
        QApplication::processEvents();
        window.repaint();
    }

    // Every board pixel that no control covers matches a fresh paint of the session's state.
    int pixels_unlike_the_board() {
        const QImage shown = shown_pixels(window);
        const QImage expected = painted_board(window);
        // Images of different sizes can't be compared pixel by pixel; -1 makes every check against
        // 0 fail without reading outside either image.
        if (shown.size() != expected.size())
            return -1;
        // Starts from the whole client area and cuts out each visible direct child. The rectangles
        // a QRegion yields don't overlap, so a differing pixel counts once; QRect's bottom() and
        // right() are the last row and column inside, hence the <= in the loops.
        QRegion board(QRect(QPoint(0, 0), window.size()));
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                board -= child->geometry();
        int different = 0;
        for (const QRect& r : board)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    different += shown.pixel(x, y) != expected.pixel(x, y);
        return different;
    }

    // Fetches the picture anew on every call, so two calls around a change see the state before
    // and after it. The mask drops the alpha byte, which lets black compare equal to 0.
    QRgb shown_at(int x, int y) { return shown_pixels(window).pixel(x, y) & 0xFFFFFF; }

    // The key event goes straight to the target, whether or not it has the focus; without a target
    // the window itself receives it.
    void type(char letter, QWidget* target = nullptr) {
        QTest::keyClick(target != nullptr ? target : &window, letter);
    }

    // Runs steps while the help picture is open, then closes it with OK.
    void with_help_open(const std::function<void(kintrel::qt::help_dialog&)>& steps) {
        // The click on the help button returns only after the picture is closed, so the steps have
        // to run from inside the dialog's own event loop. That is also why the lambdas may hold
        // references to ran and steps.
        bool ran = false;
        const QMetaObject::Connection connection =
            QObject::connect(&window, &game_window::help_shown, &window, [&](QDialog* dialog) {
                // A zero timer puts the steps off until the dialog's loop is running. The dialog
                // pointer is captured by value because the slot's parameter is gone by the time
                // the timer fires.
                QTimer::singleShot(0, dialog, [&, dialog] {
                    steps(static_cast<kintrel::qt::help_dialog&>(*dialog));
                    ran = true;
                    static_cast<kintrel::qt::help_dialog*>(dialog)->ok_button()->click();
                });
            });
        QTest::mouseClick(window.help_button(), Qt::LeftButton);
        // The slot refers to locals of this function, so it must not stay connected after the
        // return.
        QObject::disconnect(connection);
        EXPECT_TRUE(ran);
    }

    game_window window{counting_source()};
};

// 800 x 900 at degree 8: c = 38, N = 304, B = 638; blob 0 of the upper-left yellow row at (30,
// 314).
TEST_F(window_test, controls_sit_at_their_template_places_and_the_help_button_never_moves) {
    open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kintrel"));
    EXPECT_EQ(window.level_button(0)->pos(), QPoint(11, 48));
    EXPECT_EQ(window.level_button(1)->pos(), QPoint(11, 66));
    EXPECT_EQ(window.level_button(2)->pos(), QPoint(11, 84));
    EXPECT_EQ(window.notice()->pos(), QPoint(11, 698));
    EXPECT_EQ(window.help_button()->geometry(), QRect(80, 10, 50, 50));
    // The push buttons keep their template size, 75 x 21, on the row under the board.
    struct row {
        QPushButton* button;
        int x;
    };
    // Reset stands at an eighth of the width, 800 / 8 = 100, and the others follow at steps of
    // 137. The row's y is B + 200 = 638 + 200 = 838.
    for (const row& r : {row{window.reset_button(), 100}, row{window.new_button(), 237},
                         row{window.exit_button(), 374}})
        EXPECT_EQ(r.button->geometry(), QRect(r.x, 838, 75, 21)) << r.button->text().toStdString();
    EXPECT_TRUE(window.exit_button()->isDefault());
    // The template size converted with the font's base units gives 632 x 720, the size other tests
    // rely on the window having before any resize.
    EXPECT_EQ(
        kintrel::qt::dialog_place(kintrel::session::game_client,
                                  kintrel::qt::dialog_base_units(window.exit_button()->font()))
            .size(),
        QSize(632, 720));
    // The button row depends on the client size, so a second, much smaller size is needed to show
    // that the help button's place is fixed and doesn't just happen to fit 800 x 900.
    window.resize(300, 200);
    EXPECT_EQ(window.help_button()->geometry(), QRect(80, 10, 50, 50));
}

TEST_F(window_test, level_buttons_and_notice_show_light_yellow_text_on_black) {
    open(1, window.size()); // the size it starts with: no size change, so the notice stays
    ASSERT_TRUE(window.notice()->isVisible());
    const QImage shown = shown_pixels(window);
    for (QWidget* control :
         {static_cast<QWidget*>(window.level_button(0)),
          static_cast<QWidget*>(window.level_button(1)),
          static_cast<QWidget*>(window.level_button(2)), static_cast<QWidget*>(window.notice())}) {
        // Text is smoothed: its pixels are the text colour or shades of it toward black.
        int text = 0;
        int exact = 0;
        int black = 0;
        const QRgb full = kintrel::qt::level_text_color.rgb() & 0xFFFFFF;
        const QRect r = control->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = shown.pixel(x, y) & 0xFFFFFF;
                const int red = qRed(p);
                // Smoothing toward black scales all channels alike, so a text pixel keeps red
                // equal to green and blue at 100/255 of red: red 128 goes with blue 50. The
                // tolerances absorb rounding, and red above 40 leaves out shades too dark to tell
                // from the ground.
                text += red > 40 && std::abs(red - qGreen(p)) <= 1 &&
                        std::abs(qBlue(p) - red * 100 / 255) <= 2;
                exact += p == full;
                black += p == 0;
            }
        EXPECT_GT(text, 20) << control->objectName().toStdString();
        // Shades alone could come from a dimmer colour; at least one pixel has to carry the full
        // text colour.
        EXPECT_GT(exact, 0);
        EXPECT_GT(black, text);
    }
    EXPECT_TRUE(window.level_button(1)->isChecked());
}

TEST_F(window_test, help_button_shows_the_blue_face_while_held_down) {
    open();
    // Samples (105, 18): the middle of the 50-pixel button across, 8 pixels below its top edge.
    auto ring = [this] { return shown_at(80 + 25, 10 + 8); };
    const QRgb normal = ring();
    EXPECT_GT(qGreen(normal), qBlue(normal));
    // setDown() changes only the look and emits no clicked(), so the help picture doesn't open
    // while the held face is read.
    window.help_button()->setDown(true);
    window.help_button()->repaint();
    const QRgb pressed = ring();
    EXPECT_GT(qBlue(pressed), qGreen(pressed));
    window.help_button()->setDown(false);
}

TEST_F(window_test, moving_the_window_is_no_size_change_and_keeps_the_notice) {
    open(0, QSize(632, 720));
    // open() resized to the size the window already had: no change.
    EXPECT_TRUE(window.notice()->isVisible());
    window.move(40, 40);
    QApplication::processEvents();
    EXPECT_TRUE(window.notice()->isVisible());
}

TEST_F(window_test, a_letter_repaints_the_board_at_once_from_any_control) {
    open();
    const auto target = window.session.target_row();
    type('n', window.reset_button());
    // The state must really have changed before pixels are compared; otherwise a board that was
    // never repainted would match as well.
    ASSERT_NE(window.session.target_row(), target);
    EXPECT_EQ(pixels_unlike_the_board(), 0);

    type('H', window.level_button(0));
    ASSERT_NE(window.session.cyan_bits() | window.session.yellow_bits(), 0u);
    EXPECT_EQ(pixels_unlike_the_board(), 0);

    type('r');
    ASSERT_EQ(window.session.cyan_bits() | window.session.yellow_bits(), 0u);
    EXPECT_EQ(pixels_unlike_the_board(), 0);
}

TEST_F(window_test, a_press_on_a_blob_toggles_its_bit_and_repaints_at_once) {
    open();
    // Kept to show at the end that presses on a yellow blob leave the cyan bits alone. Blob 5
    // starts at x 30 + 5 * 38 = 220 and y 314 - 5 * 38 = 124, and holds bit 8 - 5 = 3.
    const auto cyan = window.session.cyan_bits();
    // Upper-left yellow blob 5 (bit 3) covers x 220..229 and y 124..133 at c = 38.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(220, 124));
    EXPECT_EQ(window.session.yellow_bits(), 1u << 3);
    EXPECT_EQ(pixels_unlike_the_board(), 0);
    // Its high edge misses; the right button does nothing.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(230, 124));
    EXPECT_EQ(window.session.yellow_bits(), 1u << 3);
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(220, 124));
    EXPECT_EQ(window.session.yellow_bits(), 1u << 3);
    EXPECT_EQ(window.session.cyan_bits(), cyan);
}

TEST_F(window_test, hovering_a_blob_draws_arrows_with_the_hand_and_moving_off_erases_them) {
    open();
    ASSERT_TRUE(kintrel::test::press_to_masks(window.session, 0b101, 0, [&](int x, int y) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(x, y));
    }));                                                   // bits 0 and 2
    const int top = window.session.geometry().arrow_top(); // 688
    const QRgb arrow = rgb_of(kintrel::view::arrow_color) & 0xFFFFFF;
    // Over upper-left yellow blob 5 (bit 3) the arrows stand at the columns of powers 3 and 5.
    QTest::mouseMove(&window, QPoint(222, 126));
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    // Bit 3 combined with the set bits 0 and 2 gives powers 3 and 5. Power p stands in column 16 -
    // p, so the arrows are in columns 13 and 11, at x 544 and 468.
    for (const int x : {50 + 13 * 38, 50 + 11 * 38}) {
        EXPECT_EQ(shown_at(x, top + 15), arrow) << x;
        EXPECT_EQ(shown_at(x, top + 1), arrow) << x;
    }
    // Column 12 is power 4, which would need bit 1, and that bit is clear.
    EXPECT_NE(shown_at(50 + 12 * 38, top + 15), arrow);
    // Hovering paints nothing else: the rest of the board is as painted.
    const QImage with_arrows = shown_pixels(window);
    const QImage board = painted_board(window);
    for (int y = 0; y < window.reset_button()->y(); y += 7)
        if (y < top - 3 || y > top + 33) {
            // Samples one column, every seventh row, above the button row. The band from top - 3
            // to top + 33, here 685 to 721, is skipped because the arrows are drawn there.
            ASSERT_EQ(with_arrows.pixel(400, y), board.pixel(400, y)) << y;
        }

    QTest::mouseMove(&window, QPoint(300, 150));
    EXPECT_NE(window.cursor().shape(), Qt::PointingHandCursor);
    // Degree 8 has powers 0 to 16, so all 17 columns are read; each must be back to black, not
    // just the two that had arrows.
    for (int k = 0; k <= 16; ++k)
        EXPECT_EQ(shown_at(50 + k * 38, top + 15), 0u) << k;
}

TEST_F(window_test, a_solved_board_shows_no_hover_feedback) {
    open();
    kintrel::test::hint_to_solution(window.session, [&] { type('h'); });
    ASSERT_TRUE(window.session.solved());
    // The same point brought up the hand and the arrows in the hover test, so their absence here
    // comes from the solved state.
    QTest::mouseMove(&window, QPoint(222, 126));
    EXPECT_NE(window.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(pixels_unlike_the_board(), 0);
}

// A client size and the layout expected for it at degree 8. In each case row_top is 230 + 16 *
// cell_size: 38 gives 838, and -18 gives -58, so a negative cell size is carried through and not
// clamped.
struct size_case {
    int width;
    int height;
    int cell_size;
    int row_top;
};

TEST_F(window_test, layout_follows_every_size_from_nothing_to_very_large) {
    open();
    for (const size_case& s :
         {size_case{0, 0, -18, -58}, size_case{300, 300, 0, 230}, size_case{400, 306, 1, 246},
          size_case{800, 900, 38, 838}, size_case{4000, 3000, 169, 2934}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        window.resize(s.width, s.height);
        QApplication::processEvents();
        window.repaint();
        // Confirms the window accepted the size, with no minimum imposed; the checks below would
        // otherwise describe another layout.
        EXPECT_EQ(window.size(), QSize(s.width, s.height));
        EXPECT_EQ(window.session.geometry().cell_size, s.cell_size);
        EXPECT_EQ(window.reset_button()->y(), s.row_top);
        EXPECT_EQ(window.reset_button()->x(), s.width / 8);
        if (s.width > 0 && s.height > 0) {
            EXPECT_EQ(pixels_unlike_the_board(), 0);
        }
        // A press and a move anywhere do no harm at any size.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(s.width / 2, s.height / 2));
        // Presses may change the session, and the change carries over to the next size. The
        // comparison still holds, since it paints the session as it then is.
        QTest::mouseMove(&window, QPoint(s.width / 3, s.height / 3));
    }
}

TEST_F(window_test, level_buttons_choose_the_level_and_a_click_is_kept_as_shown) {
    open();
    QTest::mouseClick(window.level_button(2), Qt::LeftButton);
    EXPECT_EQ(window.session.degree(), 12);
    EXPECT_EQ(window.checked_button(), 2);
    EXPECT_EQ(pixels_unlike_the_board(), 0);
    // The keyboard moves through the group, and a button chosen there counts as clicked.
    window.level_button(2)->setFocus();
    // Up moves from the third button to the second, and the degree follows from 12 to 10.
    QTest::keyClick(window.level_button(2), Qt::Key_Up);
    EXPECT_EQ(window.checked_button(), 1);
    EXPECT_EQ(window.session.degree(), 10);
}

TEST_F(window_test, the_help_picture_opens_centred) {
    open();
    with_help_open([&](kintrel::qt::help_dialog& help) {
        EXPECT_TRUE(help.isVisible());
        EXPECT_TRUE(help.isModal());
        EXPECT_EQ(help.windowTitle(), QStringLiteral("Kintrel"));
        EXPECT_EQ(help.picture()->pixmap().size(), QSize(530, 520));
        EXPECT_EQ(help.picture()->pos(), QPoint(11, 11));
        EXPECT_EQ(help.ok_button()->geometry(), QRect(239, 533, 75, 21));
        // Halving odd sizes can put each centre a pixel off, so the sum of both offsets may reach
        // 2.
        EXPECT_LE((help.geometry().center() - window.geometry().center()).manhattanLength(), 2);
    });
}

TEST_F(window_test, f1_with_the_meta_key_opens_the_help_picture) {
    open();
    int opened = 0;
    QObject::connect(&window, &game_window::help_shown, &window, [&](QDialog* dialog) {
        ++opened;
        // Closes the picture from within its own loop; the key click below would not return
        // otherwise.
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    QTest::keyClick(window.level_button(0), Qt::Key_F1, Qt::MetaModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(window.session.help_open());
}

TEST_F(window_test, enter_on_new_is_new_alt_enter_is_nothing_and_the_keypad_enter_presses_exit) {
    // Stored level 7 matches none of the three buttons, so none starts checked. Giving a level
    // button the focus from code doesn't check it either, and the last expectation depends on
    // that.
    open(7);
    // On New, Enter is New's own press: a new puzzle, and the game goes on.
    window.new_button()->setFocus();
    const auto target = window.session.target_row();
    QTest::keyClick(window.new_button(), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(window.session.target_row(), target);
    // Alt+Enter is no command.
    window.level_button(1)->setFocus();
    QTest::keyClick(window.level_button(1), Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(window.isVisible());
    // On the level group the keypad's Enter presses Exit: the buttons are read back (none is
    // checked).
    QTest::keyClick(window.level_button(1), Qt::Key_Enter);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.level_to_store(), kintrel::session::no_level);
}

TEST(window_not_started, keys_reach_no_game_and_open_no_picture) {
    // The start failed, or has not come yet: the window is up, as under a failure message.
    game_window window{[] { return std::optional<std::uint32_t>(); }};
    // A source that yields no value makes start() fail, and the test shows the window regardless.
    ASSERT_FALSE(window.start(0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int opened = 0;
    QObject::connect(&window, &game_window::help_shown, &window, [&](QDialog* dialog) {
        ++opened;
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    QTest::keyClick(&window, Qt::Key_F1);
    QTest::keyClick(&window, 'n');
    QTest::keyClick(&window, 'h');
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(window.session.cyan_bits() | window.session.yellow_bits(), 0u);
    // The target row still has its 17 zero coefficients, powers 0 to 16: the letters made no
    // puzzle.
    EXPECT_EQ(window.session.target_row(), std::vector<std::int32_t>(17, 0));
    // An empty optional means there is nothing to store, unlike no_level, which is the value for a
    // running game with no button checked.
    EXPECT_EQ(window.level_to_store(), std::nullopt);
}

TEST(start_failure, the_message_box_has_the_keyboard_to_itself) {
    // Keeps the test's settings apart from the user's. Declared before settings, the folder is
    // removed only after the settings object is destroyed.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("kintrel.conf")), QSettings::IniFormat);
    game_window window{[] { return std::optional<std::uint32_t>(); }};
    int opened = 0;
    QObject::connect(&window, &game_window::help_shown, &window, [&](QDialog* dialog) {
        ++opened;
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    bool told = false;
    // Queued before run_game() is called, because that call blocks in the message box; the timer
    // fires inside the box's loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        told = box->text() == QString::fromUtf8(kintrel::session::texts::start_failure);
        QTest::keyClick(box, Qt::Key_F1);
        QTest::keyClick(box, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(box, 'n');
        QTest::keyClick(box, 'h');
        EXPECT_EQ(opened, 0) << "the help picture opened over the message";
        // Ends the box's loop, which lets run_game() return its failure code 1.
        box->accept();
    });
    EXPECT_EQ(kintrel::qt::run_game(settings, window), 1);
    EXPECT_TRUE(told);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.session.cyan_bits() | window.session.yellow_bits(), 0u);
    EXPECT_FALSE(settings.contains(QStringLiteral("Configure/Level"))) << "nothing is stored";
}

TEST_F(window_test, letters_typed_into_the_help_picture_repaint_the_board_behind_it) {
    open();
    with_help_open([&](kintrel::qt::help_dialog& help) {
        const auto target = window.session.target_row();
        // One letter goes to a control inside the dialog and the next to the dialog itself; both
        // have to reach the game behind the modal picture.
        type('N', help.ok_button());
        ASSERT_NE(window.session.target_row(), target);
        EXPECT_EQ(pixels_unlike_the_board(), 0);
        type('h', &help);
        ASSERT_NE(window.session.cyan_bits() | window.session.yellow_bits(), 0u);
        EXPECT_EQ(pixels_unlike_the_board(), 0);
    });
}

TEST(window_clock, runs_while_the_help_picture_is_open) {
    // A clock a second further on at every reading: each tick of the timer counts one.
    game_window window{counting_source(), [ms = std::int64_t{0}]() mutable { return ms += 1000; }};
    ASSERT_TRUE(window.start(0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Shortens the tick so that the three seconds of game time waited for below pass in about 60
    // ms.
    window.clock().setInterval(20);
    bool ran = false;
    QObject::connect(&window, &game_window::help_shown, &window, [&](QDialog* dialog) {
        QTimer::singleShot(0, dialog, [&, dialog] {
            const int before = window.session.elapsed_seconds();
            // qWaitFor() keeps handling events while it waits, so the timer can tick. EXPECT lets
            // the lambda go on to accept() after a timeout, and the picture is closed either way.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return window.session.elapsed_seconds() >= before + 3; }));
            ran = true;
            dialog->accept();
        });
    });
    QTest::mouseClick(window.help_button(), Qt::LeftButton);
    // Without this the test would pass even if the picture had never opened and no tick had been
    // checked.
    EXPECT_TRUE(ran);
}

} // namespace
