// The pictures and the board at one and at two device pixels to the logical pixel. The suites
// named scale_2 run in a process started with QT_SCALE_FACTOR=2 (their own CTest entry); the
// others in the ordinary one, at scale 1.
#include "fixed_board_image.hpp"
#include "fixed_boards.hpp"
#include "game_window.hpp"
#include "help_dialog.hpp"
#include "help_face_button.hpp"
#include "qt_draw_context.hpp"
#include "qt_fixtures.hpp"
#include "session/help_picture.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using kintrel::testing::fixed_board;

// A picture as tools/make-art.sh committed it.
QImage committed(const QString& file) {
    const QImage image(QStringLiteral(KINTREL_ART_DIR "/") + file);
    EXPECT_FALSE(image.isNull()) << "cannot read " << file.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ; images of different sizes differ everywhere.
long long different_pixels(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size())
        return static_cast<long long>(expected.width()) * expected.height();
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    long long different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += (a.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    return different;
}

// The faces and the help picture as the widgets draw them on this process's screens.
struct shown_pictures {
    QImage normal_face;
    QImage pressed_face;
    std::vector<QImage> help_pictures; // in the order of session::languages
};

shown_pictures shown_at_this_scale() {
    shown_pictures shown;
    kintrel::qt::help_face_button button(nullptr);
    button.resize(50, 50);
    shown.normal_face = button.grab().toImage();
    button.setDown(true);
    shown.pressed_face = button.grab().toImage();
    for (const kintrel::session::language lang : kintrel::session::languages) {
        kintrel::qt::help_dialog help(lang, nullptr);
        shown.help_pictures.push_back(help.picture()->grab().toImage());
    }
    return shown;
}

void expect_pictures(const char* suffix) {
    const shown_pictures shown = shown_at_this_scale();
    const QString s = QString::fromLatin1(suffix);
    EXPECT_EQ(different_pixels(shown.normal_face, committed("help_face_green" + s + ".png")), 0);
    EXPECT_EQ(different_pixels(shown.pressed_face, committed("help_face_blue" + s + ".png")), 0);
    // Each language's own picture.
    for (std::size_t i = 0; i < std::size(kintrel::session::languages); ++i) {
        const std::string stem =
            kintrel::session::help_picture_stem(kintrel::session::languages[i]);
        EXPECT_EQ(different_pixels(shown.help_pictures[i],
                                   committed(QString::fromStdString(stem) + s + ".png")),
                  0)
            << stem;
    }
}

TEST(scale_1, the_faces_and_the_help_picture_are_the_scale_1_drawings) {
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
    expect_pictures("");
}

TEST(scale_2, the_faces_and_the_help_picture_are_the_scale_2_drawings) {
    if (qApp->devicePixelRatio() != 2.0)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2 (the qt_scale_2 test)";
    expect_pictures("@2x");
}

TEST(window_icon, offers_the_window_sizes_and_the_scale_2_drawing_for_each) {
    kintrel::qt::game_window window(kintrel::testing::counting_source());
    const QIcon icon = window.windowIcon();
    const std::array sizes{16, 22, 24, 32, 48, 64, 128};
    // Nothing larger: the window carries every size it offers.
    EXPECT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(sizes.size()));
    for (const QSize& size : icon.availableSizes())
        EXPECT_LE(size.width(), sizes.back()) << size.width();
    for (const int size : sizes) {
        const QString file = QStringLiteral("icons/%1.png").arg(size);
        EXPECT_EQ(different_pixels(icon.pixmap(QSize(size, size), 1.0).toImage(), committed(file)),
                  0)
            << size;
        // At two device pixels to the point, a half-size icon is the full-size drawing.
        if (size % 2 == 0 && size / 2 >= 16) {
            EXPECT_EQ(different_pixels(icon.pixmap(QSize(size / 2, size / 2), 2.0).toImage(),
                                       committed(file)),
                      0)
                << size / 2 << " at scale 2";
        }
    }
}

// Every line keeps its look: each pixel of the board at scale 1 is a 2 x 2 block at scale 2, so
// one-pixel lines and dotted columns are two device pixels wide. Only the text cells may differ:
// text is drawn at the device's resolution, so it is sharp.
TEST(scale_2, the_board_is_the_scale_1_board_in_2_by_2_blocks_outside_the_text) {
    const QRgb sentinel = kintrel::testing::rgb_of(kintrel::testing::text_cell_sentinel) & 0xFFFFFF;
    for (const fixed_board& board : kintrel::testing::fixed_boards()) {
        const QImage one = kintrel::testing::painted_fixed_board(board, 1, false);
        const QImage one_marked = kintrel::testing::painted_fixed_board(board, 1, true);
        const QImage two = kintrel::testing::painted_fixed_board(board, 2, false);
        const QImage two_marked = kintrel::testing::painted_fixed_board(board, 2, true);
        long long compared = 0;
        long long different = 0;
        for (int y = 0; y < board.client_height; ++y) {
            for (int x = 0; x < board.client_width; ++x) {
                bool text = (one_marked.pixel(x, y) & 0xFFFFFF) == sentinel;
                for (int d = 0; d < 4; ++d)
                    text = text ||
                           (two_marked.pixel(2 * x + d % 2, 2 * y + d / 2) & 0xFFFFFF) == sentinel;
                if (text)
                    continue;
                ++compared;
                for (int d = 0; d < 4; ++d)
                    if (two.pixel(2 * x + d % 2, 2 * y + d / 2) != one.pixel(x, y)) {
                        ++different;
                        break;
                    }
            }
        }
        EXPECT_GT(compared, board.client_width * board.client_height / 2) << board.name;
        EXPECT_EQ(different, 0) << board.name;
    }
}

// The window itself paints at the screen's ratio: what it shows is the session's paint pass on
// an image of ratio 2, wherever no control covers the board.
TEST(scale_2, the_window_shows_its_board_in_device_pixels) {
    if (qApp->devicePixelRatio() != 2.0)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2 (the qt_scale_2 test)";
    kintrel::qt::game_window window(kintrel::testing::counting_source());
    ASSERT_TRUE(window.start(0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(800, 900);
    QApplication::processEvents();
    window.repaint();
    // A fresh render at the window's own ratio (the offscreen screen's grab is in logical pixels).
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(1600, 1800));
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(2.0);
    expected.fill(Qt::magenta);
    {
        QPainter painter(&expected);
        kintrel::qt::qt_draw_context dc(painter);
        window.session.paint(dc, window.width(), window.height());
    }
    QRegion board(QRect(QPoint(0, 0), window.size()));
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            board -= child->geometry();
    long long different = 0;
    for (const QRect& r : board)
        for (int y = 2 * r.top(); y <= 2 * r.bottom() + 1; ++y)
            for (int x = 2 * r.left(); x <= 2 * r.right() + 1; ++x)
                different += (shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(different, 0);
    window.reject();
}

} // namespace
