// The native board against the Win32 build's: both render the same fixed boards, and every
// pixel outside either build's text cells must be the same. Reads the Win32 renderings that the
// Win32 test tree wrote under KINTREL_WIN_BUILD; skips when there are none.
#include "fixed_board_image.hpp"
#include "fixed_boards.hpp"
#include "qt_draw_context.hpp"
#include "qt_fixtures.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {

using kintrel::testing::fixed_board;

// Names a pixel's colour for the summary of differences. The lookup ignores alpha, and a colour
// outside the palette comes back as hex, such as #0a141e, so unexpected shades remain distinct
// classes.
std::string colour_name(QRgb p) {
    namespace palette = kintrel::view::palette;
    // Built on the first call and kept, since the lookup runs twice for each differing pixel.
    static const std::map<QRgb, std::string> names = [] {
        std::map<QRgb, std::string> m;
        const std::pair<kintrel::gfx::color, const char*> known[] = {
            {palette::background, "black"},   {palette::grid, "grid"},
            {palette::yellow, "yellow"},      {palette::cyan, "cyan"},
            {palette::column, "column grey"}, {palette::error_bar, "error bar"},
            {palette::baseline, "baseline"},  {palette::banner, "banner"},
            {palette::square, "white"}};
        // The keys are masked just as the lookup below masks its argument; otherwise an alpha byte
        // would keep them from matching.
        for (const auto& [c, name] : known)
            m[kintrel::testing::rgb_of(c) & 0xFFFFFF] = name;
        return m;
    }();
    const auto it = names.find(p & 0xFFFFFF);
    if (it != names.end())
        return it->second;
    // The mask leaves at most six hex digits, so the text needs 8 of the 16 bytes with its # and
    // terminator.
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%06x", p & 0xFFFFFF);
    return hex;
}

TEST(win32_pixels, the_native_board_matches_the_win32_board_outside_the_text_cells) {
    const char* win_build = std::getenv("KINTREL_WIN_BUILD");
    const QDir dir(QString::fromLocal8Bit(win_build != nullptr ? win_build : "") +
                   QStringLiteral("/tests/win32/board-renderings"));
    // The variable is tested by itself because without it the path would start at the root
    // directory. One known file stands for the whole set.
    if (win_build == nullptr || !dir.exists(QStringLiteral("d8-unsolved.bmp")))
        GTEST_SKIP() << "no Win32 renderings: set KINTREL_WIN_BUILD to a Win32 build tree whose "
                        "tests have run (tools/test.sh does both)";
    // A pixel of this colour in a text rendering marks a text cell. It is masked because the
    // pixels below are compared without alpha.
    const QRgb sentinel = kintrel::testing::rgb_of(kintrel::testing::text_cell_sentinel) & 0xFFFFFF;
    long long compared = 0;
    long long different = 0;
    // Counts differing pixels by their pair of colour names, Win32 first and native second.
    std::map<std::pair<std::string, std::string>, long long> classes;
    for (const fixed_board& board : kintrel::testing::fixed_boards()) {
        SCOPED_TRACE(board.name);
        const QImage win = QImage(dir.filePath(QString::fromStdString(board.name + ".bmp")))
                               .convertToFormat(QImage::Format_RGB32);
        const QImage win_text =
            QImage(dir.filePath(QString::fromStdString(board.name + "-text.bmp")))
                .convertToFormat(QImage::Format_RGB32);
        // The first native image is the one compared; the second only tells where the text cells
        // are.
        const QImage native = kintrel::testing::painted_fixed_board(board, 1, false);
        const QImage native_text = kintrel::testing::painted_fixed_board(board, 1, true);
        // One loop reads all four images at the same coordinates, so their sizes must agree. A
        // rendering that fails to load is a null image of size 0 x 0 and stops the test here.
        ASSERT_EQ(win.size(), native.size());
        ASSERT_EQ(win_text.size(), native.size());
        long long board_compared = 0;
        long long board_different = 0;
        for (int y = 0; y < native.height(); ++y)
            for (int x = 0; x < native.width(); ++x) {
                // Text in either build is enough to skip the pixel, so cells that differ in extent
                // between the builds leave no text in the comparison.
                if ((win_text.pixel(x, y) & 0xFFFFFF) == sentinel ||
                    (native_text.pixel(x, y) & 0xFFFFFF) == sentinel)
                    continue;
                ++board_compared;
                const QRgb w = win.pixel(x, y) & 0xFFFFFF;
                const QRgb n = native.pixel(x, y) & 0xFFFFFF;
                if (w != n) {
                    ++board_different;
                    ++classes[{colour_name(w), colour_name(n)}];
                }
            }
        // Multiplying by 100.0 first makes the division floating-point: 50 of 200000 prints as
        // 0.025%.
        std::printf("%-14s %8lld of %8lld pixels differ (%.3f%%)\n", board.name.c_str(),
                    board_different, board_compared, 100.0 * board_different / board_compared);
        compared += board_compared;
        different += board_different;
    }
    // Taken from the totals, so larger boards weigh more: 1 of 100 and 0 of 300 give 0.25%, not
    // the 0.5% that averaging the boards would give.
    const double share = 100.0 * static_cast<double>(different) / static_cast<double>(compared);
    std::printf("all boards     %8lld of %8lld pixels differ (%.3f%%)\n", different, compared,
                share);
    std::printf("differing pixel classes (Win32 -> native):\n");
    for (const auto& [pair, n] : classes)
        std::printf("  %-12s -> %-12s %8lld\n", pair.first.c_str(), pair.second.c_str(), n);
    // Checked after the printing, so a failing run still shows the shares and classes. A single
    // differing pixel is enough to fail.
    EXPECT_EQ(different, 0) << share << "% of the compared pixels differ";
}

} // namespace
