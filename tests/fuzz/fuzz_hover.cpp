// Fuzz target: the hover feedback drawn on a recording context, for any board, masks and pointer.
#include "board_oracle.hpp"
#include "fuzz_check.hpp"
#include "gfx/draw_context.hpp"
#include "input/pointer.hpp"
#include "model/puzzle.hpp"
#include "paint_pass.hpp"
#include "view/board_geometry.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

namespace fz = kintrel::fuzz;
namespace gfx = kintrel::gfx;
namespace input = kintrel::input;
namespace model = kintrel::model;
namespace view = kintrel::view;
using fz::i64;

// Sets up a puzzle, a cell size and a pointer position from the fuzzer bytes, runs one hover on a
// context that records its strokes, and works out from the oracle which result and which strokes
// must come back. The cases are judged in order: solved, then a blob under the pointer with a
// working arrow pen, then erasing. The context keeps pens as a stack and tags each stroke with the
// top one, which lets figures tell arrows from erasures. The failure flags must be set before the
// hover.
struct pen {
    gfx::pen_style style;
    int width;
    gfx::color stroke;
    friend bool operator==(const pen&, const pen&) = default;
};

// push_pen and figures both match against these exact values, so a different pen in the hover
// needs the same change here. The erase pen differs only in colour, so retracing a figure covers
// the same shape.
constexpr pen arrow_pen{gfx::pen_style::dot, 2, 0x80FF80};
constexpr pen erase_pen{gfx::pen_style::dot, 2, 0x000000};

struct stroke {
    bool line; // false: move_to
    int x;
    int y;
    // Empty when no pen is selected, which equals no expected pen, so such a stroke fails in
    // figures.
    std::optional<pen> in_force;
};

// Remembers each stroke with the pen selected at the time; pens of a chosen colour cannot be made.
class recording_dc final : public gfx::draw_context {
  public:
    bool arrow_pen_fails = false;
    bool erase_pen_fails = false;
    std::vector<pen> selected;
    std::vector<stroke> strokes;
    // Counts successful pushes and is not lowered by a pop, so a pen pushed and popped again still
    // shows.
    int pushes = 0;
    int other_calls = 0;
    bool popped_empty = false;

    void fill_solid_rect(int, int, int, int, gfx::color) override { ++other_calls; }
    bool push_pen(gfx::pen_style style, int width, gfx::color colour) override {
        const pen p{style, width, colour};
        // A refused pen stays off the stack, so the caller must not pop for it; a pop on an empty
        // stack is remembered in popped_empty.
        if ((arrow_pen_fails && p == arrow_pen) || (erase_pen_fails && p == erase_pen))
            return false;
        ++pushes;
        selected.push_back(p);
        return true;
    }
    void pop_pen() override {
        if (selected.empty())
            popped_empty = true;
        else
            selected.pop_back();
    }
    void move_to(int x, int y) override { strokes.push_back({false, x, y, top()}); }
    void line_to(int x, int y) override { strokes.push_back({true, x, y, top()}); }
    void set_text_color(gfx::color) override {}
    void set_bk_color(gfx::color) override {}
    bool push_point_font(int) override {
        ++other_calls;
        return false;
    }
    void pop_font() override { ++other_calls; }
    void text_out(int, int, std::string_view) override { ++other_calls; }

  private:
    std::optional<pen> top() const {
        return selected.empty() ? std::nullopt : std::optional<pen>(selected.back());
    }
};

// Splits the strokes into arrow figures, checking each one's shape and pen; returns their x.
std::vector<i64> figures(const recording_dc& dc, i64 top, const pen& expected_pen) {
    constexpr int per_figure = 10;
    FUZZ_CHECK(dc.strokes.size() % per_figure == 0);
    std::vector<i64> xs;
    for (std::size_t first = 0; first < dc.strokes.size(); first += per_figure) {
        const i64 x = dc.strokes[first].x;
        const i64 end = top + 30;
        // Ten strokes make a double-headed arrow: the shaft, then a closed triangle at each end.
        // With degree 8 and cell size 38 the top is 2 * (304 + 30) + 20 = 688 and the shaft ends
        // at 718.
        const struct {
            bool line;
            i64 x;
            i64 y;
        } shape[per_figure] = {
            {false, x, top},        {true, x, end}, {false, x, top}, {true, x + 3, top + 5},
            {true, x - 3, top + 5}, {true, x, top}, {false, x, end}, {true, x + 3, end - 5},
            {true, x - 3, end - 5}, {true, x, end}};
        for (int i = 0; i < per_figure; ++i) {
            const stroke& s = dc.strokes[first + static_cast<std::size_t>(i)];
            FUZZ_CHECK(s.line == shape[i].line && s.x == shape[i].x && s.y == shape[i].y);
            FUZZ_CHECK(s.in_force == expected_pen);
        }
        xs.push_back(x);
    }
    return xs;
}

