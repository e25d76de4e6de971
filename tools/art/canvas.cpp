// The memory-DC canvas of the artwork generators and their little-endian file writers.
#include "canvas.hpp"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

namespace kintrel::art {

// Pairs a memory DC with a 32-bit DIB section, so GDI calls and direct memory access work on the
// same pixels. GDI may hold its drawing back, so the fill and the savers flush before they touch
// the pixels. The savers build the whole bitmap file as bytes in memory and hand it to the file
// writer in one go. The constructor either gets both handles or releases the one it got and
// throws, because a destructor does not run for an object whose constructor threw.
canvas::canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc_ == nullptr || bitmap_ == nullptr) {
        if (bitmap_ != nullptr)
            DeleteObject(bitmap_);
        if (dc_ != nullptr)
            DeleteDC(dc_);
        throw std::runtime_error("cannot make a memory canvas");
    }
    // The bitmap owns this memory: the pointer is valid only until the bitmap is deleted and is
    // not freed separately.
    bits_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
}

// The order matters: a bitmap cannot be deleted while it is selected into a DC, so the DC's
// original one goes back first.
canvas::~canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

// A pixel is one word, 0x00RRGGBB, and rows follow each other without padding. The coordinates are
// not checked, so they must lie inside the canvas.
rgb_pixel canvas::pixel(int x, int y) const {
    const std::uint32_t v = bits_[y * width_ + x];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

void canvas::set_pixel(int x, int y, rgb_pixel p) {
    bits_[y * width_ + x] = (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
}

void canvas::fill(rgb_pixel p) {
    // Pending GDI drawing has to land first, or it could appear on top of the new colour.
    flush();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            set_pixel(x, y, p);
}

void canvas::blit(const canvas& source, int sx, int sy, int w, int h, int dx, int dy) {
    BitBlt(dc_, dx, dy, w, h, source.dc(), sx, sy, SRCCOPY);
    // Lets the caller read the copied block through pixel() at once.
    flush();
}

namespace {

// The file header and the info header of a bottom-up bitmap, to be followed by a palette of
// `colours` entries and then the image_size bytes of its pixels.
std::vector<std::uint8_t> bmp_headers(int width, int height, std::uint16_t bits,
                                      std::uint32_t compression, std::uint32_t colours,
                                      std::uint32_t image_size) {
    // File header, info header and 4 bytes per palette entry: 54 without a palette, 1078 with 256
    // colours.
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    std::vector<std::uint8_t> out;
    out.reserve(offset + image_size);
    out.push_back('B');
    out.push_back('M');
    put_u32(out, offset + image_size);
    put_u32(out, 0);
    put_u32(out, offset);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(width));
    put_u32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    put_u16(out, 1);
    put_u16(out, bits);
    put_u32(out, compression);
    put_u32(out, image_size);
    put_u32(out, 2835); // 72 dpi, as most tools write it
    put_u32(out, 2835);
    put_u32(out, colours);
    put_u32(out, 0);
    return out;
}

std::uint32_t rgb_of(rgb_pixel p) {
    return (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
}

} // namespace

void canvas::save_bmp24(const std::filesystem::path& file) const {
    flush();
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of colour and a
    // stride of 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> out =
        bmp_headers(width_, height_, 24, BI_RGB, 0, stride * static_cast<std::uint32_t>(height_));
    // The canvas is top-down but the header promises bottom-up rows, so the last row is written
    // first.
    for (int y = height_ - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < width_; ++x) {
            const rgb_pixel p = pixel(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
            written += 3;
        }
        for (; written < stride; ++written)
            out.push_back(0);
    }
    write_file(file, out);
}

void canvas::save_bmp(const std::filesystem::path& file) const {
    flush();
    std::set<std::uint32_t> colours;
    // The limit is tested once per row, so the set may pass 256 before the scan stops. That is
    // enough, since above 256 the exact count is not used.
    for (int y = 0; y < height_ && colours.size() <= 256; ++y)
        for (int x = 0; x < width_; ++x)
            colours.insert(rgb_of(pixel(x, y)));
    if (colours.size() > 256) {
        save_bmp24(file);
        return;
    }
    // The palette in ascending colour order, so that a redrawn picture with the same colours
    // gets the same indices whatever order it was drawn in.
    std::map<std::uint32_t, std::uint8_t> index;
    // The size is read before the insertion, so the indices run 0, 1, 2 and so on. With at most
    // 256 colours the last index is 255, which still fits a byte.
    for (const std::uint32_t c : colours)
        index.emplace(c, static_cast<std::uint8_t>(index.size()));
    // One byte per pixel, rounded up to a multiple of 4: a width of 5 gives a stride of 8.
    const std::size_t stride = (static_cast<std::size_t>(width_) + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> out =
        bmp_headers(width_, height_, 8, BI_RGB, static_cast<std::uint32_t>(colours.size()),
                    static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height_)));
    for (const std::uint32_t c : colours) { // blue, green, red, zero
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(0);
    }
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x)
            out.push_back(index.at(rgb_of(pixel(x, y))));
        // Adds the row's zero padding, 3 bytes for a width of 5 and none for a width of 8.
        out.resize(out.size() + stride - static_cast<std::size_t>(width_), 0);
    }
    write_file(file, out);
}

void write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here, because writing to a failed stream does nothing and leaves
    // it failed.
    if (!stream)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Low byte first, whatever the machine's own order: 0x1234 is appended as 34 12.
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, static_cast<std::uint16_t>(v));
    put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace kintrel::art
