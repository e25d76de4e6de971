// Draws the icon images and packs them, palette-reduced where asked, into one .ico file.
#include "icon.hpp"

#include "board_shot.hpp"
#include "svg_context.hpp"
#include "view/board_painter.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace kintrel::art {

namespace {

constexpr rgb_pixel black{0, 0, 0};
constexpr rgb_pixel grid{64, 111, 64};
constexpr rgb_pixel yellow{255, 255, 0};
constexpr rgb_pixel cyan{0, 255, 255};
constexpr rgb_pixel grey{128, 128, 128};

// Small sizes are drawn pixel by pixel: the painter's fixed 10-pixel blobs and 2-pixel pens
// would swamp a 16-pixel image.
struct small_layout {
    int size;
    int cell;
    int top;   // y of the board's top corner
    int blob;  // side of a blob
    int reach; // how far a blob's centre lies beyond its line's end, in x and in y
};

// The sizes the .ico file holds.
constexpr std::array<small_layout, 4> small_layouts{{
    {16, 4, 4, 2, 2},
    {24, 6, 6, 3, 3},
    {32, 8, 8, 4, 4},
    {48, 12, 12, 5, 6},
}};
// A size only the desktop's icon theme asks for.
constexpr small_layout layout_22{22, 5, 5, 3, 3};

// The remainder of a by m, from 0 to m - 1 whatever a's sign.
int wrapped(int a, int m) {
    return ((a % m) + m) % m;
}

// At scale 2 every length doubles, lines and dots included: the drawing for a screen with two
// pixels to the point.
void draw_small(canvas& c, const small_layout& unscaled, int scale) {
    const small_layout l{unscaled.size * scale, unscaled.cell * scale, unscaled.top * scale,
                         unscaled.blob * scale, unscaled.reach * scale};
    c.fill(black);
    const int tx = l.size / 2;
    const int ty = l.top;
    for (int y = 0; y < l.size; ++y) {
        for (int x = 0; x < l.size; ++x) {
            const int below = y - ty - std::abs(x - tx); // >= 0 inside the diamond
            if (below < 0)
                continue;
            // Falling lines keep x - y, rising lines keep x + y; neighbours differ by two cells.
            const int falling = (tx - ty) - (x - y);
            const int rising = (x + y) - (tx + ty);
            const bool on_grid =
                wrapped(falling, 2 * l.cell) < scale || wrapped(rising, 2 * l.cell) < scale;
            const bool on_column =
                wrapped(x - tx, l.cell) < scale && wrapped(y - ty, 2 * scale) < scale;
            if (on_column)
                c.set_pixel(x, y, grey);
            else if (on_grid)
                c.set_pixel(x, y, grid);
        }
    }
    auto blob = [&](int cx, int cy, rgb_pixel colour) {
        const int x0 = cx - l.blob / 2;
        const int y0 = cy - l.blob / 2;
        for (int y = y0; y < y0 + l.blob; ++y)
            for (int x = x0; x < x0 + l.blob; ++x)
                if (x >= 0 && y >= 0 && x < l.size && y < l.size)
                    c.set_pixel(x, y, colour);
    };
    for (int j = 0; j * l.cell <= l.size; ++j) {
        const int d = j * l.cell;
        blob(tx - d - l.reach, ty + d - l.reach, yellow); // beyond the start of a falling line
        blob(tx + d + l.reach, ty + d - l.reach, cyan);   // beyond the end of a rising line
    }
}

model::puzzle empty_board() {
    model::puzzle game([] { return std::optional<std::uint32_t>{0}; });
    game.degree = 8;
    return game;
}

// The square of the board a large icon of this size shows, in the board's pixels: eight cells
// across, the top corner centred and a little below the top edge.
gfx::rect large_window(const view::board_geometry& g, int size) {
    const view::point corner = g.top_corner();
    return {corner.x - size / 2, corner.y - size * 3 / 20, size, size};
}

// Larger sizes are cut from the game's own rendering of an empty board; at scale 2, from the
// board drawn twice as large.
void draw_large(canvas& c, int scale) {
    const int size = c.width() / scale;
    model::puzzle game = empty_board();
    const board_shot shot(game, size / 8, scale);
    const gfx::rect w = large_window(shot.geometry(), size);
    c.blit(shot.pixels(), w.x * scale, w.y * scale, c.width(), c.width(), 0, 0);
}

using palette = std::vector<rgb_pixel>;

palette vga_palette() {
    return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

int distance(rgb_pixel a, rgb_pixel b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

std::uint8_t nearest(const palette& pal, rgb_pixel p) {
    // The grid's greyish green is as far from green as from grey; it must stay green.
    if (pal.size() == 16 && distance(p, grid) == 0)
        return 2;
    std::size_t best = 0;
    for (std::size_t i = 1; i < pal.size(); ++i)
        if (distance(pal[i], p) < distance(pal[best], p))
            best = i;
    return static_cast<std::uint8_t>(best);
}

// The 256-colour palette holds the board's colours exactly, then a colour cube for the rest.
palette board_palette() {
    palette pal{black, grid, yellow, cyan, grey, {255, 255, 255}};
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                               static_cast<std::uint8_t>(b * 51)});
    while (pal.size() < 256)
        pal.push_back(black);
    return pal;
}

struct icon_image {
    int size;
    int bits;
    std::vector<std::uint8_t> data; // a DIB with XOR and AND masks, or a PNG stream
};

// The DIB inside an .ico is bottom-up and twice as tall: colour rows, then the opaque AND mask.
icon_image dib_image(const canvas& c, int bits) {
    const int size = c.width();
    std::vector<std::uint8_t> out;
    const palette pal = bits == 4 ? vga_palette() : bits == 8 ? board_palette() : palette{};
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(size));
    put_u32(out, static_cast<std::uint32_t>(size * 2));
    put_u16(out, 1);
    put_u16(out, static_cast<std::uint16_t>(bits));
    put_u32(out, BI_RGB);
    const int stride = ((size * bits + 31) / 32) * 4;
    const int mask_stride = ((size + 31) / 32) * 4;
    put_u32(out, static_cast<std::uint32_t>((stride + mask_stride) * size));
    for (int i = 0; i < 4; ++i)
        put_u32(out, 0);
    for (const rgb_pixel& p : pal) {
        out.push_back(p.b);
        out.push_back(p.g);
        out.push_back(p.r);
        out.push_back(0);
    }
    c.flush();
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < size; ++x) {
            const rgb_pixel p = c.pixel(x, y);
            if (bits == 32) {
                row[x * 4 + 0] = p.b;
                row[x * 4 + 1] = p.g;
                row[x * 4 + 2] = p.r;
                row[x * 4 + 3] = 255;
            } else if (bits == 8) {
                row[x] = nearest(pal, p);
            } else {
                row[x / 2] |= static_cast<std::uint8_t>(nearest(pal, p) << (x % 2 == 0 ? 4 : 0));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    out.insert(out.end(), static_cast<std::size_t>(mask_stride * size), 0);
    return {size, bits, std::move(out)};
}

} // namespace

