// Blob hit-testing: which blob, if any, lies under a point of the game window.
#include "input/pointer.hpp"

namespace kintrel::input {

namespace {

bool is_yellow(view::blob_row row) {
    return row == view::blob_row::upper_left_yellow || row == view::blob_row::lower_right_yellow;
}

} // namespace

std::optional<blob_hit> find_blob(const view::board_geometry& g, int x, int y) {
    for (const view::blob_row row : view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t)
            if (g.blob(row, t).contains(x, y))
                return blob_hit{row, t,
                                is_yellow(row) ? model::factor::yellow : model::factor::cyan,
                                g.bit_of_line(t)};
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
