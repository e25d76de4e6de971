// The memory-DC canvas of the artwork generators and their little-endian file writers.
#include "canvas.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kintrel::art {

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
    bits_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
}

canvas::~canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

rgb_pixel canvas::pixel(int x, int y) const {
    const std::uint32_t v = bits_[y * width_ + x];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

void canvas::set_pixel(int x, int y, rgb_pixel p) {
    bits_[y * width_ + x] = (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
}

void canvas::fill(rgb_pixel p) {
    flush();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            set_pixel(x, y, p);
}

void canvas::blit(const canvas& source, int sx, int sy, int w, int h, int dx, int dy) {
    BitBlt(dc_, dx, dy, w, h, source.dc(), sx, sy, SRCCOPY);
    flush();
}

void canvas::save_bmp24(const std::filesystem::path& file) const {
    flush();
    const std::uint32_t stride = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    const std::uint32_t image_size = stride * static_cast<std::uint32_t>(height_);
    const std::uint32_t header_size = 14 + 40;
    std::vector<std::uint8_t> out;
    out.reserve(header_size + image_size);
    out.push_back('B');
    out.push_back('M');
    put_u32(out, header_size + image_size);
    put_u32(out, 0);
    put_u32(out, header_size);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(width_));
    put_u32(out, static_cast<std::uint32_t>(height_)); // positive: bottom-up rows
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, BI_RGB);
    put_u32(out, image_size);
    put_u32(out, 2835); // 72 dpi, as most tools write it
    put_u32(out, 2835);
    put_u32(out, 0);
    put_u32(out, 0);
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

void write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, static_cast<std::uint16_t>(v));
    put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace kintrel::art
