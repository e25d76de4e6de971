// What the compiled resource section holds: artwork, icon group, version block and manifest, read
// back from this executable as the game reads them. The dialogs are tested as real windows.
#include "res/resource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The raw bytes of one resource of this module, or an empty span when it is missing.
struct resource_bytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

resource_bytes find_resource(LPCWSTR type, int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (info == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(module, info);
    if (loaded == nullptr)
        return {};
    return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, info)};
}

// Reads the little-endian fields of a resource in order, keeping to the 32-bit alignment rules
// of the version format.
class reader {
  public:
    reader(const std::uint8_t* base, std::size_t size) : base_(base), size_(size) {}

    template <typename T> T get() {
        T v{};
        if (pos_ + sizeof(T) > size_)
            throw std::runtime_error("resource ends early");
        std::memcpy(&v, base_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    std::wstring wide_string() {
        std::wstring s;
        for (wchar_t c; (c = static_cast<wchar_t>(get<std::uint16_t>())) != 0;)
            s.push_back(c);
        return s;
    }
    void align(std::size_t to) { pos_ = (pos_ + to - 1) / to * to; }
    void skip(std::size_t n) { pos_ += n; }
    std::size_t pos() const { return pos_; }
    void seek(std::size_t p) { pos_ = p; }

  private:
    const std::uint8_t* base_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The copyright sign must come through the script's code page as the real sign.
void expect_copyright_line(const std::wstring& text) {
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos) << "notice spans lines";
    EXPECT_NE(text.find(L"\u00A9 "), std::wstring::npos);
    EXPECT_NE(text.find(L"Tallow Brightmesh"), std::wstring::npos);
}

// The pixels of a bitmap resource, decoded by the platform.
struct bitmap_info {
    LONG width;
    LONG height;
    WORD bits;
    DWORD compression;
};

bitmap_info header_of(int id) {
    const resource_bytes res = find_resource(RT_BITMAP, id);
    if (!res || res.size < sizeof(BITMAPINFOHEADER))
        return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, res.data, sizeof h);
    return {h.biWidth, h.biHeight, h.biBitCount, h.biCompression};
}

TEST(Bitmaps, SizesAndDepths) {
    struct row {
        int id;
        LONG width;
        LONG height;
    };
    for (const row& r : {row{IDB_HELP_FACE_GREEN, 50, 50}, row{IDB_HELP_FACE_RED, 50, 50},
                         row{IDB_HELP_FACE_BLUE, 50, 50}, row{IDB_HELP_PICTURE, 530, 520}}) {
        SCOPED_TRACE("bitmap " + std::to_string(r.id));
        const bitmap_info info = header_of(r.id);
        EXPECT_EQ(info.width, r.width);
        EXPECT_EQ(info.height, r.height); // positive: stored bottom-up, as loaders expect
        EXPECT_EQ(info.bits, 24);
        EXPECT_EQ(info.compression, DWORD{BI_RGB});
    }
}

// Reads one loaded bitmap's pixels through GDI, as the button and the picture control draw it.
class loaded_bitmap {
  public:
    explicit loaded_bitmap(int id)
        : bitmap_(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        DIBSECTION dib{};
        if (bitmap_ != nullptr && GetObjectW(bitmap_, sizeof dib, &dib) == sizeof dib) {
            width_ = dib.dsBm.bmWidth;
            height_ = dib.dsBm.bmHeight;
            stride_ = dib.dsBm.bmWidthBytes;
            bits_ = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
        }
    }
    ~loaded_bitmap() {
        if (bitmap_ != nullptr)
            DeleteObject(bitmap_);
    }
    loaded_bitmap(const loaded_bitmap&) = delete;
    loaded_bitmap& operator=(const loaded_bitmap&) = delete;

