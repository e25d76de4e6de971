// Fuzz target: the cell-size rule, the board formulas, the button row and the blob hit-test, for
// any client size a window can have and any pointer position.
#include "board_oracle.hpp"
#include "fuzz_check.hpp"
#include "input/pointer.hpp"
#include "view/board_geometry.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

namespace fz = kintrel::fuzz;
namespace view = kintrel::view;
namespace model = kintrel::model;
using fz::i64;

// Draws a board degree, a client size and then pointer positions from the fuzzer bytes, and
// compares the view and input code with the 64-bit oracle at each stage. The cell size is checked
// first, because the button row, the board walk and the hit-test all build on it. A failed check
// aborts, so later checks may rely on earlier ones. This table turns the oracle's row numbers into
// enumerators and must keep the oracle's row order.
constexpr view::blob_row rows[fz::row_count] = {
    view::blob_row::upper_left_yellow, view::blob_row::lower_right_yellow,
    view::blob_row::upper_right_cyan, view::blob_row::lower_left_cyan};

// Client sizes: mostly the range a window can really have, sometimes well beyond it.
int pick_extent(FuzzedDataProvider& in) {
    // Two of the four choices share the signed 16-bit range. Even the widest range keeps the cell
    // size within about 65,600 either way and the board side near a million, well inside int.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange<int>(0, 2000);
    case 1:
    case 2:
        return in.ConsumeIntegralInRange<int>(-32768, 32767);
    default:
        return in.ConsumeIntegralInRange<int>(-(1 << 20), 1 << 20);
    }
}

bool fits(i64 v) {
    return v >= INT_MIN && v <= INT_MAX;
}

bool same(view::point p, i64 x, i64 y) {
    return p.x == x && p.y == y;
}

void check_button_row(FuzzedDataProvider& in, int width, int n, int c,
                      const view::board_geometry& g) {
    // Up to five buttons: the Win32 row's three and the others' two more.
    std::vector<int> widths(in.ConsumeIntegralInRange<std::size_t>(0, 5));
    for (int& w : widths)
        w = in.ConsumeIntegralInRange<int>(0, 4096);
    const view::button_row_layout row =
        view::layout_button_row(width, n, c, static_cast<int>(fz::origin_y), widths);
    const i64 step = fz::truncating_div(width, 8);
    // The layout gets n and c as arguments while the geometry holds its own, and both must reach
    // the same y. An 800 x 900 client at degree 8 has cell size min(40, 38) = 38, so the row lies
    // at 30 + 608 + 200 = 838.
    FUZZ_CHECK(row.top == fz::origin_y + 2 * i64{n} * c + 200);
    FUZZ_CHECK(row.top == g.button_row_y());
    FUZZ_CHECK(row.x.size() == widths.size());
    // Each button starts half the previous one's width plus one step further on. Width 800 with
    // buttons of 75 and 80 gives step 100 and positions 100 and 100 + 37 + 100 = 237.
    i64 x = step;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        FUZZ_CHECK(row.x[i] == x);
        x += fz::truncating_div(widths[i], 2) + step;
    }
}

// A blob's centre lies 15 pixels beyond its line's end in both directions.
void check_blob_ends(const view::board_geometry& g, int t) {
    const auto centre = [&](view::blob_row row) {
        const view::rect r = g.blob(row, t);
        return view::point{r.x + 5, r.y + 5};
    };
    const view::segment yellow = g.yellow_line(t);
    const view::segment cyan = g.cyan_line(t);
    // Yellow lines run down to the right and cyan lines up to the right, which fixes the signs.
    // With degree 8, cell size 38 and t = 2, the yellow line starts at (126, 258) and its blob is
    // centred on (111, 243).
    FUZZ_CHECK(same(centre(rows[0]), i64{yellow.from.x} - 15, i64{yellow.from.y} - 15));
    FUZZ_CHECK(same(centre(rows[1]), i64{yellow.to.x} + 15, i64{yellow.to.y} + 15));
    FUZZ_CHECK(same(centre(rows[2]), i64{cyan.to.x} + 15, i64{cyan.to.y} - 15));
    FUZZ_CHECK(same(centre(rows[3]), i64{cyan.from.x} - 15, i64{cyan.from.y} + 15));
}

