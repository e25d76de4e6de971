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

touch_target touch_target_of(const view::board_geometry& g) {
    if (g.cell_size <= 0)
        return {target_shape::upright, 0};
    const int half_side = std::min(widest_touch_radius, std::min(g.cell_size, least_row_gap) / 2);
    const int half_diagonal = std::min(g.cell_size, least_row_gap / 2);
    // The areas: (2 half_side)^2 upright, 2 half_diagonal^2 turned.
    if (2 * half_diagonal * half_diagonal > 4 * half_side * half_side)
        return {target_shape::turned, half_diagonal};
    return {target_shape::upright, half_side};
}

bool target_holds(touch_target target, double dx, double dy) {
    const double r = target.reach;
    if (target.shape == target_shape::turned)
        return std::abs(dx) + std::abs(dy) < r;
    return -r <= dx && dx < r && -r <= dy && dy < r;
}

std::optional<blob_hit> find_touched_blob(const view::board_geometry& g, double x, double y) {
    if (g.cell_size >= view::blob_extent)
        if (const std::optional<blob_hit> own = find_blob(g, whole_pixel(x), whole_pixel(y)))
            return own;
    if (!(x > -1e9 && x < 1e9 && y > -1e9 && y < 1e9))
        return std::nullopt;
    const touch_target target = touch_target_of(g);
    std::optional<blob_hit> nearest;
    double nearest_distance = 0;
    for (const view::blob_row row : view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t) {
            const view::rect b = g.blob(row, t);
            const double dx = x - (b.x + b.w / 2.0);
            const double dy = y - (b.y + b.h / 2.0);
            if (!target_holds(target, dx, dy))
                continue;
            // Measured as the target's own shape grows: along both axes for a turned square,
            // along the farther one for an upright one.
            const double distance = target.shape == target_shape::turned
                                        ? std::abs(dx) + std::abs(dy)
                                        : std::max(std::abs(dx), std::abs(dy));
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
