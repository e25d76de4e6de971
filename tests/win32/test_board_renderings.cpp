// Renders the fixed boards through a real GDI memory device context and writes each one, with
// a second rendering that marks its text cells, as a bitmap into the build tree, where the
// native front end's test compares its own rendering with it.
#include "fixed_boards.hpp"
#include "framework/dc.hpp"
#include "view/board_geometry.hpp"
#include "view/board_painter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kintrel::framework::CMemoryDC;

// Writes the memory DC's pixels as a 24-bit bottom-up bitmap file.
bool save_bmp(const CMemoryDC& dc, int width, int height, const std::filesystem::path& file) {
    HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP));
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes of pixels
    // and takes 16.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height asks GetDIBits for the bottom row first, which is also what the file's
    // header then declares, so the buffer is written out as it comes.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // GetDIBits returns the number of rows copied. Anything short of the full height gives up
    // before the file is opened.
    if (::GetDIBits(dc.GetSafeHdc(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                    DIB_RGB_COLORS) != height)
        return false;
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    // At 24 bits there is no colour table, so the pixels follow the two headers directly.
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(BITMAPINFOHEADER));
    out.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size()));
    // Stream errors stick, so this one test also reports a failed open or an earlier failed write.
    return static_cast<bool>(out);
}

TEST(board_renderings, every_fixed_board_is_written_for_the_native_comparison) {
    const std::filesystem::path dir = "board-renderings";
    std::filesystem::create_directories(dir);
    for (const kintrel::testing::fixed_board& board : kintrel::testing::fixed_boards()) {
        SCOPED_TRACE(board.name);
        const kintrel::model::puzzle game = kintrel::testing::fixed_game(board);
        // A mismatch ends the whole test here, so the boards after this one are not written
        // either.
        ASSERT_EQ(game.solved, board.solved);
        const int w = board.client_width;
        const int h = board.client_height;
        // The origin (50, 30) goes both into the geometry and into the rule that derives the cell
        // size from it; the two must agree.
        const kintrel::view::board_geometry g{
            50, 30, kintrel::view::cell_size_rule(w, h, board.degree, 50, 30), board.degree};
        // Each pass draws on a fresh device context, so the marked rendering carries nothing over
        // from the plain one.
        for (const bool marked : {false, true}) {
            CMemoryDC dc(w, h);
            ASSERT_TRUE(dc);
            if (marked) {
                kintrel::testing::text_cell_marker marker(dc);
                kintrel::view::paint_board(marker, game, g, w, h);
            } else {
                kintrel::view::paint_board(dc, game, g, w, h);
            }
            const std::string file = board.name + (marked ? "-text.bmp" : ".bmp");
            EXPECT_TRUE(save_bmp(dc, w, h, dir / file)) << file;
        }
    }
}

} // namespace
