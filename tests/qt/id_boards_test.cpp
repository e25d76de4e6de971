// The boards that puzzle IDs name, as the Qt program paints them at 800 x 900, written for the
// page's test that opens the same IDs and compares its canvas: the board, and a mask of its text
// cells widened for the other side's fonts. Here the board must be the one its ID names.
#include "qt_fixtures.hpp"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <string>

namespace {

namespace session = kintrel::session;
namespace gfx = kintrel::gfx;

// Draws every text cell, glyphs and all, in one colour that the board never uses.
constexpr gfx::color text_mark = gfx::rgb(255, 0, 255);

class text_marking final : public gfx::draw_context {
  public:
    explicit text_marking(gfx::draw_context& inner) : inner_(inner) {}
    void fill_rect(const gfx::rect& r, gfx::color fill) override { inner_.fill_rect(r, fill); }
    bool pen_ready(const gfx::pen& p) override { return inner_.pen_ready(p); }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override {
        inner_.polyline(points, p);
    }
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color,
              gfx::color) override {
        inner_.text(at, text, point_tenths, text_mark, text_mark);
    }

  private:
    gfx::draw_context& inner_;
};

// White where either side may draw text: each marked pixel widened by the slack another font's
// advances need across, and a little down and up.
QImage widened_mask(const QImage& marked) {
    constexpr int across = 16;
    constexpr int down = 3;
    QImage mask(marked.size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    const QRgb mark = kintrel::testing::rgb_of(text_mark);
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) == mark)
                for (int dy = std::max(0, y - down); dy <= std::min(marked.height() - 1, y + down);
                     ++dy)
                    for (int dx = std::max(0, x - across);
                         dx <= std::min(marked.width() - 1, x + across); ++dx)
                        mask.setPixel(dx, dy, qRgb(255, 255, 255));
    return mask;
}

QImage painted(session::game_session& game, bool marked) {
    QImage image(800, 900, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    kintrel::qt::qt_draw_context dc(painter);
    text_marking marking(dc);
    game.paint(marked ? static_cast<gfx::draw_context&>(marking) : dc, 800, 900);
    return image;
}

TEST(id_boards, are_written_for_the_page_as_their_ids_name_them) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/id-boards");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::pair<const char*, session::puzzle_name> boards[] = {
        {"WABA-9NYS", {0, {251, 409}}},
        {"RGRZ-JYJB", {1, {2039, 1021}}},
        {"KEGZ-8HYF", {2, {4099, 6007}}},
    };
    for (const auto& [id, board] : boards) {
        session::game_session game([] { return std::optional<std::uint32_t>(1); },
                                   [] { return std::int64_t{0}; }, session::front_end::qt);
        ASSERT_TRUE(game.start(0));
        ASSERT_TRUE(std::holds_alternative<session::response>(game.open(id))) << id;
        ASSERT_EQ(game.puzzle(), board) << id;
        game.hint();
        game.hint();
        ASSERT_TRUE(painted(game, false).save(folder + "/" + id + ".png")) << id;
        ASSERT_TRUE(widened_mask(painted(game, true)).save(folder + "/" + id + "-text.png")) << id;
    }
}

} // namespace
