// A memory DC over a top-down 32-bit DIB section: GDI draws into it, the generators read and write
// its pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kintrel::art {

struct rgb_pixel {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

class canvas {
  public:
    canvas(int width, int height);
    ~canvas();
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    HDC dc() const { return dc_; }

    // GDI batches its output; call before touching pixels directly.
    void flush() const { GdiFlush(); }

    rgb_pixel pixel(int x, int y) const;
    void set_pixel(int x, int y, rgb_pixel p);
    void fill(rgb_pixel p);

    // Copies a w x h block of source at (sx, sy) to (dx, dy) of this canvas.
    void blit(const canvas& source, int sx, int sy, int w, int h, int dx, int dy);

    // 24-bit uncompressed, bottom-up, as the resource compiler embeds it.
    void save_bmp24(const std::filesystem::path& file) const;
    // The smallest exact form that every loader takes: with at most 256 colours an 8-bit
    // palette bitmap, otherwise 24-bit. Every pixel keeps its colour; nothing is quantised. It
    // is never run-length encoded: a bitmap loaded as a DIB section must be uncompressed, and
    // the picture control that shows it belongs to the system.
    void save_bmp(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// Writes a whole file; throws on failure so that a broken run never leaves half an artwork set.
void write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> read_file(const std::filesystem::path& file);

// Little-endian appenders for the file formats the generators write.
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v);
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v);

} // namespace kintrel::art
