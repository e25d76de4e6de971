// Shapes written into the kept pixels; blocks, direct fills and glyphs sent in the canvas's order.
#include "gfx/pixel_mirror.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

namespace kintrel::gfx {

namespace {

constexpr rect nothing{0, 0, 0, 0};

// Glyphs may reach a little past their cell (antialiased or slanted edges); this many drawing
// pixels around it count as theirs.
constexpr int overhang = 2;

// A board shows a few dozen texts.
constexpr std::size_t most_drawn_areas = 256;

bool meet(const rect& a, const rect& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

bool holds(const rect& outer, const rect& inner) {
    return !outer.empty() && outer.x <= inner.x && outer.y <= inner.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

rect united(const rect& a, const rect& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// Drawing coordinates along one axis to device pixel edges: the nearest edge (halves up), kept
// within 0 .. limit. A whole scale needs no rounding.
struct axis {
    double scale;
    int whole; // the scale when it is a whole number a screen may have, else 0
    int limit;

    axis(double s, int l)
        : scale(s), whole(s >= 1 && s <= 16 && s == std::floor(s) ? static_cast<int>(s) : 0),
          limit(l) {}

    int operator()(long long v) const {
        if (whole > 0)
            return static_cast<int>(std::clamp(v * whole, 0LL, static_cast<long long>(limit)));
        const double at = std::floor(static_cast<double>(v) * scale + 0.5);
        return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(limit)));
    }
};

// A run of pixels in one colour, two to a store where it can: a board's paint is mostly such
// runs, its background above all.
void fill_run(std::uint32_t* at, int count, std::uint32_t value) {
    const std::uint64_t pair = (std::uint64_t{value} << 32) | value;
    int i = 0;
    for (; i + 2 <= count; i += 2)
        std::memcpy(at + i, &pair, sizeof pair);
    if (i < count)
        at[i] = value;
}

bool meets_any(const std::vector<rect>& areas, const rect& r) {
    return std::any_of(areas.begin(), areas.end(), [&](const rect& a) { return meet(a, r); });
}

// The device boxes of the rectangles moved by 'offset', into 'boxes', and their bounds; 'to_x'
// and 'to_y' take a drawing coordinate to a device pixel edge.
template <class to_device_x, class to_device_y>
rect map_boxes(std::span<const rect> rects, point offset, const to_device_x& to_x,
               const to_device_y& to_y, std::vector<rect>& boxes) {
    boxes.resize(rects.size());
    rect* out = boxes.data();
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    for (const rect& r : rects) {
        if (r.empty())
            continue;
        const long long x = static_cast<long long>(r.x) + offset.x;
        const long long y = static_cast<long long>(r.y) + offset.y;
        const int x0 = to_x(x);
        const int x1 = to_x(x + r.w);
        const int y0 = to_y(y);
        const int y1 = to_y(y + r.h);
        if (x1 <= x0 || y1 <= y0)
            continue;
        *out++ = {x0, y0, x1 - x0, y1 - y0};
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    }
    boxes.resize(static_cast<std::size_t>(out - boxes.data()));
    return boxes.empty() ? nothing : rect{left, top, right - left, bottom - top};
}

} // namespace

pixel_mirror::pixel_mirror(std::size_t most_pixels) : most_pixels_(most_pixels) {}

void pixel_mirror::begin(int width, int height, double scale_x, double scale_y) {
    scale_x_ = scale_x > 0 ? scale_x : 1;
    scale_y_ = scale_y > 0 ? scale_y : 1;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    make_pixels(false);
}

void pixel_mirror::keep(std::size_t most_pixels) {
    most_pixels_ = most_pixels;
    if (!pixels_)
        make_pixels(true);
}

void pixel_mirror::make_pixels(bool touch) {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Made afresh, so that a smaller canvas also gives the memory back. Its pixels count as
    // unknown until a shape covers them, as the canvas's do, whatever they hold.
    pixels_.reset();
    if (count > 0 && count <= most_pixels_)
        pixels_.reset(touch ? new std::uint32_t[count]() : new std::uint32_t[count]);
    changed_ = nothing;
    // What the canvas shows now is unknown: as if a glyph lay over all of it, until a shape
    // covers it.
    drawn_.assign(1, rect{0, 0, width_, height_});
}

rect pixel_mirror::device(const rect& r) const {
    const axis across(scale_x_, width_);
    const axis down(scale_y_, height_);
    const int x0 = across(r.x);
    const int y0 = down(r.y);
    return {x0, y0, across(static_cast<long long>(r.x) + r.w) - x0,
            down(static_cast<long long>(r.y) + r.h) - y0};
}

rect pixel_mirror::boxes_in(std::span<const rect> rects, point offset) {
    const axis across(scale_x_, width_);
    const axis down(scale_y_, height_);
    if (across.whole == 0 || down.whole == 0)
        return map_boxes(rects, offset, across, down, boxes_);
    // A whole scale is the usual one: its edges need no rounding, and the mapping is simple
    // enough to be written into the loop.
    const auto whole = [](const axis& a) {
        return [k = static_cast<long long>(a.whole), limit = static_cast<long long>(a.limit)](
                   long long v) { return static_cast<int>(std::clamp(v * k, 0LL, limit)); };
    };
    return map_boxes(rects, offset, whole(across), whole(down), boxes_);
}

void pixel_mirror::fill(std::span<const rect> rects, point offset, color fill, canvas& to) {
    const rect bounds = boxes_in(rects, offset);
    if (bounds.empty())
        return;
    if (!pixels_) {
        to.fill(boxes_, fill);
        return;
    }
    write(fill);
    if (boxes_.size() == 1)
        drop_covered(boxes_.front());
    // Over a glyph, over something filled after the glyphs, or where no block may go.
    if (touches_waiting(bounds) || meets_late(bounds) || meets_any(drawn_, bounds)) {
        late_.push_back({bounds, late_boxes_.size(), boxes_.size(), fill});
        late_boxes_.insert(late_boxes_.end(), boxes_.begin(), boxes_.end());
        return;
    }
    const rect grown = united(changed_, bounds);
    if (meets_any(drawn_, grown)) {
        put_changed(to);
        changed_ = bounds;
    } else {
        changed_ = grown;
    }
}

void pixel_mirror::text(const rect& cell, color cell_colour, glyph_run run, canvas& to) {
    const std::size_t late_before = late_.size();
    fill(std::span<const rect>(&cell, 1), {0, 0}, cell_colour, to);
    if (!pixels_) {
        to.glyphs(run);
        return;
    }
    const rect around{cell.x - overhang, cell.y - overhang, std::max(cell.w, 0) + 2 * overhang,
                      std::max(cell.h, 0) + 2 * overhang};
    const rect area = device(around);
    if (area.empty())
        return;
    // Glyphs over a cell that is filled late, or over another glyph of this pass, come late too.
    const bool over_waiting = std::any_of(waiting_.begin(), waiting_.end(),
                                          [&](const waiting_run& w) { return meet(w.area, area); });
    if (late_.size() > late_before || over_waiting || meets_late(area)) {
        late_.push_back({area, late_runs_.size(), 0, 0});
        late_runs_.push_back(std::move(run));
        return;
    }
    waiting_.push_back({area, std::move(run)});
}

void pixel_mirror::end(canvas& to) {
    put_changed(to);
    for (const waiting_run& w : waiting_) {
        to.glyphs(w.run);
        remember_drawn(w.area);
    }
    for (const late_item& item : late_) {
        if (item.count == 0) {
            to.glyphs(late_runs_[item.first]);
            remember_drawn(item.bounds);
        } else {
            to.fill(std::span<const rect>(late_boxes_).subspan(item.first, item.count), item.fill);
        }
    }
    waiting_.clear();
    late_.clear();
    late_boxes_.clear();
    late_runs_.clear();
    // Texts drawn again and again without a shape that covers them: one area around them all
    // still keeps every block off them, at the price of filling more shapes directly.
    if (drawn_.size() > most_drawn_areas) {
        const rect all = std::accumulate(drawn_.begin(), drawn_.end(), nothing, united);
        drawn_.assign(1, all);
    }
}

void pixel_mirror::put_changed(canvas& to) {
    if (changed_.empty())
        return;
    to.put(pixels(), width_, height_, changed_);
    changed_ = nothing;
}

void pixel_mirror::remember_drawn(const rect& area) {
    if (std::find(drawn_.begin(), drawn_.end(), area) == drawn_.end())
        drawn_.push_back(area);
}

bool pixel_mirror::touches_waiting(const rect& bounds) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const waiting_run& w) {
        return meet(w.area, bounds) &&
               std::any_of(boxes_.begin(), boxes_.end(),
                           [&](const rect& box) { return meet(w.area, box); });
    });
}

