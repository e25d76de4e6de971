// Cosmetic lines, dotted runs, wide bands and round ends as whole-pixel rectangles.
#include "gfx/raster.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kintrel::gfx::raster {

namespace {

long long square(long long v) {
    return v * v;
}

long long floor_div(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The minor-axis offset of step i of a cosmetic line along its longer axis: i * minor / major
// (minor signed) rounded to the nearest pixel, a tie going to the lower coordinate whichever
// way the line runs.
int minor_offset(int i, int major, int minor) {
    // The least integer n with n >= i * minor / major - 1/2.
    return static_cast<int>(
        -floor_div(static_cast<long long>(major) - 2LL * i * minor, 2LL * major));
}

// Appends pixels first .. first + count - 1 along one axis as one rectangle.
void add_run(std::vector<rect>& out, bool along_x, int x, int y, int step, int count) {
    if (count <= 0)
        return;
    if (along_x)
        out.push_back({step > 0 ? x : x - count + 1, y, count, 1});
    else
        out.push_back({x, step > 0 ? y : y - count + 1, 1, count});
}

void add_cosmetic(point from, point to, bool dotted, coverage& out) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (dx == 0 && dy == 0)
        return;
    const bool along_x = std::abs(dx) >= std::abs(dy);
    const int major = along_x ? std::abs(dx) : std::abs(dy);
    const int major_step = (along_x ? dx : dy) > 0 ? 1 : -1;
    const int signed_minor = along_x ? dy : dx;
    // Runs of pixels that share their minor coordinate and their dot phase.
    int run_start = 0;
    int run_minor = 0;
    bool run_ink = true;
    auto flush = [&](int end) {
        const int count = end - run_start;
        const int m = run_minor;
        const int x = along_x ? from.x + run_start * major_step : from.x + m;
        const int y = along_x ? from.y + m : from.y + run_start * major_step;
        add_run(run_ink ? out.ink : out.gaps, along_x, x, y, major_step, count);
    };
    for (int i = 0; i < major; ++i) {
        const int m = minor_offset(i, major, signed_minor);
        const bool ink = !dotted || i % 6 < 3;
        if (i == 0) {
            run_minor = m;
            run_ink = ink;
            continue;
        }
        if (m != run_minor || ink != run_ink) {
            flush(i);
            run_start = i;
            run_minor = m;
            run_ink = ink;
        }
    }
    flush(major);
}

// X11-style scan conversion of a polygon, even-odd: a scanline y crosses the edges with
// top <= y < bottom, each edge's x stepped down from its upper end by the integer Bresenham
// walk of polygon regions, and the pixels from one crossing up to (not including) the next
// are inside.
struct edge {
    int y_top;
    int y_bottom;
    int x;
    int d;
    int m;
    int m1;
    int incr1;
    int incr2;

    edge(point top, point bottom) : y_top(top.y), y_bottom(bottom.y), x(top.x) {
        const int dy = bottom.y - top.y;
        const int dx = bottom.x - top.x;
        m = dx / dy;
        if (dx < 0) {
            m1 = m - 1;
            incr1 = -2 * dx + 2 * dy * m1;
            incr2 = -2 * dx + 2 * dy * m;
            d = 2 * m * dy - 2 * dx - 2 * dy;
        } else {
            m1 = m + 1;
            incr1 = 2 * dx - 2 * dy * m1;
            incr2 = 2 * dx - 2 * dy * m;
            d = -2 * m * dy + 2 * dx;
        }
    }
    void step() {
        if (m1 > 0 ? d > 0 : d >= 0) {
            x += m1;
            d += incr1;
        } else {
            x += m;
            d += incr2;
        }
    }
};

void add_polygon(std::span<const point> corners, std::vector<rect>& out) {
    std::vector<edge> edges;
    int y_first = corners[0].y;
    int y_last = corners[0].y;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        point a = corners[i];
        point b = corners[(i + 1) % corners.size()];
        y_first = std::min(y_first, a.y);
        y_last = std::max(y_last, a.y);
        if (a.y == b.y)
            continue;
        if (a.y > b.y)
            std::swap(a, b);
        edges.emplace_back(a, b);
    }
    std::vector<int> crossings;
    for (int y = y_first; y < y_last; ++y) {
        crossings.clear();
        for (edge& e : edges)
            if (e.y_top <= y && y < e.y_bottom)
                crossings.push_back(e.x);
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            if (crossings[i + 1] > crossings[i])
                out.push_back({crossings[i], y, crossings[i + 1] - crossings[i], 1});
        for (edge& e : edges)
            if (e.y_top <= y && y < e.y_bottom - 1)
                e.step();
    }
}