// Keeps bits 0 to degree, one per line: degree 8 gives (1 << 9) - 1 = 0x1FF.
std::uint32_t low_bits(int degree) {
    return (std::uint32_t{1} << (degree + 1)) - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int n = fz::degrees[in.ConsumeIntegralInRange<std::size_t>(0, fz::degrees.size() - 1)];
    // Cell sizes of real windows, small ones (overlapping blobs, empty board) most often.
    const int c = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-4, 12)
                                   : in.ConsumeIntegralInRange<int>(-4100, 4100);

    kintrel::test::paint_pass session;
    model::puzzle& game = session.game;
    game.degree = n;
    game.cyan_bits = in.ConsumeIntegral<std::uint32_t>() & low_bits(n);
    game.yellow_bits = in.ConsumeIntegral<std::uint32_t>() & low_bits(n);
    // Out of bytes, this draw and the two for the pens give 0, so an empty input is a solved game
    // with both pens failing.
    game.solved = in.ConsumeIntegralInRange<int>(0, 7) == 0;

    recording_dc dc;
    dc.arrow_pen_fails = in.ConsumeIntegralInRange<int>(0, 7) == 0;
    dc.erase_pen_fails = in.ConsumeIntegralInRange<int>(0, 7) == 0;

    i64 x = 0;
    i64 y = 0;
    if (in.ConsumeBool()) {
        const int row = in.ConsumeIntegralInRange<int>(0, fz::row_count - 1);
        const fz::box b = fz::blob(row, in.ConsumeIntegralInRange<int>(0, n), c, n);
        x = b.x + in.ConsumeIntegralInRange<int>(-3, 12);
        y = b.y + in.ConsumeIntegralInRange<int>(-3, 12);
    } else {
        x = in.ConsumeIntegral<std::int16_t>();
        y = in.ConsumeIntegral<std::int16_t>();
    }

    session.origin_x = static_cast<int>(fz::origin_x);
    session.origin_y = static_cast<int>(fz::origin_y);
    session.cell_size = c;
    const view::hover_result result = session.hover(dc, static_cast<int>(x), static_cast<int>(y));

    FUZZ_CHECK(!dc.popped_empty && dc.selected.empty());
    FUZZ_CHECK(dc.other_calls == 0);
    if (game.solved) {
        FUZZ_CHECK(result == view::hover_result::nothing);
        FUZZ_CHECK(dc.pushes == 0 && dc.strokes.empty());
        return 0;
    }

    const i64 top = fz::arrow_top(c, n);
    const std::optional<fz::hit> hit = fz::first_blob(x, y, c, n);
    // A hit whose arrow pen fails goes on to the erase checks below.
    if (hit && !dc.arrow_pen_fails) {
        FUZZ_CHECK(result == view::hover_result::arrows);
        // One arrow per set bit j of the other mask, at the column of power bit + j.
        const std::uint32_t other = fz::row_is_yellow(hit->row) ? game.cyan_bits : game.yellow_bits;
        // Degree 8, t = 2 and j = 3 give bit 6 and power 9, hence column 16 - 9 = 7 and x = 316 at
        // cell size 38. An empty mask still counts as arrows, with none drawn.
        std::vector<i64> expected;
        for (int j = 0; j <= n; ++j)
            if ((other >> j) & 1u)
                expected.push_back(fz::column_x(2 * n - ((n - hit->t) + j), c));
        std::vector<i64> drawn = figures(dc, top, arrow_pen);
        FUZZ_CHECK(drawn.size() == static_cast<std::size_t>(std::popcount(other)));
        // Drawing order is left free here, so both lists are sorted before the comparison.
        std::sort(drawn.begin(), drawn.end());
        std::sort(expected.begin(), expected.end());
        FUZZ_CHECK(drawn == expected);
        FUZZ_CHECK(std::adjacent_find(drawn.begin(), drawn.end()) == drawn.end());
        return 0;
    }

    if (dc.erase_pen_fails) {
        FUZZ_CHECK(result == view::hover_result::nothing);
        FUZZ_CHECK(dc.strokes.empty());
        return 0;
    }
    FUZZ_CHECK(result == view::hover_result::erased);
    const std::vector<i64> drawn = figures(dc, top, erase_pen);
    // Erasing covers every column, 17 at degree 8, and not just those with arrows. With c at zero
    // or below the result is still erased, but nothing is stroked.
    FUZZ_CHECK(drawn.size() == static_cast<std::size_t>(c > 0 ? 2 * n + 1 : 0));
    // Unlike the arrows, the erasures are compared unsorted, so they must run from column 0
    // upwards.
    for (std::size_t k = 0; k < drawn.size(); ++k)
        FUZZ_CHECK(drawn[k] == fz::column_x(static_cast<i64>(k), c));
    return 0;
}
