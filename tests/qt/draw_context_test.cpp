// The QPainter drawing context read back from real raster pixels: fills, pens, line ends, dotted
// gaps, opaque text cells, point fonts and the absence of antialiasing.
#include "qt_draw_context.hpp"
#include "qt_fixtures.hpp"
#include "view/board_painter.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using kintrel::gfx::pen_style;
using kintrel::gfx::rgb;
using kintrel::qt::qt_draw_context;
using kintrel::testing::rgb_of;

constexpr kintrel::gfx::color black = rgb(0, 0, 0);
constexpr kintrel::gfx::color red = rgb(200, 0, 0);
constexpr kintrel::gfx::color blue = rgb(0, 0, 200);
constexpr kintrel::gfx::color white = rgb(255, 255, 255);

class draw_context : public ::testing::Test {
  protected:
    draw_context() : image(120, 120, QImage::Format_RGB32) { image.fill(Qt::magenta); }

    void draw(const std::function<void(qt_draw_context&)>& steps) {
        QPainter painter(&image);
        qt_draw_context dc(painter);
        steps(dc);
    }
    QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    int count(QRect r, kintrel::gfx::color c) const {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += at(x, y) == (rgb_of(c) & 0xFFFFFF);
        return n;
    }

    QImage image;
};

TEST_F(draw_context, fills_cover_exactly_their_half_open_rectangle) {
    draw([](qt_draw_context& dc) {
        dc.fill_rect({0, 0, 120, 120}, black);
        dc.fill_rect({10, 20, 7, 5}, red);
        dc.fill_rect({40, 40, 0, 9}, blue); // empty: nothing
        dc.fill_rect({50, 50, -4, 9}, blue);
    });
    EXPECT_EQ(count({9, 19, 9, 7}, red), 7 * 5);
    EXPECT_EQ(count({10, 20, 7, 5}, red), 7 * 5);
    EXPECT_EQ(count({0, 0, 120, 120}, blue), 0);
}

TEST_F(draw_context, one_pixel_lines_leave_out_their_last_point) {
    draw([](qt_draw_context& dc) {
        dc.fill_rect({0, 0, 120, 120}, black);
        const kintrel::gfx::pen pen{pen_style::solid, 1, red};
        dc.line({5, 5}, {5, 15}, pen);    // down
        dc.line({20, 30}, {10, 30}, pen); // to the left
        dc.line({40, 40}, {50, 50}, pen); // diagonal
    });
    EXPECT_EQ(count({5, 0, 1, 30}, red), 10);
    EXPECT_EQ(at(5, 5), rgb_of(red) & 0xFFFFFF);
    EXPECT_EQ(at(5, 15), 0u);
    EXPECT_EQ(count({0, 30, 30, 1}, red), 10);
    EXPECT_EQ(at(10, 30), 0u);
    EXPECT_EQ(at(49, 49), rgb_of(red) & 0xFFFFFF);
    EXPECT_EQ(at(50, 50), 0u);
}

TEST_F(draw_context, dotted_pen_runs_three_on_three_off_with_gaps_in_the_pens_gap_colour) {
    draw([](qt_draw_context& dc) {
        dc.fill_rect({0, 0, 120, 120}, black);
        const kintrel::gfx::pen pen{pen_style::dot, 1, white, blue};
        dc.line({7, 10}, {7, 40}, pen);
        dc.line({9, 12}, {9, 30}, pen); // every line starts its pattern afresh
    });
    for (int y = 10; y < 40; ++y)
        EXPECT_EQ(at(7, y), rgb_of((y - 10) % 6 < 3 ? white : blue) & 0xFFFFFF) << y;
    EXPECT_EQ(at(7, 40), 0u);
    for (int y = 12; y < 30; ++y)
        EXPECT_EQ(at(9, y), rgb_of((y - 12) % 6 < 3 ? white : blue) & 0xFFFFFF) << y;
}

