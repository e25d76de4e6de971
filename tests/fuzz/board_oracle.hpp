// An independent statement of the board formulas in 64-bit arithmetic, the yardstick the geometry,
// hit-test and hover targets measure the product code against.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace kintrel::fuzz {

using i64 = std::int64_t;

inline constexpr i64 origin_x = 50;
inline constexpr i64 origin_y = 30;

// Built from magnitudes so that it cannot share a rounding slip with the code under test.
inline i64 truncating_div(i64 a, i64 b) {
    const i64 q = std::llabs(a) / std::llabs(b);
    return (a < 0) != (b < 0) ? -q : q;
}

inline i64 cell_size(i64 width, i64 height, i64 degree) {
    const i64 w = truncating_div(width - 3 * origin_x, 2 * degree);
    const i64 h = truncating_div(height - 3 * origin_y - 200, 2 * degree);
    return w < h ? w : h;
}

// Rows in hit-test order: upper-left yellow, lower-right yellow, upper-right cyan, lower-left cyan.
inline constexpr int row_count = 4;
inline bool row_is_yellow(int row) {
    return row < 2;
}

struct box {
    i64 x;
    i64 y;
    bool contains(i64 px, i64 py) const { return x <= px && px < x + 10 && y <= py && py < y + 10; }
};

inline box blob(int row, i64 t, i64 c, i64 degree) {
    const i64 n_half = degree * c;
    const i64 bottom = origin_y + 2 * n_half;
    switch (row) {
    case 0:
        return {origin_x + t * c - 20, origin_y + n_half - t * c - 20};
    case 1:
        return {origin_x + n_half + t * c + 10, bottom - t * c + 10};
    case 2:
        return {origin_x + n_half + t * c + 10, origin_y + t * c - 20};
    default:
        return {origin_x + t * c - 20, origin_y + n_half + t * c + 10};
    }
}

struct hit {
    int row;
    int t;
};

// No blob exists unless the cell size is positive; rows in order, t ascending, first match wins.
inline std::optional<hit> first_blob(i64 px, i64 py, i64 c, i64 degree) {
    if (c <= 0)
        return std::nullopt;
    for (int row = 0; row < row_count; ++row)
        for (int t = 0; t <= degree; ++t)
            if (blob(row, t, c, degree).contains(px, py))
                return hit{row, t};
    return std::nullopt;
}

inline i64 column_x(i64 k, i64 c) {
    return origin_x + k * c;
}

inline i64 arrow_top(i64 c, i64 degree) {
    return 2 * (degree * c + origin_y) + 20;
}

inline constexpr std::array<int, 3> degrees{8, 10, 12};

} // namespace kintrel::fuzz
