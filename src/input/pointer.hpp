// Blob hit-testing: which blob, if any, lies under a point of the game window.
#pragma once

#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"

#include <optional>

namespace kintrel::input {

struct blob_hit {
    view::blob_row row;
    int t;
    model::factor which;
    int bit;
};

// The first blob, in hit-test order and t ascending, whose rectangle holds the point. None when
// cell_size <= 0.
std::optional<blob_hit> find_blob(const view::board_geometry& g, int x, int y);

// A point whose press flips bit `bit` of the factor: the middle of the first of the factor's
// blobs for that bit that a press there reaches. None when no press reaches one (a bit outside
// 0..degree, or a board too small to show its blobs apart).
std::optional<view::point> press_point(const view::board_geometry& g, model::factor which, int bit);

} // namespace kintrel::input
