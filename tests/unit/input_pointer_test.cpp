// Blob hit-testing: which blob holds a point, at every row, degree and cell size.
#include "input/pointer.hpp"

#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"

#include "test_names.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kintrel::input::blob_hit;
using kintrel::input::find_blob;
using kintrel::view::blob_row;
using kintrel::view::board_geometry;
namespace model = kintrel::model;

// degree 8, c = 40: N = 320, B = 670.
const board_geometry worked{50, 30, 40, 8};

// One point and the blob it should hit. An empty row means that no blob is expected; t and which
// are then fillers that the test does not read. The text in what labels a failure and also becomes
// the test's name.
struct hit_case {
    const char* what;
    board_geometry g;
    int x;
    int y;
    std::optional<blob_row> row;
    int t;
    model::factor which;
    friend void PrintTo(const hit_case& c, std::ostream* os) { *os << c.what; }
};

class hit_test : public ::testing::TestWithParam<hit_case> {};

TEST_P(hit_test, finds_the_first_blob_that_holds_the_point) {
    const hit_case& c = GetParam();
    const std::optional<blob_hit> hit = find_blob(c.g, c.x, c.y);
    // Once both sides agree on having a value, the early return below leaves only cases where hit
    // and c.row can both be dereferenced.
    ASSERT_EQ(hit.has_value(), c.row.has_value());
    if (!hit)
        return;
    EXPECT_EQ(hit->row, *c.row);
    EXPECT_EQ(hit->t, c.t);
    EXPECT_EQ(hit->which, c.which);
    // Bits run against t: at degree 8, t 0 is bit 8, t 5 is bit 3 and t 8 is bit 0.
    EXPECT_EQ(hit->bit, c.g.degree - c.t);
}

using model::factor;
// A blob is ten pixels wide and high, with its low edges inside and its high edges outside: the
// one at (230, 130) holds (239, 139) but neither x 240 nor y 140. With cells of 40, t moves a blob
// 40 pixels in both directions, so upper-right cyan goes from (380, 10) at t 0 to (500, 130) at t
// 3. In the overlap cases (42, 36) lies in t 2 and t 3, while (42, 33) lies in t 3 alone. The
// degree 12 sums come to (660, 340).
INSTANTIATE_TEST_SUITE_P(
    points, hit_test,
    ::testing::Values(
        hit_case{"upper-left yellow, low corner", worked, 230, 130, blob_row::upper_left_yellow, 5,
                 factor::yellow},
        hit_case{"upper-left yellow, last pixel", worked, 239, 139, blob_row::upper_left_yellow, 5,
                 factor::yellow},
        hit_case{"upper-left yellow, high x edge", worked, 240, 130, std::nullopt, 0, factor::cyan},
        hit_case{"upper-left yellow, high y edge", worked, 230, 140, std::nullopt, 0, factor::cyan},
        hit_case{"upper-left yellow t 0", worked, 30, 330, blob_row::upper_left_yellow, 0,
                 factor::yellow},
        hit_case{"lower-right yellow t 0", worked, 380, 680, blob_row::lower_right_yellow, 0,
                 factor::yellow},
        hit_case{"lower-right yellow t 8", worked, 709, 369, blob_row::lower_right_yellow, 8,
                 factor::yellow},
        hit_case{"upper-right cyan t 0", worked, 380, 10, blob_row::upper_right_cyan, 0,
                 factor::cyan},
        hit_case{"upper-right cyan t 3", worked, 500, 130, blob_row::upper_right_cyan, 3,
                 factor::cyan},
        hit_case{"lower-left cyan t 0", worked, 30, 360, blob_row::lower_left_cyan, 0,
                 factor::cyan},
        hit_case{"lower-left cyan t 8", worked, 350, 680, blob_row::lower_left_cyan, 8,
                 factor::cyan},
        hit_case{"centre of the board", worked, 370, 350, std::nullopt, 0, factor::cyan},
        hit_case{"negative point", worked, -5, -5, std::nullopt, 0, factor::cyan},
        hit_case{"outside the client area", worked, 5000, 130, std::nullopt, 0, factor::cyan},
        // c = 4: the rectangles of one row overlap; the smaller t (the higher bit) wins.
        hit_case{"overlap of t 2 and 3 picks 2", board_geometry{50, 30, 4, 8}, 42, 36,
                 blob_row::upper_left_yellow, 2, factor::yellow},
        hit_case{"t 3 alone", board_geometry{50, 30, 4, 8}, 42, 33, blob_row::upper_left_yellow, 3,
                 factor::yellow},
        hit_case{"degree 12", board_geometry{50, 30, 25, 12}, 50 + 300 + 12 * 25 + 10,
                 30 + 600 - 12 * 25 + 10, blob_row::lower_right_yellow, 12, factor::yellow},
        hit_case{"c 0: no blob at all", board_geometry{50, 30, 0, 8}, 30, 60, std::nullopt, 0,
                 factor::cyan},
        hit_case{"c -18: no blob at all", board_geometry{50, 30, -18, 8}, 30, 314, std::nullopt, 0,
                 factor::cyan}),
    [](const ::testing::TestParamInfo<hit_case>& info) {
        // gtest wants names of letters, digits and underscores that are unique in the suite, while
        // the texts hold spaces, commas and colons. A new case needs a text that stays distinct
        // after the conversion.
        return kintrel::testing::identifier(info.param.what);
    });

