// The portable line shapes against the real GDI: the same lines drawn by GDI's LineTo and filled
// from raster.hpp's rectangles, into memory DCs, compared pixel by pixel.
#include "framework/dc.hpp"
#include "gfx/raster.hpp"
#include "view/board_painter.hpp"
#include "view/hover_arrows.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kintrel::framework::CMemoryDC;
using kintrel::gfx::pen;
using kintrel::gfx::pen_style;
using kintrel::gfx::point;
namespace raster = kintrel::gfx::raster;

// Draws each figure twice on equal canvases, once through the DC's polyline and once as filled
// rectangles from raster::add_polyline, and expects the same pixels. by_gdi and by_raster start
// from the same backdrop and both end in pixels_of, so the results can be compared as plain
// vectors; differences words a mismatch. The tests go from short lines to long ones, then joined
// figures, then the pens the view really uses. Backdrop, ink and gaps are three different colours,
// so a missing pixel and a swapped one both show.
constexpr int side = 112;
constexpr kintrel::gfx::color backdrop = 0x204060;
constexpr kintrel::gfx::color ink = 0xF0F0F0;
constexpr kintrel::gfx::color gaps = 0x0000C0;

std::vector<std::uint32_t> pixels_of(const CMemoryDC& dc) {
    // Borrowed from the DC, which still owns it, so it is not deleted here.
    HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    // A negative height asks for rows from the top down, so pixel (x, y) is at index y * side + x.
    // At 32 bits a row needs no padding, and side * side elements hold the whole image.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    const int rows =
        ::GetDIBits(dc.GetSafeHdc(), bitmap, 0, side, pixels.data(), &info, DIB_RGB_COLORS);
    EXPECT_EQ(rows, side);
    // The top byte of a 32-bit BI_RGB pixel carries no colour and may hold anything, so it is
    // cleared before comparing.
    for (std::uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Every segment of the figure, drawn by GDI through the DC's own line calls.
std::vector<std::uint32_t> by_gdi(const std::vector<point>& figure, const pen& p) {
    CMemoryDC dc(side, side);
    EXPECT_TRUE(dc);
    dc.fill_rect({0, 0, side, side}, backdrop);
    EXPECT_TRUE(dc.pen_ready(p));
    dc.polyline(figure, p);
    return pixels_of(dc);
}

// The same figure from the portable rectangles, filled.
std::vector<std::uint32_t> by_raster(const std::vector<point>& figure, const pen& p) {
    CMemoryDC dc(side, side);
    EXPECT_TRUE(dc);
    dc.fill_rect({0, 0, side, side}, backdrop);
    // Collects the rectangles in two lists, one for the pen's colour and one for the colour
    // between dots.
    raster::coverage c;
    raster::add_polyline(figure, p, c);
    for (const kintrel::gfx::rect& r : c.ink)
        dc.fill_rect(r, p.colour);
    // Gaps are filled after the ink, so where rectangles of both lists overlap the gap colour
    // wins.
    for (const kintrel::gfx::rect& r : c.gaps)
        dc.fill_rect(r, p.gaps);
    return pixels_of(dc);
}

// Counts all differing pixels but lists only the first eight, to keep a failure readable. Index
// 6328 prints as (56,56), since 6328 = 56 * 112 + 56. Colours print in decimal, so ink 0xF0F0F0
// reads 15790320. The tests stream this into EXPECT_TRUE, which evaluates it only on failure.
std::string differences(const std::vector<std::uint32_t>& gdi,
                        const std::vector<std::uint32_t>& ours) {
    std::string out;
    int shown = 0;
    int count = 0;
    for (int i = 0; i < side * side; ++i)
        if (gdi[i] != ours[i]) {
            ++count;
            if (shown++ < 8)
                out += " (" + std::to_string(i % side) + "," + std::to_string(i / side) + ") gdi " +
                       std::to_string(gdi[i]) + " ours " + std::to_string(ours[i]);
        }
    return std::to_string(count) + " differ:" + out;
}

// A style other than dot is called solid, so a new pen_style needs a case here to be told apart in
// messages.
std::string name_of(const pen& p) {
    return std::string(p.style == pen_style::dot ? "dot " : "solid ") + std::to_string(p.width);
}

// Two styles by three widths give six pens, with both odd and even widths, as an even width has no
// middle pixel to centre on the line.
std::vector<pen> table_pens() {
    std::vector<pen> pens;
    for (const pen_style style : {pen_style::solid, pen_style::dot})
        for (const int width : {1, 2, 5})
            pens.push_back({style, width, ink, gaps});
    return pens;
}

// Every direction and length up to 7 pixels, from the middle of the canvas.
TEST(raster_lines, short_lines_of_every_octant_and_length_match_gdi) {
    const point centre{side / 2, side / 2};
    for (const pen& p : table_pens())
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx) {
                // 15 by 15 offsets for six pens make 1350 lines. The offset (0,0) is among them,
                // so a line of no length must match too.
                const std::vector<point> line = {centre, {centre.x + dx, centre.y + dy}};
                const auto gdi = by_gdi(line, p);
                const auto ours = by_raster(line, p);
                EXPECT_TRUE(gdi == ours)
                    << name_of(p) << " to (" << dx << "," << dy << "): " << differences(gdi, ours);
            }
}

// Long lines on both sides of every octant boundary, and the board's slopes.
TEST(raster_lines, long_lines_of_every_octant_match_gdi) {
    const point centre{side / 2, side / 2};
    // Offsets from the centre (56,56), not canvas points. None exceeds 50, so ends stay between 6
    // and 106 and leave room on the 112-pixel canvas for the widest pen, 5. Pairs such as (49,48)
    // and (48,49) lie either side of a diagonal, and (50,1) and (50,-1) either side of an axis.
    const point ends[] = {{50, 0},    {50, 1},    {50, 17},   {49, 48},   {50, 50},   {48, 49},
                          {17, 50},   {1, 50},    {0, 50},    {-1, 50},   {-17, 50},  {-48, 49},
                          {-50, 50},  {-49, 48},  {-50, 17},  {-50, 1},   {-50, 0},   {-50, -1},
                          {-50, -17}, {-49, -48}, {-50, -50}, {-48, -49}, {-17, -50}, {-1, -50},
                          {0, -50},   {1, -50},   {17, -50},  {48, -49},  {50, -50},  {49, -48},
                          {50, -17},  {50, -1},   {33, 25},   {-25, 33},  {3, 5},     {-3, 5},
                          {31, 7},    {7, -31},   {40, 10},   {-10, -40}};
    for (const pen& p : table_pens())
        for (const point e : ends) {
            const std::vector<point> line = {centre, {centre.x + e.x, centre.y + e.y}};
            const auto gdi = by_gdi(line, p);
            const auto ours = by_raster(line, p);
            EXPECT_TRUE(gdi == ours)
                << name_of(p) << " to (" << e.x << "," << e.y << "): " << differences(gdi, ours);
        }
}

// Joined segments: the board's arrow heads, a dotted zigzag, a closed square.
TEST(raster_lines, polylines_match_gdi) {
    // A closed figure repeats its first point, because neither drawing path is told to close it.
    // The corners test what happens where one segment ends and the next begins, which single lines
    // cannot show.
    const std::vector<std::vector<point>> figures = {
        {{50, 20}, {53, 25}, {47, 25}, {50, 20}},
        {{50, 90}, {53, 85}, {47, 85}, {50, 90}},
        {{10, 10}, {30, 14}, {35, 60}, {90, 61}, {20, 100}},
        {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}},
    };
    for (const pen& p : table_pens())
        for (std::size_t f = 0; f < figures.size(); ++f) {
            const auto gdi = by_gdi(figures[f], p);
            const auto ours = by_raster(figures[f], p);
            EXPECT_TRUE(gdi == ours)
                << name_of(p) << " figure " << f << ": " << differences(gdi, ours);
        }
}

// The pens the board and the hover arrows draw with, as they are (gaps colour included).
TEST(raster_lines, the_board_pens_match_gdi) {
    namespace pens = kintrel::view::pens;
    // Taken from the view's headers, so a changed width or colour is tested without an edit here,
    // but a newly added pen must be listed by hand.
    const pen board_pens[] = {pens::grid,
                              pens::yellow,
                              pens::cyan,
                              pens::column,
                              pens::error_bar,
                              pens::baseline,
                              kintrel::view::arrow_pen,
                              kintrel::view::erase_pen};
    // Both diagonals, one vertical and one horizontal line. The largest coordinate, 108, leaves
    // three pixels to the canvas edge at 111.
    const std::vector<std::vector<point>> figures = {
        {{10, 60}, {60, 10}}, {{10, 10}, {100, 100}}, {{56, 5}, {56, 108}}, {{5, 56}, {108, 56}}};
    for (const pen& p : board_pens)
        for (std::size_t f = 0; f < figures.size(); ++f) {
            const auto gdi = by_gdi(figures[f], p);
            const auto ours = by_raster(figures[f], p);
            EXPECT_TRUE(gdi == ours)
                << name_of(p) << " figure " << f << ": " << differences(gdi, ours);
        }
}

} // namespace