// Every formula evaluated once over the whole board, so that an overflow shows under UBSan.
void walk_board(const view::board_geometry& g, int n, i64 c) {
    const i64 half = i64{n} * c;
    const i64 bottom = fz::origin_y + 2 * half;
    FUZZ_CHECK(g.half_size() == half && g.bottom() == bottom);
    // A cell size of zero or less leaves no lines or columns, so the loops below do nothing, while
    // unclamped formulas such as half_size still have to match with a negative c.
    FUZZ_CHECK(g.line_count() == (c > 0 ? n + 1 : 0));
    FUZZ_CHECK(g.column_count() == (c > 0 ? 2 * n + 1 : 0));
    FUZZ_CHECK(g.label_x() == (c > 0 ? fz::origin_x + (2 * n + 1) * c + 15 : fz::origin_x + 15));
    // N is even at every level, so 1.5 N in floating point is exact.
    FUZZ_CHECK(same(g.title_position(), fz::origin_x + 3 * half / 2, fz::origin_y + 4));
    FUZZ_CHECK(g.arrow_top() == fz::arrow_top(c, n));
    const view::rect banner = g.banner();
    FUZZ_CHECK(banner.x == fz::origin_x && banner.y == bottom + 60 && banner.w == 2 * half);
    FUZZ_CHECK(g.banner_text_x() == fz::origin_x + fz::truncating_div(half, 2));
    FUZZ_CHECK(g.baseline().to.x == fz::origin_x + 2 * half);
    FUZZ_CHECK(g.target_row_y() == bottom + 155 && g.column_end_y() == bottom + 150);

    for (int t = 0; t < g.line_count(); ++t) {
        FUZZ_CHECK(g.bit_of_line(t) == n - t);
        check_blob_ends(g, t);
        for (int row = 0; row < fz::row_count; ++row) {
            const view::rect r = g.blob(rows[row], t);
            const fz::box expected = fz::blob(row, t, c, n);
            FUZZ_CHECK(r.x == expected.x && r.y == expected.y && r.w == 10 && r.h == 10);
        }
    }
    for (int k = 0; k < g.column_count(); ++k) {
        FUZZ_CHECK(g.column_x(k) == fz::column_x(k, c));
        FUZZ_CHECK(g.power_of_column(k) == 2 * n - k);
        const view::segment column = g.column_line(k);
        // The column tops follow the diamond's upper edge: column n starts at the origin's height,
        // columns 0 and 2n start half a board lower.
        FUZZ_CHECK(column.from.y == fz::origin_y + (n > k ? n - k : k - n) * c);
        FUZZ_CHECK(column.to.y == bottom + 150);
        const view::point number = g.number_position(k, g.total_row_y());
        FUZZ_CHECK(same(number, fz::column_x(k, c) - 2, bottom + 25));
        FUZZ_CHECK(g.error_bar(k, n + 1, 0).to.y == bottom + 95 + 5 * (n + 1));
        FUZZ_CHECK(g.error_bar(k, 0, n + 1).to.y == bottom + 95 - 5 * (n + 1));
    }
    for (int a = 0; a < g.line_count(); ++a) {
        for (int b = 0; b < g.line_count(); ++b) {
            const view::point p = g.crossing(a, b);
            // Yellow line a meets cyan line b in column a + b, so (2, 5) at degree 8 and cell size
            // 38 is (316, 448), and its square reaches 12 pixels each way.
            FUZZ_CHECK(same(p, fz::column_x(a + b, c), fz::origin_y + half + (b - a) * c));
            const view::rect square = g.intersection_square(a, b);
            const i64 e = fz::truncating_div(c, 3);
            FUZZ_CHECK(square.x == p.x - e && square.y == p.y - e && square.w == 2 * e);
        }
    }
}