// Half the band's extent across one axis, a = width * |other delta| / length, rounded to whole
// pixels in integers (no square root, so every platform agrees): the narrow side takes
// round(a / 2), the wide side round((a + 1) / 2), halves rounded up.
int narrow_half(int width, int other, long long length2) {
    int n = 0;
    while (square(2 * n + 1) * length2 <= square(static_cast<long long>(width) * other))
        ++n;
    return n;
}

int wide_half(int width, int other, long long length2) {
    int n = 1;
    while (square(2 * n) * length2 <= square(static_cast<long long>(width) * other))
        ++n;
    return n;
}

void add_band(point from, point to, int width, std::vector<rect>& out) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (dx == 0 && dy == 0)
        return;
    if (dy == 0) {
        out.push_back({std::min(from.x, to.x), from.y - width / 2, std::abs(dx), width});
        return;
    }
    if (dx == 0) {
        out.push_back({from.x - width / 2, std::min(from.y, to.y), width, std::abs(dy)});
        return;
    }
    const long long length2 = square(dx) + square(dy);
    point narrow{narrow_half(width, std::abs(dy), length2),
                 narrow_half(width, std::abs(dx), length2)};
    point wide{wide_half(width, std::abs(dy), length2), wide_half(width, std::abs(dx), length2)};
    if (dx < 0) {
        wide.y = -wide.y;
        narrow.y = -narrow.y;
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        wide.x = -wide.x;
        narrow.x = -narrow.x;
    }
    const point band[] = {{from.x - narrow.x, from.y + narrow.y},
                          {from.x + wide.x, from.y - wide.y},
                          {to.x + wide.x, to.y - wide.y},
                          {to.x - narrow.x, to.y + narrow.y}};
    add_polygon(band, out);
}

// The pixels (i, j) of the pen-wide square around the point whose centres lie in its inscribed
// disc: with c the square's centre, (2i - 2c)^2 + (2j - 2c)^2 <= width^2.
void add_round_end(point at, int width, std::vector<rect>& out) {
    const int low = -(width / 2);
    for (int j = 0; j < width; ++j) {
        const long long v = square(2 * j - (width - 1));
        int first = width;
        int last = -1;
        for (int i = 0; i < width; ++i)
            if (square(2 * i - (width - 1)) + v <= square(width)) {
                first = std::min(first, i);
                last = i;
            }
        if (last >= first)
            out.push_back({at.x + low + first, at.y + low + j, last - first + 1, 1});
    }
}

} // namespace

void add_line(point from, point to, const pen& p, coverage& out) {
    if (p.width <= 1) {
        add_cosmetic(from, to, p.style == pen_style::dot, out);
        return;
    }
    add_band(from, to, p.width, out.ink);
    add_round_end(from, p.width, out.ink);
    add_round_end(to, p.width, out.ink);
}

void add_polyline(std::span<const point> points, const pen& p, coverage& out) {
    for (std::size_t i = 1; i < points.size(); ++i)
        add_line(points[i - 1], points[i], p, out);
}

const coverage& shape_cache::at_origin(std::span<const point> points, const pen& p) {
    // A board shows well under a thousand lines; when a change of size has left this many shapes
    // kept, they all go and the lines now on show are kept afresh.
    constexpr std::size_t most_kept = 4096;
    const point origin = points.empty() ? point{0, 0} : points.front();
    moved_.clear();
    key_.assign({static_cast<int>(p.style), p.width});
    for (const point& at : points) {
        moved_.push_back({at.x - origin.x, at.y - origin.y});
        key_.insert(key_.end(), {moved_.back().x, moved_.back().y});
    }
    auto kept = kept_.find(key_);
    if (kept == kept_.end()) {
        if (kept_.size() >= most_kept)
            kept_.clear();
        coverage shape;
        add_polyline(moved_, p, shape);
        kept = kept_.emplace(key_, std::move(shape)).first;
    }
    return kept->second;
}

} // namespace kintrel::gfx::raster
