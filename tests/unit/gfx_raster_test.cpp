// The portable line shapes on their own: which pixels a line covers, in which colour list, for
// the cases the board depends on. Their agreement with the real GDI is tested under Wine.
#include "gfx/raster.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using kintrel::gfx::pen;
using kintrel::gfx::pen_style;
using kintrel::gfx::point;
using kintrel::gfx::rect;
namespace raster = kintrel::gfx::raster;

using pixels = std::set<std::pair<int, int>>;

// The pixels of a list; a pixel covered twice within one list is fine, but the two lists must
// never share one.
pixels covered(const std::vector<rect>& rects) {
    pixels out;
    for (const rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                out.insert({x, y});
    return out;
}

raster::coverage line(point from, point to, const pen& p) {
    raster::coverage c;
    raster::add_line(from, to, p, c);
    return c;
}

constexpr pen solid1{pen_style::solid, 1, 1};
constexpr pen dot1{pen_style::dot, 1, 1, 2};

struct cosmetic_case {
    point from;
    point to;
    pixels expected;
};

TEST(raster, cosmetic_lines_leave_out_their_last_pixel_and_break_ties_to_the_lower_side) {
    const cosmetic_case cases[] = {
        {{5, 5}, {5, 5}, {}},
        {{5, 5}, {9, 5}, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
        {{9, 5}, {5, 5}, {{9, 5}, {8, 5}, {7, 5}, {6, 5}}},
        {{5, 5}, {5, 2}, {{5, 5}, {5, 4}, {5, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        // Half-way steps go to the lower coordinate whichever way the line runs.
        {{0, 0}, {2, 1}, {{0, 0}, {1, 0}}},
        {{0, 0}, {-2, -1}, {{0, 0}, {-1, -1}}},
        {{0, 0}, {2, -1}, {{0, 0}, {1, -1}}},
        {{0, 0}, {-2, 1}, {{0, 0}, {-1, 0}}},
        {{0, 0}, {1, 2}, {{0, 0}, {0, 1}}},
        {{0, 0}, {-1, -2}, {{0, 0}, {-1, -1}}},
        {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
    };
    for (const cosmetic_case& c : cases) {
        const raster::coverage got = line(c.from, c.to, solid1);
        EXPECT_EQ(covered(got.ink), c.expected)
            << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
        EXPECT_TRUE(got.gaps.empty());
    }
}

TEST(raster, dotted_lines_run_three_on_three_off_from_their_first_pixel_each_time) {
    for (const auto& [from, to] :
         {std::pair{point{7, 10}, point{7, 40}}, std::pair{point{40, 3}, point{10, 3}},
          std::pair{point{0, 0}, point{20, 9}}}) {
        const raster::coverage got = line(from, to, dot1);
        const raster::coverage solid = line(from, to, solid1);
        const pixels ink = covered(got.ink);
        const pixels gaps = covered(got.gaps);
        // Together they are the solid line; apart, they alternate by threes along it.
        pixels both = ink;
        both.insert(gaps.begin(), gaps.end());
        EXPECT_EQ(both, covered(solid.ink));
        EXPECT_EQ(ink.size() + gaps.size(), both.size());
        const int major = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        const bool along_x = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
        const int step = (along_x ? to.x - from.x : to.y - from.y) > 0 ? 1 : -1;
        for (const auto& [x, y] : both) {
            const int i = ((along_x ? x - from.x : y - from.y) * step);
            ASSERT_LT(i, major);
            EXPECT_EQ(ink.count({x, y}) == 1, i % 6 < 3) << x << "," << y;
        }
    }
}

TEST(raster, a_dotted_pen_wider_than_one_pixel_draws_solid) {
    for (const int width : {2, 5}) {
        const raster::coverage dotted = line({10, 10}, {40, 25}, {pen_style::dot, width, 1, 2});
        const raster::coverage solid = line({10, 10}, {40, 25}, {pen_style::solid, width, 1});
        EXPECT_TRUE(dotted.gaps.empty());
        EXPECT_EQ(covered(dotted.ink), covered(solid.ink));
    }
}

TEST(raster, a_five_pixel_round_end_has_rows_of_3_5_5_5_3) {
    // A point: the round end alone, centred on it.
    const pixels end = covered(line({20, 20}, {20, 20}, {pen_style::solid, 5, 1}).ink);
    std::vector<int> rows;
    for (int y = 16; y <= 24; ++y) {
        int n = 0;
        for (int x = 14; x <= 26; ++x)
            n += static_cast<int>(end.count({x, y}));
        if (n > 0)
            rows.push_back(n);
    }
    EXPECT_EQ(rows, (std::vector<int>{3, 5, 5, 5, 3}));
    EXPECT_EQ(end.count({18, 18}), 0u); // the corners are cut
    EXPECT_EQ(end.count({22, 22}), 0u);
    EXPECT_EQ(end.count({19, 18}), 1u);
    EXPECT_EQ(end.count({18, 20}), 1u);
}

TEST(raster, a_two_pixel_end_is_the_square_up_and_left_of_the_point) {
    EXPECT_EQ(covered(line({20, 20}, {20, 20}, {pen_style::solid, 2, 1}).ink),
              (pixels{{19, 19}, {20, 19}, {19, 20}, {20, 20}}));
}

struct straight_case {
    point from;
    point to;
    int width;
    rect body; // the pixels between the ends
};

TEST(raster, straight_wide_lines_are_centred_bodies_between_round_ends) {
    const straight_case cases[] = {
        {{30, 20}, {30, 60}, 5, {28, 20, 5, 41}},
        {{30, 60}, {30, 20}, 5, {28, 20, 5, 41}},
        {{10, 40}, {50, 40}, 5, {10, 38, 41, 5}},
        {{70, 20}, {70, 60}, 2, {69, 20, 2, 41}},
    };
    for (const straight_case& c : cases) {
        const pixels got = covered(line(c.from, c.to, {pen_style::solid, c.width, 1}).ink);
        for (int y = c.body.y; y < c.body.y + c.body.h; ++y)
            for (int x = c.body.x; x < c.body.x + c.body.w; ++x)
                EXPECT_EQ(got.count({x, y}), 1u) << x << "," << y;
        // Nothing beside the body.
        const bool vertical = c.from.x == c.to.x;
        for (int k = 0; k < (vertical ? c.body.h : c.body.w); ++k) {
            const int x0 = vertical ? c.body.x - 1 : c.body.x + k;
            const int y0 = vertical ? c.body.y + k : c.body.y - 1;
            const int x1 = vertical ? c.body.x + c.body.w : x0;
            const int y1 = vertical ? y0 : c.body.y + c.body.h;
            EXPECT_EQ(got.count({x0, y0}), 0u) << x0 << "," << y0;
            EXPECT_EQ(got.count({x1, y1}), 0u) << x1 << "," << y1;
        }
    }
}

// A diagonal band is as wide as the pen across the line, row by row, and symmetric: drawing
// it the other way covers the same pixels.
TEST(raster, diagonal_bands_cover_the_same_pixels_either_way) {
    for (const int width : {2, 5})
        for (const auto& [a, b] :
             {std::pair{point{50, 334}, point{354, 638}},
              std::pair{point{202, 486}, point{506, 182}}, std::pair{point{0, 0}, point{31, 7}}}) {
            const pen p{pen_style::solid, width, 1};
            EXPECT_EQ(covered(line(a, b, p).ink), covered(line(b, a, p).ink)) << width;
        }
}

TEST(raster, polylines_are_their_segments) {
    const point figure[] = {{50, 20}, {53, 25}, {47, 25}, {50, 20}};
    for (const pen& p : {solid1, dot1, pen{pen_style::dot, 2, 1}}) {
        raster::coverage joined;
        raster::add_polyline(figure, p, joined);
        raster::coverage apart;
        for (int i = 1; i < 4; ++i)
            raster::add_line(figure[i - 1], figure[i], p, apart);
        EXPECT_EQ(joined.ink, apart.ink);
        EXPECT_EQ(joined.gaps, apart.gaps);
    }
}

// A kept shape placed at a line's first point covers what the line itself covers, wherever the
// line lies and whatever its pen: the cache hands one shape to every copy of a line.
TEST(raster, a_kept_shape_placed_at_the_first_point_is_the_line_there) {
    const std::vector<point> figure = {{0, 0}, {7, 3}, {2, 11}};
    raster::shape_cache cache;
    for (const pen& p : {solid1, dot1, pen{pen_style::solid, 5, 1}, pen{pen_style::dot, 2, 1}})
        for (const point at : {point{0, 0}, point{50, 20}, point{-13, 400}, point{331, -7}}) {
            std::vector<point> placed;
            for (const point& q : figure)
                placed.push_back({q.x + at.x, q.y + at.y});
            raster::coverage direct;
            raster::add_polyline(placed, p, direct);
            const raster::coverage& kept = cache.at_origin(placed, p);
            const auto moved = [at](const std::vector<rect>& rects) {
                std::vector<rect> out;
                for (const rect& r : rects)
                    out.push_back({r.x + at.x, r.y + at.y, r.w, r.h});
                return covered(out);
            };
            EXPECT_EQ(moved(kept.ink), covered(direct.ink)) << p.width << " at " << at.x;
            EXPECT_EQ(moved(kept.gaps), covered(direct.gaps)) << p.width << " at " << at.x;
        }
}

TEST(raster, point_sizes_become_pixels_halves_up) {
    EXPECT_EQ(kintrel::gfx::point_pixels(150, 96), 20);
    EXPECT_EQ(kintrel::gfx::point_pixels(200, 96), 27);
    EXPECT_EQ(kintrel::gfx::point_pixels(200, 120), 33);
    EXPECT_EQ(kintrel::gfx::point_pixels(90, 96), 12);
    EXPECT_EQ(kintrel::gfx::point_pixels(75, 96), 10); // 9.999...: rounds to 10
    EXPECT_EQ(kintrel::gfx::point_pixels(15, 96), 2);  // exactly 2
    EXPECT_EQ(kintrel::gfx::point_pixels(0, 96), 0);
}

TEST(raster, the_text_cell_starts_at_the_text_and_spans_advance_by_height) {
    EXPECT_EQ(raster::text_cell({711, 663}, 33, 16), (rect{711, 663, 33, 16}));
}

} // namespace
