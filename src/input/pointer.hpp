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

// A pointer coordinate as a whole pixel: toward minus infinity, as a platform's whole-pixel
// pointer positions are; far coordinates and ones that are no number lie outside every blob.
int whole_pixel(double v);

// The first blob, in hit-test order and t ascending, whose rectangle holds the point. None when
// cell_size <= 0.
std::optional<blob_hit> find_blob(const view::board_geometry& g, int x, int y);

// The touch rule: a touch on a blob's own square takes that blob, as a press does; elsewhere the
// blob whose touch target holds the point. Each target is the square of half-side
// touch_radius(g) around its blob's centre, half-open as the blob's own square is. None when
// cell_size <= 0 or no target holds the point.
std::optional<blob_hit> find_touched_blob(const view::board_geometry& g, double x, double y);

// Half the side of a blob's touch target: 12 (a 24-pixel square) where the blobs stand far
// enough apart, else half the least distance, along x or y, between two blob centres, so that
// no two targets overlap. 0 when cell_size <= 0.
int touch_radius(const view::board_geometry& g);

// A point whose press flips bit `bit` of the factor: the middle of the first of the factor's
// blobs for that bit that a press there reaches. None when no press reaches one (a bit outside
// 0..degree, or a board too small to show its blobs apart).
std::optional<view::point> press_point(const view::board_geometry& g, model::factor which, int bit);

} // namespace kintrel::input
