// Blob hit-testing: which blob, if any, lies under a point of the game window.
#include "input/pointer.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kintrel::input {

namespace {

bool is_yellow(view::blob_row row) {
    return row == view::blob_row::upper_left_yellow || row == view::blob_row::lower_right_yellow;
}

// A blob's rows lie a cell apart along x; the rows of different lines stand at least 30
// pixels apart (the blobs sit 10 to 20 pixels off the diamond's edges, on either side).
constexpr int least_row_gap = 30;
constexpr int widest_touch_radius = 12;

blob_hit hit_of(view::blob_row row, const view::board_geometry& g, int t) {
    return {row, t, is_yellow(row) ? model::factor::yellow : model::factor::cyan, g.bit_of_line(t)};
}

} // namespace

int whole_pixel(double v) {
    if (!(v > -1e9 && v < 1e9))
        return INT_MIN / 2;
    return static_cast<int>(std::floor(v));
}

int touch_radius(const view::board_geometry& g) {
    if (g.cell_size <= 0)
        return 0;
    return std::min(widest_touch_radius, std::min(g.cell_size, least_row_gap) / 2);
}

std::optional<blob_hit> find_touched_blob(const view::board_geometry& g, double x, double y) {
    if (const std::optional<blob_hit> own = find_blob(g, whole_pixel(x), whole_pixel(y)))
        return own;
    const double r = touch_radius(g);
    std::optional<blob_hit> nearest;
    double nearest_distance = 0;
    for (const view::blob_row row : view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t) {
            const view::rect b = g.blob(row, t);
            const double cx = b.x + b.w / 2.0;
            const double cy = b.y + b.h / 2.0;
            if (!(cx - r <= x && x < cx + r && cy - r <= y && y < cy + r))
                continue;
            const double distance = std::max(std::abs(x - cx), std::abs(y - cy));
            if (!nearest || distance < nearest_distance) {
                nearest = hit_of(row, g, t);
                nearest_distance = distance;
            }
        }
    return nearest;
}

std::optional<blob_hit> find_blob(const view::board_geometry& g, int x, int y) {
    for (const view::blob_row row : view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t)
            if (g.blob(row, t).contains(x, y))
                return hit_of(row, g, t);
    return std::nullopt;
}

std::optional<view::point> press_point(const view::board_geometry& g, model::factor which,
                                       int bit) {
    for (const view::blob_row row : view::hit_test_order) {
        if (is_yellow(row) != (which == model::factor::yellow))
            continue;
        for (int t = 0; t < g.line_count(); ++t) {
            if (g.bit_of_line(t) != bit)
                continue;
            const view::rect r = g.blob(row, t);
            const view::point middle{r.x + r.w / 2, r.y + r.h / 2};
            const std::optional<blob_hit> hit = find_blob(g, middle.x, middle.y);
            if (hit && hit->which == which && hit->bit == bit)
                return middle;
        }
    }
    return std::nullopt;
}

} // namespace kintrel::input
