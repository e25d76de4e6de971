// A canvas's pixels kept in memory: the shapes are written here and sent on in a few copies.
#pragma once

#include "gfx/draw_context.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kintrel::gfx {

// Text whose glyphs only the canvas itself can draw: at its cell's top-left corner, in a font of
// font_pixels (0: the stock font), in ink. Coordinates are the drawing's, as for every call.
struct glyph_run {
    point at;
    std::string text;
    int font_pixels;
    color ink;
};

// A canvas fills many thousand one-row spans far more slowly than it copies a block of pixels,
// so the mirror writes every shape into its own copy of the canvas's device pixels and sends
// what changed as one block. Glyphs are the exception: the canvas draws them, over their cells,
// after the block, and the mirror never has them. What must come after a glyph is filled on
// the canvas itself, after the glyphs, in the same device pixels: a shape over a glyph, a shape
// over anything so filled, and a text whose cell is either. A block never goes over a glyph
// drawn in an earlier pass. So the canvas always ends up as if each call had been drawn there
// in turn.
//
// Device pixels come from the drawing's by the canvas's scale, each edge rounded to the nearest
// pixel (halves up), so that shapes which touch in the drawing touch on the device. A canvas
// larger than the mirror will keep has every shape filled on it directly.
class pixel_mirror {
  public:
    // What the mirror sends. Boxes are in device pixels, half-open.
    class canvas {
      public:
        virtual ~canvas() = default;
        // Copies 'area' of the pixels (width x height, rows top-down, each 0xAABBGGRR, which is
        // R, G, B, A in memory order) to the same place on the canvas.
        virtual void put(std::span<const std::uint32_t> pixels, int width, int height,
                         const rect& area) = 0;
        // Fills the boxes on the canvas itself.
        virtual void fill(std::span<const rect> boxes, color fill) = 0;
        virtual void glyphs(const glyph_run& run) = 0;
    };

    // The pixels of a canvas up to 4096 x 4096 are kept (64 MiB); a larger one is drawn on
    // directly.
    static constexpr std::size_t most_pixels_kept = std::size_t{4096} * 4096;

    // 'most_pixels' bounds the memory kept; with 0 nothing is kept until keep().
    explicit pixel_mirror(std::size_t most_pixels = most_pixels_kept);

    // Keeps the pixels of canvases up to 'most_pixels' from now on, and writes the memory for
    // the present canvas at once. Memory that a process has never written costs a page fault
    // at its first write, several milliseconds for a whole canvas: a page pays that between
    // frames, after its first board, rather than in it. Call it between passes.
    void keep(std::size_t most_pixels);

    // Starts a pass on a canvas of width x height device pixels that shows the drawing at
    // scale_x, scale_y. A new size means the canvas's pixels are unknown until a shape
    // covers them all.
    void begin(int width, int height, double scale_x, double scale_y);

    // The rectangles moved by 'offset', in one colour.
    void fill(std::span<const rect> rects, point offset, color fill, canvas& to);
    // A text's opaque cell, filled now; its glyphs follow at end().
    void text(const rect& cell, color cell_colour, glyph_run run, canvas& to);
    // Sends what the canvas does not show yet: the changed pixels as a block, the glyphs, then
    // what lies over them, in order.
    void end(canvas& to);

    // The pixels as kept (empty when the canvas is too large to keep).
    std::span<const std::uint32_t> pixels() const {
        return {pixels_.get(), pixels_ ? static_cast<std::size_t>(width_) * height_ : 0};
    }

  private:
    // The device boxes of the rectangles moved by 'offset', into boxes_; their bounds.
    rect boxes_in(std::span<const rect> rects, point offset);
    rect device(const rect& r) const;
    // Memory for the present size, when it may be kept; written through when 'touch' is set.
    void make_pixels(bool touch);
    // Whether a pixel of the shape in hand lies in a waiting glyph's area.
    bool touches_waiting(const rect& bounds) const;
    // Notes a glyph's area as drawn on the canvas.
    void remember_drawn(const rect& area);
    bool meets_late(const rect& bounds) const;
    void drop_covered(const rect& box);
    void write(color fill);
    void put_changed(canvas& to);

    std::size_t most_pixels_;
    int width_ = 0;
    int height_ = 0;
    double scale_x_ = 1;
    double scale_y_ = 1;
    // width_ x height_ of them, or none.
    std::unique_ptr<std::uint32_t[]> pixels_;
    // The part of pixels_ the canvas does not show yet; empty: none.
    rect changed_{0, 0, 0, 0};
    // Where glyphs drawn in earlier passes lie: their cells, with room for ink that overhangs
    // them. The whole canvas, while what it shows is unknown.
    std::vector<rect> drawn_;
    // This pass's glyphs that follow the block, with their areas; no two of them overlap.
    struct waiting_run {
        rect area;
        glyph_run run;
    };
    std::vector<waiting_run> waiting_;
    // What is filled or drawn on the canvas after the waiting glyphs, in order: a fill of
    // late_boxes_[first, first + count) or, with count 0, the glyphs of late_runs_[first].
    struct late_item {
        rect bounds;
        std::size_t first;
        std::size_t count;
        color fill;
    };
    std::vector<late_item> late_;
    std::vector<rect> late_boxes_;
    std::vector<glyph_run> late_runs_;
    // The device boxes of the shape in hand.
    std::vector<rect> boxes_;
};

} // namespace kintrel::gfx