TEST_F(draw_context, wide_pens_draw_solid_bodies_centred_on_the_line) {
    draw([](qt_draw_context& dc) {
        dc.fill_rect({0, 0, 120, 120}, black);
        dc.line({30, 20}, {30, 60}, {pen_style::solid, 5, red});
        // A dotted pen two pixels wide draws solid, so an erase figure covers an arrow.
        dc.line({70, 20}, {70, 60}, {pen_style::dot, 2, blue, white});
    });
    for (int y = 22; y < 58; ++y) {
        EXPECT_EQ(count({28, y, 5, 1}, red), 5) << y;
        EXPECT_EQ(at(27, y), 0u) << y;
        EXPECT_EQ(at(33, y), 0u) << y;
        EXPECT_EQ(count({69, y, 2, 1}, blue), 2) << y;
    }
    // Round ends: rows of 5, 5 and 3 pixels past the end point, none beyond.
    EXPECT_EQ(count({26, 60, 9, 1}, red), 5);
    EXPECT_EQ(count({26, 61, 9, 1}, red), 5);
    EXPECT_EQ(count({26, 62, 9, 1}, red), 3);
    EXPECT_EQ(count({26, 63, 9, 1}, red), 0);
    EXPECT_EQ(count({26, 17, 9, 1}, red), 0);
    EXPECT_EQ(count({26, 18, 9, 1}, red), 3);
}

// Nothing is left set from one call to the next: each draws in the colours it carries.
TEST_F(draw_context, every_call_draws_in_its_own_colours) {
    draw([](qt_draw_context& dc) {
        dc.fill_rect({0, 0, 120, 120}, black);
        dc.line({0, 5}, {20, 5}, {pen_style::solid, 1, blue});
        dc.fill_rect({100, 100, 5, 5}, white);
        dc.line({0, 8}, {20, 8}, {pen_style::dot, 1, red, black});
        dc.text({10, 20}, "+", 0, red, blue);
        dc.line({0, 11}, {20, 11}, {pen_style::solid, 1, red});
    });
    EXPECT_EQ(count({0, 5, 20, 1}, blue), 20);
    EXPECT_EQ(count({0, 8, 20, 1}, red), 11); // 3 on, 3 off from the first pixel
    EXPECT_EQ(count({0, 8, 20, 1}, black), 9);
    EXPECT_EQ(count({0, 11, 20, 1}, red), 20);
}

// The texts are UTF-8: a translated word's cell is as wide as the word, not its bytes.
TEST_F(draw_context, text_cells_are_opaque_advance_by_height_in_the_cell_colour) {
    const QFont font = kintrel::qt::board_default_font();
    const QFontMetrics metrics(font, &image);
    for (const char* text : {"Total", "Gl\u00fcck", "R\u00e9solu"}) {
        SCOPED_TRACE(text);
        const int advance = metrics.horizontalAdvance(QString::fromUtf8(text));
        draw([text](qt_draw_context& dc) {
            dc.fill_rect({0, 0, 120, 120}, black);
            dc.text({10, 20}, text, 0, white, blue);
        });
        const int cell = advance * metrics.height();
        const int whites = count({10, 20, advance, metrics.height()}, white);
        EXPECT_GT(whites, 10);
        EXPECT_EQ(count({10, 20, advance, metrics.height()}, blue) + whites, cell);
        // Nothing outside the cell took the cell colour or the ink.
        EXPECT_EQ(count({0, 0, 120, 120}, blue), cell - whites);
        EXPECT_EQ(count({0, 0, 120, 120}, white), whites);
    }
}

TEST_F(draw_context, point_fonts_take_their_pixel_height_from_the_screen_resolution) {
    // Drawn at 96 dpi, the 20-point title is taller than the 15-point line, and both are taller
    // than the default font's numbers.
    auto height_of = [this](int tenths) {
        image.fill(Qt::magenta);
        draw([tenths](qt_draw_context& dc) {
            dc.fill_rect({0, 0, 120, 120}, black);
            dc.fill_rect({119, 119, 1, 1}, blue);
            dc.text({0, 0}, "Hg", tenths, white, blue);
        });
        int rows = 0;
        for (int y = 0; y < 120; ++y)
            rows += at(0, y) == (rgb_of(blue) & 0xFFFFFF) || at(1, y) == 0xFFFFFF;
        return rows;
    };
    image.setDotsPerMeterY(3780); // 96 dpi
    image.setDotsPerMeterX(3780);
    const int plain = height_of(0);
    const int fifteen = height_of(150);
    const int twenty = height_of(200);
    EXPECT_LT(plain, fifteen);
    EXPECT_LT(fifteen, twenty);
    EXPECT_GE(fifteen, 20);
    EXPECT_GE(twenty, 27);
}

