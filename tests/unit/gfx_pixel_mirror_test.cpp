// The pixel mirror against a canvas that draws every call as it comes: after each pass, the
// canvas the mirror sent its blocks, fills and glyphs to shows exactly the same pixels.
#include "gfx/pixel_mirror.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using kintrel::gfx::color;
using kintrel::gfx::glyph_run;
using kintrel::gfx::pixel_mirror;
using kintrel::gfx::point;
using kintrel::gfx::rect;

// What a canvas shows before anything is drawn, and the ink of glyph number n.
constexpr std::uint32_t unknown = 0x12345678;
std::uint32_t ink_of(int n) {
    return 0x7F000000u | static_cast<std::uint32_t>(n);
}

// A canvas of device pixels. A glyph's ink covers its cell and one device pixel around it, as
// antialiased edges may.
struct screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // The cells of the texts, by their text ("0", "1", ...), in device pixels.
    std::map<std::string, rect> cells;

    void clear(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * h, unknown);
    }
    void fill_box(const rect& b, std::uint32_t value) {
        for (int y = std::max(b.y, 0); y < std::min(b.y + b.h, height); ++y)
            for (int x = std::max(b.x, 0); x < std::min(b.x + b.w, width); ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = value;
    }
    void draw_glyphs(const std::string& text) {
        const rect c = cells.at(text);
        fill_box({c.x - 1, c.y - 1, c.w + 2, c.h + 2}, ink_of(std::stoi(text)));
    }
};

// The canvas the mirror sends to, which also counts what it was sent.
struct sent_to : pixel_mirror::canvas, screen {
    int puts = 0;
    int fills = 0;
    void put(std::span<const std::uint32_t> from, int w, int h, const rect& area) override {
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        ASSERT_GE(area.x, 0);
        ASSERT_GE(area.y, 0);
        ASSERT_LE(area.x + area.w, w);
        ASSERT_LE(area.y + area.h, h);
        ++puts;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                pixels[static_cast<std::size_t>(y) * w + x] =
                    from[static_cast<std::size_t>(y) * w + x];
    }
    void fill(std::span<const rect> boxes, color c) override {
        ++fills;
        for (const rect& b : boxes)
            fill_box(b, 0xFF000000u | c);
    }
    void glyphs(const glyph_run& run) override { draw_glyphs(run.text); }
};

// One call of a pass: a fill of rectangles at an offset, or a text in its cell.
struct fill_call {
    std::vector<rect> rects;
    point offset;
    color colour;
};
struct text_call {
    rect cell;
    color cell_colour;
};
using call = std::variant<fill_call, text_call>;

// The mirror and the directly drawn canvas side by side, at a whole scale.
struct side_by_side {
    pixel_mirror mirror;
    sent_to canvas;
    screen direct;
    int scale = 1;
    int texts = 0;

    explicit side_by_side(std::size_t most_pixels = std::size_t{1} << 24) : mirror(most_pixels) {}

    void size(int w, int h, int s = 1) {
        scale = s;
        canvas.clear(w * s, h * s);
        direct.clear(w * s, h * s);
    }
    rect on_device(const rect& r, point offset = {0, 0}) const {
        return {(r.x + offset.x) * scale, (r.y + offset.y) * scale, r.w * scale, r.h * scale};
    }
    void pass(const std::vector<call>& calls) {
        mirror.begin(canvas.width, canvas.height, scale, scale);
        for (const call& c : calls) {
            if (const auto* f = std::get_if<fill_call>(&c)) {
                mirror.fill(f->rects, f->offset, f->colour, canvas);
                for (const rect& r : f->rects)
                    if (!r.empty())
                        direct.fill_box(on_device(r, f->offset), 0xFF000000u | f->colour);
                continue;
            }
            const auto& t = std::get<text_call>(c);
            const std::string name = std::to_string(texts++);
            canvas.cells[name] = direct.cells[name] = on_device(t.cell);
            mirror.text(t.cell, t.cell_colour, {{t.cell.x, t.cell.y}, name, 0, 0xFFFFFF}, canvas);
            direct.fill_box(on_device(t.cell), 0xFF000000u | t.cell_colour);
            direct.draw_glyphs(name);
        }
        mirror.end(canvas);
    }
    // The first pixel where the two differ, as text; empty when they agree.
    std::string difference() const {
        for (int y = 0; y < direct.height; ++y)
            for (int x = 0; x < direct.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * direct.width + x;
                if (canvas.pixels[i] != direct.pixels[i])
                    return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): sent " +
                           std::to_string(canvas.pixels[i]) + ", drawn " +
                           std::to_string(direct.pixels[i]);
            }
        return {};
    }
};