void draw_icon_image(canvas& target, int scale) {
    const int size = target.width() / scale;
    for (const small_layout& l : small_layouts) {
        if (l.size == size) {
            draw_small(target, l, scale);
            return;
        }
    }
    if (size == layout_22.size) {
        draw_small(target, layout_22, scale);
        return;
    }
    draw_large(target, scale);
}

void draw_maskable_icon(canvas& target) {
    // The largest square inside the central 80% circle, to a multiple of eight cells' pixels.
    const int motif = static_cast<int>(target.width() * 0.4 * std::sqrt(2.0)) / 8 * 8;
    canvas inner(motif, motif);
    draw_large(inner, 1);
    target.fill(black);
    const int at = (target.width() - motif) / 2;
    target.blit(inner, 0, 0, motif, motif, at, at);
}

std::string icon_svg(int size) {
    model::puzzle game = empty_board();
    const view::board_geometry g = board_shot::geometry_for(game.degree, size / 8);
    svg_context svg(large_window(g, size), view::palette::background);
    board_shot::paint(svg, game, g);
    return svg.document();
}

void write_icon_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& png128,
                     const std::vector<std::uint8_t>& png256) {
    static constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto* png : {&png128, &png256})
        if (png->size() < 8 || !std::equal(png_signature, png_signature + 8, png->begin()))
            throw std::runtime_error("a true-colour icon image is not a PNG stream");

    std::vector<icon_image> images;
    for (const int bits : {4, 8}) {
        for (const small_layout& l : small_layouts) {
            canvas c(l.size, l.size);
            draw_icon_image(c, 1);
            images.push_back(dib_image(c, bits));
        }
    }
    images.push_back({128, 32, png128});
    images.push_back({256, 32, png256});

    std::vector<std::uint8_t> out;
    put_u16(out, 0);
    put_u16(out, 1); // icon, not cursor
    put_u16(out, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const icon_image& im : images) {
        out.push_back(static_cast<std::uint8_t>(im.size == 256 ? 0 : im.size)); // 0 means 256
        out.push_back(static_cast<std::uint8_t>(im.size == 256 ? 0 : im.size));
        out.push_back(static_cast<std::uint8_t>(im.bits == 4 ? 16 : 0));
        out.push_back(0);
        put_u16(out, 1);
        put_u16(out, static_cast<std::uint16_t>(im.bits));
        put_u32(out, static_cast<std::uint32_t>(im.data.size()));
        put_u32(out, offset);
        offset += static_cast<std::uint32_t>(im.data.size());
    }
    for (const icon_image& im : images)
        out.insert(out.end(), im.data.begin(), im.data.end());
    write_file(file, out);
}

} // namespace kintrel::art
