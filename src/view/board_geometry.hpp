// Pixel positions of the diamond board, its blobs, panel rows, banner, title and button row.
#pragma once

#include <algorithm>
#include <vector>

namespace kintrel::view {

// Client pixels; every division truncates toward zero, as C++ integer division does.
// The smaller of the width and height terms; 0 or negative when the client area is too small.
int cell_size_rule(int client_width, int client_height, int degree, int origin_x, int origin_y);

// A client area's size in pixels.
struct client_size {
    int width;
    int height;
    friend bool operator==(const client_size&, const client_size&) = default;
};

// The smallest client area in which cell_size_rule gives this cell: 3 X0 + 2 n c across and
// 3 Y0 + 200 + 2 n c down.
client_size client_size_for_cell(int cell_size, int degree, int origin_x, int origin_y);

// The push buttons' row under the board: its top, and each button's left edge in the row's order.
struct button_row_layout {
    int top;
    std::vector<int> x;
    friend bool operator==(const button_row_layout&, const button_row_layout&) = default;
};

// The first button's left edge lies client_width / 8 from the client's; each other's lies
// client_width / 8 to the right of the centre of the one before it.
button_row_layout layout_button_row(int client_width, int degree, int cell_size, int origin_y,
                                    const std::vector<int>& widths);

// The same row kept inside the client where it would pass the right edge: the step between the
// buttons shrinks until the last ends `gap` inside, but never below `gap` between two buttons.
button_row_layout fit_button_row(button_row_layout row, int client_width,
                                 const std::vector<int>& widths, int gap);

// In hit-test order.
enum class blob_row { upper_left_yellow, lower_right_yellow, upper_right_cyan, lower_left_cyan };

inline constexpr blob_row hit_test_order[] = {
    blob_row::upper_left_yellow, blob_row::lower_right_yellow, blob_row::upper_right_cyan,
    blob_row::lower_left_cyan};

inline constexpr int blob_extent = 10;

struct point {
    int x;
    int y;
    friend bool operator==(const point&, const point&) = default;
};

struct segment {
    point from;
    point to;
    friend bool operator==(const segment&, const segment&) = default;
};

// Half-open: covers x <= px < x + w and y <= py < y + h.
struct rect {
    int x;
    int y;
    int w;
    int h;
    bool contains(int px, int py) const { return x <= px && px < x + w && y <= py && py < y + h; }
    friend bool operator==(const rect&, const rect&) = default;
};

// X0 = origin_x, Y0 = origin_y, c = cell_size, n = degree, N = n*c, B = Y0 + 2N.
// Line index t stands for bit n - t of its factor; column k shows power 2n - k.
struct board_geometry {
    int origin_x = 50;
    int origin_y = 30;
    int cell_size = 40;
    int degree = 8;

    int half_size() const { return degree * cell_size; }      // N
    int bottom() const { return origin_y + 2 * half_size(); } // B

    // Every walk over lines, blobs, crossings or columns is empty unless the cell size is positive.
    int line_count() const { return cell_size > 0 ? degree + 1 : 0; }
    int column_count() const { return cell_size > 0 ? 2 * degree + 1 : 0; }
    int bit_of_line(int t) const { return degree - t; }
    int power_of_column(int k) const { return 2 * degree - k; }

    point left_corner() const { return {origin_x, origin_y + half_size()}; }
    point top_corner() const { return {origin_x + half_size(), origin_y}; }
    point right_corner() const { return {origin_x + 2 * half_size(), origin_y + half_size()}; }
    point bottom_corner() const { return {origin_x + half_size(), bottom()}; }

    // Falls to the right, upper-left edge to lower-right edge.
    segment yellow_line(int t) const {
        const int d = t * cell_size;
        return {{origin_x + d, origin_y + half_size() - d},
                {origin_x + half_size() + d, bottom() - d}};
    }
    // Rises to the right, lower-left edge to upper-right edge.
    segment cyan_line(int t) const {
        const int d = t * cell_size;
        return {{origin_x + d, origin_y + half_size() + d},
                {origin_x + half_size() + d, origin_y + d}};
    }