fill_call box(rect r, color c) {
    return {{r}, {0, 0}, c};
}

// A 45-degree band of one-row spans from (x, y) downwards to the right.
fill_call band(int x, int y, int rows, color c) {
    fill_call f{{}, {x, y}, c};
    for (int i = 0; i < rows; ++i)
        f.rects.push_back({i - 1, i, 3, 1});
    return f;
}

text_call text(rect cell, color c = 0) {
    return {cell, c};
}

constexpr color black = 0x000000;
constexpr color grey = 0x404040;
constexpr color yellow = 0x00FFFF;
constexpr color green = 0x008000;

struct pass_case {
    const char* name;
    std::vector<std::vector<call>> passes;
    // At most this many blocks and direct fills over all passes, where the case says so.
    int most_puts;
    int most_fills;
};

class mirror_pass : public ::testing::TestWithParam<pass_case> {};

TEST_P(mirror_pass, shows_what_drawing_every_call_in_turn_shows) {
    side_by_side s;
    s.size(100, 80);
    for (const auto& calls : GetParam().passes) {
        s.pass(calls);
        ASSERT_EQ(s.difference(), "");
    }
    EXPECT_LE(s.canvas.puts, GetParam().most_puts);
    EXPECT_LE(s.canvas.fills, GetParam().most_fills);
}