// A point somewhere: anywhere at all, around the board, or close to a chosen blob.
void pick_point(FuzzedDataProvider& in, i64 c, int n, i64& x, i64& y) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        x = in.ConsumeIntegral<int>();
        y = in.ConsumeIntegral<int>();
        return;
    case 1: {
        // A negative c could push the upper bound below -200, and ConsumeIntegralInRange aborts on
        // an inverted range, so c counts as 1 there.
        const i64 span = 2 * i64{n} * (c > 0 ? c : 1) + 400;
        x = in.ConsumeIntegralInRange<i64>(-200, span);
        y = in.ConsumeIntegralInRange<i64>(-200, span);
        return;
    }
    default: {
        const int row = in.ConsumeIntegralInRange<int>(0, fz::row_count - 1);
        const int t = in.ConsumeIntegralInRange<int>(0, n);
        const fz::box b = fz::blob(row, t, c, n);
        // The offsets reach 12 pixels past the 10-pixel box on each side, covering its edges. With
        // c at zero or below the box is only a formula and the point must miss.
        x = b.x + in.ConsumeIntegralInRange<int>(-12, 21);
        y = b.y + in.ConsumeIntegralInRange<int>(-12, 21);
        return;
    }
    }
}

void check_hit(const view::board_geometry& g, i64 c, int n, i64 x, i64 y) {
    if (!fits(x) || !fits(y))
        return;
    const std::optional<kintrel::input::blob_hit> hit =
        kintrel::input::find_blob(g, static_cast<int>(x), static_cast<int>(y));
    const std::optional<fz::hit> expected = fz::first_blob(x, y, c, n);
    FUZZ_CHECK(hit.has_value() == expected.has_value());
    if (c > 0) {
        // Rows never overlap while the cell size is positive, so the row order decides nothing.
        int rows_holding = 0;
        for (int row = 0; row < fz::row_count; ++row)
            for (int t = 0; t <= n; ++t)
                if (fz::blob(row, t, c, n).contains(x, y)) {
                    // Blobs of one row overlap when c is below 10, so a row counts once however
                    // many of its blobs hold the point.
                    ++rows_holding;
                    break;
                }
        FUZZ_CHECK(rows_holding <= 1);
    }
    if (!hit)
        return;
    FUZZ_CHECK(hit->row == rows[expected->row] && hit->t == expected->t);
    FUZZ_CHECK(hit->bit == n - hit->t);
    FUZZ_CHECK(hit->which ==
               (fz::row_is_yellow(expected->row) ? model::factor::yellow : model::factor::cyan));
    FUZZ_CHECK(g.blob(hit->row, hit->t).contains(static_cast<int>(x), static_cast<int>(y)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int n = fz::degrees[in.ConsumeIntegralInRange<std::size_t>(0, fz::degrees.size() - 1)];
    const int width = pick_extent(in);
    const int height = pick_extent(in);

    const int c = view::cell_size_rule(width, height, n, static_cast<int>(fz::origin_x),
                                       static_cast<int>(fz::origin_y));
    // An empty input gives degree 8 and a 0 x 0 client: -150 / 16 and -290 / 16 truncate to -9 and
    // -18, so c is -18.
    FUZZ_CHECK(c == fz::cell_size(width, height, n));

    const view::board_geometry g{static_cast<int>(fz::origin_x), static_cast<int>(fz::origin_y), c,
                                 n};
    check_button_row(in, width, n, c, g);
    walk_board(g, n, c);
    // Once the bytes are gone, further draws would repeat the same minimal point, so the loop
    // stops early.
    for (int points = 0; points < 16 && in.remaining_bytes() > 0; ++points) {
        i64 x = 0;
        i64 y = 0;
        pick_point(in, c, n, x, y);
        check_hit(g, c, n, x, y);
    }
    return 0;
}