    int column_x(int k) const { return origin_x + k * cell_size; }
    int column_top(int k) const {
        const int steps = degree - k;
        return origin_y + (steps < 0 ? -steps : steps) * cell_size;
    }
    segment column_line(int k) const {
        return {{column_x(k), column_top(k)}, {column_x(k), bottom() + 150}};
    }

    // Yellow line a and cyan line b meet on column a + b.
    point crossing(int a, int b) const {
        return {origin_x + (a + b) * cell_size, origin_y + half_size() + (b - a) * cell_size};
    }
    int square_half() const { return cell_size / 3; } // e
    rect intersection_square(int a, int b) const {
        const point p = crossing(a, b);
        const int e = square_half();
        return {p.x - e, p.y - e, 2 * e, 2 * e};
    }

    rect blob(blob_row row, int t) const {
        const int d = t * cell_size;
        const int half = half_size();
        switch (row) {
        case blob_row::upper_left_yellow:
            return {origin_x + d - 20, origin_y + half - d - 20, blob_extent, blob_extent};
        case blob_row::lower_right_yellow:
            return {origin_x + half + d + 10, bottom() - d + 10, blob_extent, blob_extent};
        case blob_row::upper_right_cyan:
            return {origin_x + half + d + 10, origin_y + d - 20, blob_extent, blob_extent};
        case blob_row::lower_left_cyan:
            break;
        }
        return {origin_x + d - 20, origin_y + half + d + 10, blob_extent, blob_extent};
    }

    // The diamond with all its blobs: the smallest rectangle around every blob, as an accessible
    // object's bounds or a focus ring would enclose the board.
    rect bounds() const {
        rect all = blob(blob_row::upper_left_yellow, 0);
        for (const blob_row row : hit_test_order)
            for (int t = 0; t < line_count(); ++t) {
                const rect b = blob(row, t);
                const int right = std::max(all.x + all.w, b.x + b.w);
                const int bottom_edge = std::max(all.y + all.h, b.y + b.h);
                all.x = std::min(all.x, b.x);
                all.y = std::min(all.y, b.y);
                all.w = right - all.x;
                all.h = bottom_edge - all.y;
            }
        return all;
    }

    // Panel rows under the diamond, each the top of its text or the y of its element.
    int total_row_y() const { return bottom() + 25; }
    int banner_top() const { return bottom() + 60; }
    int congratulations_y() const { return bottom() + 65; }
    int plus_label_y() const { return bottom() + 70; }
    int error_label_y() const { return bottom() + 85; }
    int baseline_y() const { return bottom() + 95; }
    int solved_in_y() const { return bottom() + 95; }
    int minus_label_y() const { return bottom() + 100; }
    int column_end_y() const { return bottom() + 150; }
    int target_row_y() const { return bottom() + 155; }
    int button_row_y() const { return bottom() + 200; }

    point number_position(int k, int row_y) const { return {column_x(k) - 2, row_y}; }
    int label_x() const {
        return cell_size > 0 ? origin_x + (2 * degree + 1) * cell_size + 15 : origin_x + 15;
    }
    // 5 pixels per unit above the baseline when the column has too many squares, below when too
    // few.
    segment error_bar(int k, int target, int total) const {
        return {{column_x(k), baseline_y()}, {column_x(k), bottom() + 5 * (19 + target - total)}};
    }
    segment baseline() const {
        return {{origin_x, baseline_y()}, {origin_x + 2 * half_size(), baseline_y()}};
    }

    rect banner() const { return {origin_x, banner_top(), 2 * half_size(), 60}; }
    int banner_text_x() const { return origin_x + half_size() / 2; }

    point title_position() const {
        return {static_cast<int>(origin_x + 1.5 * half_size()), origin_y + 4};
    }

    // The band of the hover arrows, between the Total numbers and the baseline.
    int arrow_top() const { return 2 * (half_size() + origin_y) + 20; }
};

} // namespace kintrel::view