INSTANTIATE_TEST_SUITE_P(
    gfx, mirror_pass,
    ::testing::Values(
        // A board's paint: background, lines, texts, then shapes clear of the texts: one block,
        // then the glyphs.
        pass_case{"a_paint_is_one_block",
                  {{box({0, 0, 100, 80}, black), band(10, 5, 40, grey), band(30, 5, 40, yellow),
                    text({5, 60, 20, 10}), text({40, 60, 20, 10}), box({70, 10, 10, 10}, green)}},
                  1,
                  0},
        // Labels stacked so that each cell covers the last row of the one above.
        pass_case{"stacked_texts_cover_each_other_in_turn",
                  {{box({0, 0, 100, 80}, black), text({10, 10, 30, 12}), text({10, 21, 40, 12}),
                    text({10, 32, 8, 12}), box({60, 10, 20, 20}, green)}},
                  1,
                  2},
        // A shape over a glyph, a shape over that shape, and a text over both.
        pass_case{
            "what_lies_over_a_glyph_comes_after_it",
            {{box({0, 0, 100, 80}, black), text({10, 10, 30, 12}), box({20, 15, 30, 5}, yellow),
              box({45, 5, 5, 40}, green), box({80, 60, 10, 10}, grey), text({40, 30, 30, 12})}},
            1,
            3},
        // Hover passes after a paint: a block beside a glyph leaves it whole; a shape over part
        // of one is filled on the canvas; a shape over all of one removes it.
        pass_case{"later_passes_never_send_a_block_over_a_glyph",
                  {{box({0, 0, 100, 80}, black), text({10, 10, 30, 12}), text({60, 10, 30, 12})},
                   {box({10, 30, 80, 5}, yellow), box({45, 5, 10, 20}, yellow)},
                   {box({12, 5, 4, 30}, green)},
                   {box({55, 5, 40, 25}, grey), box({58, 20, 10, 10}, green)}},
                  6,
                  2},
        // Before a shape covers the whole canvas, what it showed is unknown and stays.
        pass_case{"an_unknown_canvas_keeps_what_no_call_drew",
                  {{box({10, 10, 20, 20}, green), text({40, 40, 20, 10})},
                   {box({0, 0, 50, 80}, grey)},
                   {box({0, 0, 100, 80}, black), box({5, 5, 5, 5}, yellow)}},
                  10,
                  10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(gfx_pixel_mirror, random_passes_show_what_drawing_every_call_in_turn_shows) {
    std::mt19937 random(20261217);
    const color colours[] = {black, grey, yellow, green};
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (const int scale : {1, 2}) {
        for (int round = 0; round < 150; ++round) {
            side_by_side s;
            s.size(60, 50, scale);
            for (int p = 0; p < 4; ++p) {
                std::vector<call> calls;
                if (pick(0, 2) == 0)
                    calls.push_back(box({0, 0, 60, 50}, black));
                for (int c = pick(1, 12); c > 0; --c) {
                    switch (pick(0, 2)) {
                    case 0:
                        // Partly off the canvas at times.
                        calls.push_back(
                            box({pick(-10, 55), pick(-10, 45), pick(0, 30), pick(0, 30)},
                                colours[pick(0, 3)]));
                        break;
                    case 1:
                        calls.push_back(
                            band(pick(-5, 55), pick(-5, 45), pick(1, 30), colours[pick(0, 3)]));
                        break;
                    default:
                        calls.push_back(text({pick(0, 50), pick(0, 40), pick(0, 20), pick(4, 16)},
                                             colours[pick(0, 3)]));
                    }
                }
                s.pass(calls);
                ASSERT_EQ(s.difference(), "")
                    << "scale " << scale << ", round " << round << ", pass " << p;
            }
        }
    }
}

TEST(gfx_pixel_mirror, a_canvas_too_large_to_keep_gets_every_call_directly) {
    side_by_side s(100);
    s.size(20, 10);
    s.pass({box({0, 0, 20, 10}, black), text({2, 2, 5, 5}), box({4, 4, 10, 3}, green)});
    EXPECT_EQ(s.difference(), "");
    EXPECT_TRUE(s.mirror.pixels().empty());
    EXPECT_EQ(s.canvas.puts, 0);
    // The two boxes and the text's cell.
    EXPECT_EQ(s.canvas.fills, 3);
}

// A page's first board is filled directly; once told to keep the pixels, the mirror treats what
// the canvas shows as unknown until a shape covers it, and then sends blocks.
TEST(gfx_pixel_mirror, keeps_nothing_until_told_and_then_starts_from_an_unknown_canvas) {
    side_by_side s(0);
    s.size(20, 10);
    const std::vector<call> paint{box({0, 0, 20, 10}, black), band(2, 1, 8, yellow),
                                  text({10, 2, 6, 5})};
    s.pass(paint);
    EXPECT_EQ(s.difference(), "");
    EXPECT_EQ(s.canvas.puts, 0);
    s.mirror.keep(pixel_mirror::most_pixels_kept);
    ASSERT_FALSE(s.mirror.pixels().empty());
    s.pass({box({4, 4, 3, 3}, green)}); // the rest of the canvas is unknown to it
    EXPECT_EQ(s.difference(), "");
    EXPECT_EQ(s.canvas.puts, 0);
    s.pass(paint);
    s.pass({box({4, 4, 3, 3}, green)});
    EXPECT_EQ(s.difference(), "");
    EXPECT_EQ(s.canvas.puts, 2);
}

// At a fractional scale each edge goes to the nearest device pixel, so that shapes which meet
// in the drawing meet on the device, with neither a gap nor an overlap.
TEST(gfx_pixel_mirror, a_fractional_scale_rounds_each_edge_to_the_nearest_pixel) {
    pixel_mirror mirror;
    sent_to canvas;
    canvas.clear(15, 3);
    mirror.begin(15, 3, 1.5, 1.5);
    mirror.fill(std::vector<rect>{{0, 0, 10, 2}}, {0, 0}, black, canvas);
    mirror.fill(std::vector<rect>{{1, 0, 2, 2}, {3, 0, 3, 2}}, {0, 0}, yellow, canvas);
    mirror.end(canvas);
    // 1 .. 3 .. 6 at 1.5: 1.5 .. 4.5 .. 9, halves up: 2 .. 5 .. 9; rows 0 .. 2 become 0 .. 3.
    std::string row;
    for (int x = 0; x < 15; ++x)
        row += canvas.pixels[static_cast<std::size_t>(x)] == (0xFF000000u | yellow)  ? 'y'
               : canvas.pixels[static_cast<std::size_t>(x)] == (0xFF000000u | black) ? '.'
                                                                                     : '?';
    EXPECT_EQ(row, "..yyyyyyy......");
}

} // namespace