kintrel::model::puzzle busy_board(bool solved) {
    kintrel::model::puzzle game([] { return std::optional<std::uint32_t>(3); });
    game.degree = 12;
    game.yellow_bits = 0b1011'0110'1011;
    game.cyan_bits = 0b1101'1010'0111;
    game.target_coeffs = kintrel::model::product_coeffs(game.cyan_bits, game.yellow_bits, 12);
    if (!solved)
        game.target_coeffs[5] += 2;
    game.update_total();
    return game;
}

// The board's narrow rectangles are written into the image itself, past the paint engine: they
// must keep to the part of the image the paint is for (a window less its opaque controls) and
// follow the painter's origin, as the engine's own fills do.
TEST(draw_context_straight, keeps_to_the_paints_clip_and_follows_the_painters_origin) {
    const kintrel::model::puzzle game = busy_board(false);
    const kintrel::view::board_geometry g{50, 30, 28, 12};
    const auto paint = [&](QImage& image, QPoint origin) {
        QPainter painter(&image);
        painter.translate(origin);
        qt_draw_context dc(painter);
        kintrel::view::paint_board(dc, game, g, 900, 1100);
    };
    QImage whole(910, 1110, QImage::Format_RGB32);
    whole.fill(Qt::magenta);
    paint(whole, {3, 7});
    // Two controls cut out of the paint, one across the board's lines, and a band left out.
    const QRegion clip = QRegion(0, 0, 910, 1110) - QRegion(300, 200, 120, 40) -
                         QRegion(150, 500, 60, 300) - QRegion(0, 900, 910, 20);
    QImage clipped(910, 1110, QImage::Format_RGB32);
    clipped.fill(Qt::magenta);
    clipped.paintEngine()->setSystemClip(clip);
    paint(clipped, {3, 7});
    long long inside_differ = 0, outside_drawn = 0, inside = 0;
    for (int y = 0; y < clipped.height(); ++y)
        for (int x = 0; x < clipped.width(); ++x) {
            if (clip.contains(QPoint(x, y))) {
                ++inside;
                inside_differ += clipped.pixel(x, y) != whole.pixel(x, y);
            } else {
                outside_drawn += (clipped.pixel(x, y) & 0xFFFFFF) != 0xFF00FF;
            }
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(inside_differ, 0);
    EXPECT_EQ(outside_drawn, 0);
    // The origin moved the board: nothing was drawn left of x 3 or above y 7.
    EXPECT_EQ(whole.copy(0, 0, 3, 1110), [] {
        QImage m(3, 1110, QImage::Format_RGB32);
        m.fill(Qt::magenta);
        return m;
    }());
    QImage at_zero(910, 1110, QImage::Format_RGB32);
    at_zero.fill(Qt::magenta);
    paint(at_zero, {0, 0});
    EXPECT_EQ(at_zero.copy(0, 0, 900, 1100), whole.copy(3, 7, 900, 1100));
}

// A busy board, solved and unsolved, shows only the colours of its palette: no pen, fill or
// text is antialiased.
TEST_F(draw_context, a_painted_board_has_no_antialiased_pixel) {
    using kintrel::view::palette::background;
    namespace palette = kintrel::view::palette;
    for (const bool solved : {false, true}) {
        const kintrel::model::puzzle game = busy_board(solved);
        ASSERT_EQ(game.solved, solved);
        QImage board(900, 1100, QImage::Format_RGB32);
        {
            QPainter painter(&board);
            qt_draw_context dc(painter);
            const kintrel::view::board_geometry g{50, 30, 28, 12};
            kintrel::view::paint_board(dc, game, g, board.width(), board.height());
        }
        std::set<QRgb> allowed;
        for (const auto c : {palette::background, palette::grid, palette::yellow, palette::cyan,
                             palette::column, palette::error_bar, palette::baseline,
                             palette::banner, palette::square, palette::text})
            allowed.insert(rgb_of(c) & 0xFFFFFF);
        std::set<QRgb> stray;
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x)
                if (!allowed.count(board.pixel(x, y) & 0xFFFFFF))
                    stray.insert(board.pixel(x, y) & 0xFFFFFF);
        EXPECT_TRUE(stray.empty())
            << (solved ? "solved: " : "unsolved: ") << stray.size() << " stray colours, e.g. "
            << std::hex << (stray.empty() ? 0u : *stray.begin());
    }
}

} // namespace