    bool ok() const { return bits_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // r, g, b of the pixel at (x, y) from the top-left.
    std::array<int, 3> at(int x, int y) const {
        const std::uint8_t* p = bits_ + static_cast<std::size_t>(height_ - 1 - y) * stride_ + x * 3;
        return {p[2], p[1], p[0]};
    }

  private:
    HBITMAP bitmap_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    const std::uint8_t* bits_ = nullptr;
};

TEST(Bitmaps, FacesAreDiscsOfTheirColourWithAWhiteMarkOnBlackCorners) {
    struct row {
        int id;
        int main_channel; // 0 red, 1 green, 2 blue
    };
    for (const row& r :
         {row{IDB_HELP_FACE_GREEN, 1}, row{IDB_HELP_FACE_RED, 0}, row{IDB_HELP_FACE_BLUE, 2}}) {
        SCOPED_TRACE("face " + std::to_string(r.id));
        const loaded_bitmap face(r.id);
        ASSERT_TRUE(face.ok());
        for (const auto& [x, y] : {std::pair{0, 0}, {49, 0}, {0, 49}, {49, 49}})
            EXPECT_EQ(face.at(x, y), (std::array<int, 3>{0, 0, 0})) << x << "," << y;
        // On the lit side of the disc, clear of the mark and the highlight: only the face's own
        // colour.
        for (const auto& [x, y] : {std::pair{8, 25}, {25, 5}, {40, 12}, {8, 35}}) {
            const auto px = face.at(x, y);
            for (int c = 0; c < 3; ++c) {
                if (c == r.main_channel) {
                    EXPECT_GT(px[c], 60) << x << "," << y;
                } else {
                    EXPECT_LT(px[c], 40) << x << "," << y;
                }
            }
        }
        int white = 0;
        for (int y = 10; y < 40; ++y)
            for (int x = 15; x < 35; ++x)
                white += face.at(x, y) == std::array<int, 3>{255, 255, 255};
        EXPECT_GT(white, 60) << "no question mark in the middle";
    }
}

TEST(Bitmaps, HelpPictureIsAWhiteSheetWithTheBlackBoardTopRight) {
    const loaded_bitmap picture(IDB_HELP_PICTURE);
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.width(), 530);
    for (const auto& [x, y] : {std::pair{0, 0}, {529, 0}, {0, 519}, {529, 519}, {250, 300}})
        EXPECT_EQ(picture.at(x, y), (std::array<int, 3>{255, 255, 255})) << x << "," << y;
    int black = 0;
    for (int y = 50; y < 220; ++y)
        for (int x = 300; x < 530; ++x)
            black += picture.at(x, y) == std::array<int, 3>{0, 0, 0};
    EXPECT_GT(black, 230 * 170 / 2);
}

#pragma pack(push, 2)
struct group_icon_entry {
    BYTE width;
    BYTE height;
    BYTE color_count;
    BYTE reserved;
    WORD planes;
    WORD bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

std::vector<group_icon_entry> icon_group(int id) {
    const resource_bytes res = find_resource(RT_GROUP_ICON, id);
    std::vector<group_icon_entry> entries;
    if (!res || res.size < 6)
        return entries;
    reader r(res.data, res.size);
    r.skip(4);
    const WORD count = r.get<WORD>();
    for (WORD i = 0; i < count; ++i)
        entries.push_back(r.get<group_icon_entry>());
    return entries;
}

TEST(Icon, GroupHoldsEverySizeAndDepth) {
    std::multiset<std::pair<int, int>> found; // size, bits per pixel
    for (const group_icon_entry& e : icon_group(IDR_MAINFRAME)) {
        const int size = e.width == 0 ? 256 : e.width;
        EXPECT_EQ(e.width, e.height);
        found.insert({size, e.bit_count});

        const resource_bytes image = find_resource(RT_ICON, e.id);
        ASSERT_TRUE(image);
        EXPECT_EQ(image.size, e.bytes);
        static constexpr std::uint8_t png[4] = {0x89, 'P', 'N', 'G'};
        if (size >= 128) {
            // Compressed, so the true-colour images cost kilobytes rather than a quarter megabyte.
            EXPECT_EQ(std::memcmp(image.data, png, 4), 0);
            EXPECT_LT(image.size, 32u * 1024);
        } else {
            BITMAPINFOHEADER h;
            std::memcpy(&h, image.data, sizeof h);
            EXPECT_EQ(h.biWidth, size);
            EXPECT_EQ(h.biHeight, 2 * size); // colour rows and mask rows
            EXPECT_EQ(h.biBitCount, e.bit_count);
        }
    }
    const std::multiset<std::pair<int, int>> wanted{{16, 4},   {24, 4},  {32, 4}, {48, 4},
                                                    {16, 8},   {24, 8},  {32, 8}, {48, 8},
                                                    {128, 32}, {256, 32}};
    EXPECT_EQ(found, wanted);
}

TEST(Icon, LoadsAtEveryShellSize) {
    for (const int size : {16, 24, 32, 48, 128, 256}) {
        SCOPED_TRACE("size " + std::to_string(size));
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                                   size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The version block as Explorer's property page reads it: a tree of keyed nodes.
struct version_node {
    std::wstring key;
    const std::uint8_t* value;
    WORD value_length;
    WORD type;
    std::vector<version_node> children;
};

version_node parse_version_node(const std::uint8_t* base, std::size_t size, std::size_t start) {
    reader r(base, size);
    r.seek(start);
    const WORD length = r.get<WORD>();
    version_node node{};
    node.value_length = r.get<WORD>();
    node.type = r.get<WORD>();
    node.key = r.wide_string();
    r.align(4);
    node.value = base + r.pos();
    r.skip(node.type == 1 ? node.value_length * 2u : node.value_length);
    r.align(4);
    while (r.pos() < start + length) {
        const std::size_t child = r.pos();
        WORD child_length;
        std::memcpy(&child_length, base + child, sizeof child_length);
        if (child_length == 0)
            break;
        node.children.push_back(parse_version_node(base, size, child));
        r.seek(child + child_length);
        r.align(4);
    }
    return node;
}

std::map<std::wstring, std::wstring> version_strings(const version_node& root) {
    std::map<std::wstring, std::wstring> out;
    for (const version_node& info : root.children)
        if (info.key == L"StringFileInfo")
            for (const version_node& table : info.children)
                for (const version_node& s : table.children)
                    out[s.key] = reinterpret_cast<const wchar_t*>(s.value);
    return out;
}

TEST(Version, FixedInfoAndStrings) {
    const resource_bytes res = find_resource(RT_VERSION, VS_VERSION_INFO);
    ASSERT_TRUE(res);
    const version_node root = parse_version_node(res.data, res.size, 0);
    ASSERT_EQ(root.key, L"VS_VERSION_INFO");
    ASSERT_EQ(root.value_length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, root.value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwFileType, DWORD{VFT_APP});

    const auto strings = version_strings(root);
    const std::map<std::wstring, std::wstring> wanted{
        {L"CompanyName", L"Tallow Brightmesh"}, {L"FileDescription", L"kintrel"},
        {L"FileVersion", L"1.0.0.1"},           {L"InternalName", L"kintrel.exe"},
        {L"OriginalFilename", L"kintrel.exe"},  {L"ProductName", L"kintrel"},
        {L"ProductVersion", L"1.0.0.1"}};
    for (const auto& [key, value] : wanted) {
        const auto it = strings.find(key);
        ASSERT_NE(it, strings.end()) << std::string(key.begin(), key.end());
        EXPECT_EQ(it->second, value);
    }
    ASSERT_TRUE(strings.count(L"LegalCopyright"));
    expect_copyright_line(strings.at(L"LegalCopyright"));
}

TEST(Manifest, AsInvokerDpiAwareAndClassicControls) {
    const resource_bytes res = find_resource(RT_MANIFEST, 1);
    ASSERT_TRUE(res);
    const std::string xml(reinterpret_cast<const char*>(res.data), res.size);
    EXPECT_NE(xml.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(xml.find("uiAccess=\"false\""), std::string::npos);
    const auto dpi = xml.find("<dpiAware");
    ASSERT_NE(dpi, std::string::npos);
    EXPECT_EQ(xml.substr(xml.find('>', dpi) + 1, 4), "true");
    // Version 6 of the common controls would theme the radio and push buttons.
    EXPECT_EQ(xml.find("Common-Controls"), std::string::npos);
    EXPECT_EQ(xml.find("dependency"), std::string::npos);
}

} // namespace