bool pixel_mirror::meets_late(const rect& bounds) const {
    return std::any_of(late_.begin(), late_.end(),
                       [&](const late_item& item) { return meet(item.bounds, bounds); });
}

// A glyph wholly under one box is gone from the canvas once that box is there.
void pixel_mirror::drop_covered(const rect& box) {
    std::erase_if(drawn_, [&](const rect& area) { return holds(box, area); });
    std::erase_if(waiting_, [&](const waiting_run& w) { return holds(box, w.area); });
}

void pixel_mirror::write(color fill) {
    // 0x00BBGGRR with an opaque alpha on top is R, G, B, A in a little-endian word.
    const std::uint32_t value = 0xFF000000u | fill;
    const auto row = [&](int y) { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_; };
    for (const rect& box : boxes_) {
        // The first row is filled pixel by pixel and copied to the others: copies of whole
        // blocks are the fastest writes a WebAssembly module has.
        std::uint32_t* first = row(box.y) + box.x;
        fill_run(first, box.w, value);
        if (box.w == width_) {
            // Whole rows lie end to end: each copy doubles what is filled.
            const std::size_t all = static_cast<std::size_t>(box.w) * box.h;
            for (std::size_t done = box.w; done < all;) {
                const std::size_t more = std::min(done, all - done);
                std::memcpy(first + done, first, more * sizeof value);
                done += more;
            }
            continue;
        }
        for (int y = box.y + 1; y < box.y + box.h; ++y)
            std::memcpy(row(y) + box.x, first, static_cast<std::size_t>(box.w) * sizeof value);
    }
}

} // namespace kintrel::gfx
