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

// A blob's touch target: a square centred on the blob, upright (its sides along x and y) or
// turned by 45 degrees (its corners along x and y).
enum class target_shape { upright, turned };
struct touch_target {
    target_shape shape;
    // Half the side of an upright square, half the diagonal of a turned one: how far the target
    // reaches from the blob's centre along x or y. 0 when there is none.
    int reach;
    friend bool operator==(const touch_target&, const touch_target&) = default;
};

// The largest of the two squares around every blob that overlaps no other blob's target: the
// upright one is 24 pixels wide where the blobs stand far enough apart, and never wider; below
// that, half the least distance along x or y between two blob centres. The turned one reaches
// half the least distance between two centres counted along x plus along y: a cell (the
// neighbouring blob of a line stands a cell away along both) but never more than 15 (two blobs
// of different rows stand at least 30 apart). The turned square is the larger from cells of 21
// pixels down, and up to cells of 15 no square centred on the blob, at any turn, is larger: the
// neighbour a cell away along x and y bounds every one by twice the cell's square. A turned
// target of a 6-pixel cell still holds every point within 4 pixels of its centre (4 times the
// root of 2 is less than 6). The upright one for every other cell, the window's cells among them.
// {upright, 0} when cell_size <= 0.
touch_target touch_target_of(const view::board_geometry& g);

// Whether the target holds the point (dx, dy) from its blob's centre: an upright target is
// half-open, as the blob's own square is; a turned one holds the points strictly inside.
bool target_holds(touch_target target, double dx, double dy);

// The touch rule: where the blobs stand apart (cell_size >= blob_extent), a touch on a blob's
// own square takes that blob, as a press does. Elsewhere, and wherever the blobs' squares
// overlap, the blob whose touch target (touch_target_of) holds the point, the nearest one where
// two touch at an edge. None when cell_size <= 0 or no target holds the point.
std::optional<blob_hit> find_touched_blob(const view::board_geometry& g, double x, double y);

// A point whose press flips bit `bit` of the factor: the middle of the first of the factor's
// blobs for that bit that a press there reaches. None when no press reaches one (a bit outside
// 0..degree, or a board too small to show its blobs apart).
std::optional<view::point> press_point(const view::board_geometry& g, model::factor which, int bit);

} // namespace kintrel::input