TEST(hit_test_rows, every_blob_of_every_row_maps_to_its_factor_and_bit) {
    // The cells here are at least 10 pixels, the size of a blob, so neighbours in a row do not
    // overlap and the point probed below belongs to one t only. With cells of 4 the same probe
    // would also lie in the blob of t - 1, which wins.
    for (const board_geometry& g :
         {worked, board_geometry{50, 30, 38, 8}, board_geometry{50, 30, 30, 10},
          board_geometry{50, 30, 10, 12}}) {
        for (const blob_row row : kintrel::view::hit_test_order)
            for (int t = 0; t <= g.degree; ++t) {
                const auto r = g.blob(row, t);
                // Five pixels in from the low corner is the middle of the ten-pixel blob, clear of
                // its edges.
                const std::optional<blob_hit> hit = find_blob(g, r.x + 5, r.y + 5);
                ASSERT_TRUE(hit.has_value());
                EXPECT_EQ(hit->row, row);
                EXPECT_EQ(hit->t, t);
                const bool yellow =
                    row == blob_row::upper_left_yellow || row == blob_row::lower_right_yellow;
                EXPECT_EQ(hit->which, yellow ? factor::yellow : factor::cyan);
                EXPECT_EQ(hit->bit, g.degree - t);
            }
    }
}

// The order in which rows are searched can matter only if blobs of different rows share pixels.
// This test rules that out for positive cells, so the tie rule for the smaller t is the only one
// needed.
TEST(hit_test_rows, small_cells_overlap_within_a_row_only) {
    const board_geometry g{50, 30, 4, 8};
    EXPECT_TRUE(g.blob(blob_row::upper_left_yellow, 2).contains(42, 36));
    EXPECT_TRUE(g.blob(blob_row::upper_left_yellow, 3).contains(42, 36));
    // Rectangles of different rows never overlap while c > 0.
    for (const int c : {1, 2, 4, 9, 10, 40})
        for (const int n : {8, 10, 12}) {
            const board_geometry b{50, 30, c, n};
            // The r1 < r2 in the loop condition below takes each pair of rows once and skips a row
            // against itself, where overlap is allowed.
            for (const blob_row r1 : kintrel::view::hit_test_order)
                for (const blob_row r2 : kintrel::view::hit_test_order)
                    for (int t1 = 0; r1 < r2 && t1 <= n; ++t1)
                        for (int t2 = 0; t2 <= n; ++t2) {
                            const auto a = b.blob(r1, t1);
                            const auto d = b.blob(r2, t2);
                            // Two half-open spans of 10 overlap when each starts before the other
                            // ends. Touching blobs do not count: with starts at 30 and 40, 40 < 30
                            // + 10 is false.
                            const bool overlap = a.x < d.x + 10 && d.x < a.x + 10 &&
                                                 a.y < d.y + 10 && d.y < a.y + 10;
                            EXPECT_FALSE(overlap) << c << " " << n << " " << t1 << " " << t2;
                        }
        }
}

} // namespace
