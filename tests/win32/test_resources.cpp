// What the compiled resource section holds: artwork, icon group, version block, manifest and the
// dialog templates against the shared control table, read back from this executable as the game
// reads them. The dialogs are tested as real windows.
#include "kintrel_version.hpp"
#include "res/resource.h"
#include "session/control_layout.hpp"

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
    // A name or a number: none (0), an ordinal (0xFFFF then the number) or a string.
    std::wstring name_or_ordinal(WORD* ordinal) {
        *ordinal = 0;
        const WORD first = get<WORD>();
        if (first == 0)
            return {};
        if (first == 0xFFFF) {
            *ordinal = get<WORD>();
            return {};
        }
        pos_ -= sizeof(WORD);
        return wide_string();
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
        WORD bits;
        DWORD compression;
    };
    // The faces have more colours than a palette holds. The help picture's 40 colours are carried
    // as palette indices, 270 KB instead of 808 KB in 24 bits, and uncompressed, as every loader
    // takes them.
    for (const row& r :
         {row{IDB_HELP_FACE_GREEN, 50, 50, 24, BI_RGB}, row{IDB_HELP_FACE_RED, 50, 50, 24, BI_RGB},
          row{IDB_HELP_FACE_BLUE, 50, 50, 24, BI_RGB},
          row{IDB_HELP_PICTURE, 530, 520, 8, BI_RGB}}) {
        SCOPED_TRACE("bitmap " + std::to_string(r.id));
        const bitmap_info info = header_of(r.id);
        EXPECT_EQ(info.width, r.width);
        EXPECT_EQ(info.height, r.height); // positive: stored bottom-up, as loaders expect
        EXPECT_EQ(info.bits, r.bits);
        EXPECT_EQ(info.compression, r.compression);
    }
}

// Reads one loaded bitmap's pixels through GDI, as the button and the picture control draw it,
// whatever depth the resource stores.
class loaded_bitmap {
  public:
    explicit loaded_bitmap(int id) {
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
        BITMAP b{};
        if (bitmap == nullptr || GetObjectW(bitmap, sizeof b, &b) != sizeof b) {
            if (bitmap != nullptr)
                DeleteObject(bitmap);
            return;
        }
        BITMAPINFO info{};
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), b.bmWidth, -b.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(b.bmWidth) * b.bmHeight);
        HDC screen = GetDC(nullptr);
        const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(b.bmHeight), pixels.data(),
                                   &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        DeleteObject(bitmap);
        if (rows != b.bmHeight)
            return;
        width_ = b.bmWidth;
        height_ = b.bmHeight;
        pixels_ = std::move(pixels);
    }

    bool ok() const { return !pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // r, g, b of the pixel at (x, y) from the top-left.
    std::array<int, 3> at(int x, int y) const {
        const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
        return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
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
    // The fixed numbers and the texts both come from the one project version.
    constexpr DWORD high = KINTREL_VERSION_MAJOR << 16 | KINTREL_VERSION_MINOR;
    constexpr DWORD low = KINTREL_VERSION_PATCH << 16 | KINTREL_VERSION_TWEAK;
    EXPECT_EQ(fixed.dwFileVersionMS, high);
    EXPECT_EQ(fixed.dwFileVersionLS, low);
    EXPECT_EQ(fixed.dwProductVersionMS, high);
    EXPECT_EQ(fixed.dwProductVersionLS, low);
    EXPECT_EQ(fixed.dwFileType, DWORD{VFT_APP});

    const auto strings = version_strings(root);
    const std::string text = KINTREL_VERSION_TEXT;
    const std::wstring version(text.begin(), text.end());
    const std::map<std::wstring, std::wstring> wanted{{L"CompanyName", L"Tallow Brightmesh"},
                                                      {L"FileDescription", L"kintrel"},
                                                      {L"FileVersion", version},
                                                      {L"InternalName", L"kintrel.exe"},
                                                      {L"OriginalFilename", L"kintrel.exe"},
                                                      {L"ProductName", L"kintrel"},
                                                      {L"ProductVersion", version}};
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

// --- the dialog templates against the shared control table ---

struct template_item {
    DWORD style;
    int x, y, cx, cy;
    int id;
    WORD class_atom; // 0 when the class is named
    std::wstring class_name;
    std::wstring text;
    WORD text_ordinal;
};

struct dialog_template {
    DWORD style;
    int cx, cy;
    int font_points;
    std::wstring face;
    std::vector<template_item> items;
};

// Reads an extended dialog template, the form the script's DIALOGEX statements compile to.
dialog_template read_dialog(int id) {
    const resource_bytes res = find_resource(RT_DIALOG, id);
    if (!res)
        throw std::runtime_error("no dialog template " + std::to_string(id));
    reader r(res.data, res.size);
    if (r.get<WORD>() != 1 || r.get<WORD>() != 0xFFFF)
        throw std::runtime_error("not an extended template");
    dialog_template d{};
    r.skip(2 * sizeof(DWORD)); // help id, extended style
    d.style = r.get<DWORD>();
    const WORD count = r.get<WORD>();
    r.skip(2 * sizeof(short)); // x, y
    d.cx = r.get<short>();
    d.cy = r.get<short>();
    WORD ordinal = 0;
    r.name_or_ordinal(&ordinal); // menu
    r.name_or_ordinal(&ordinal); // class
    r.wide_string();             // caption
    if (d.style & DS_SETFONT) {
        d.font_points = r.get<WORD>();
        r.skip(sizeof(WORD) + 2); // weight, italic, character set
        d.face = r.wide_string();
    }
    for (WORD i = 0; i < count; ++i) {
        r.align(4);
        template_item item{};
        r.skip(2 * sizeof(DWORD)); // help id, extended style
        item.style = r.get<DWORD>();
        item.x = r.get<short>();
        item.y = r.get<short>();
        item.cx = r.get<short>();
        item.cy = r.get<short>();
        item.id = static_cast<int>(r.get<DWORD>());
        item.class_name = r.name_or_ordinal(&item.class_atom);
        item.text = r.name_or_ordinal(&item.text_ordinal);
        r.skip(r.get<WORD>()); // creation data
        d.items.push_back(item);
    }
    return d;
}

std::wstring widen_utf8(std::string_view text) {
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                      static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        wide.data(), n);
    return wide;
}

// What a table kind is in the template: the class atom and the style's low type bits.
std::pair<WORD, DWORD> template_kind(kintrel::session::control_kind kind) {
    using kintrel::session::control_kind;
    switch (kind) {
    case control_kind::radio:
        return {0x80, BS_AUTORADIOBUTTON};
    case control_kind::push_button:
        return {0x80, BS_PUSHBUTTON};
    case control_kind::default_push_button:
        return {0x80, BS_DEFPUSHBUTTON};
    case control_kind::text:
        return {0x82, SS_LEFT};
    case control_kind::picture:
        break;
    }
    return {0x82, SS_BITMAP};
}

struct table_row {
    const kintrel::session::control& control;
    int resource_id;
};

// Every template item is one table row and every table row one item, each at the same place,
// of the same kind and with the same text.
void expect_template_matches(const dialog_template& d, kintrel::session::dialog_rect client,
                             const std::vector<table_row>& table) {
    EXPECT_EQ(d.cx, client.cx);
    EXPECT_EQ(d.cy, client.cy);
    EXPECT_EQ(d.font_points, kintrel::session::dialog_font_points);
    ASSERT_EQ(d.items.size(), table.size());
    for (const table_row& row : table) {
        const kintrel::session::control& c = row.control;
        SCOPED_TRACE(std::string(c.text.empty() ? "picture" : c.text));
        const auto item = std::find_if(d.items.begin(), d.items.end(), [&](const template_item& i) {
            return i.id == row.resource_id && (i.id != IDC_STATIC || i.text == widen_utf8(c.text));
        });
        ASSERT_NE(item, d.items.end()) << "not in the template";
        EXPECT_EQ((kintrel::session::dialog_rect{item->x, item->y, item->cx, item->cy}), c.place);
        const auto [atom, type] = template_kind(c.kind);
        // The resource compiler may name a predefined class instead of giving its atom.
        const std::wstring name = atom == 0x80 ? L"button" : L"static";
        if (item->class_atom != 0) {
            EXPECT_EQ(item->class_atom, atom);
        } else {
            EXPECT_EQ(CompareStringOrdinal(item->class_name.c_str(), -1, name.c_str(), -1, TRUE),
                      CSTR_EQUAL)
                << std::string(item->class_name.begin(), item->class_name.end());
        }
        EXPECT_EQ(item->style & (atom == 0x80 ? DWORD{BS_TYPEMASK} : DWORD{SS_TYPEMASK}), type);
        if (c.kind == kintrel::session::control_kind::picture) {
            EXPECT_EQ(item->text_ordinal, IDB_HELP_PICTURE);
        } else {
            EXPECT_EQ(item->text, widen_utf8(c.text));
        }
    }
}

TEST(DialogTemplates, TheGameWindowsTemplateIsTheSharedControlTable) {
    namespace s = kintrel::session;
    const std::vector<table_row> table{
        {s::game_control(s::easy), IDC_EASY},      {s::game_control(s::medium), IDC_MEDIUM},
        {s::game_control(s::hard), IDC_HARD},      {s::game_control(s::exit_button), IDOK},
        {s::game_control(s::new_button), IDC_NEW}, {s::game_control(s::reset_button), IDC_RESET},
        {s::game_control(s::notice), IDC_NOTICE}};
    // Each row of the table that the dialog makes names its own control; Undo and Redo, which
    // it leaves out, come after them.
    ASSERT_EQ(table.size(), s::dialog_control_count());
    expect_template_matches(read_dialog(IDD_KINTREL_DIALOG), s::game_client, table);
}

// The About box that nothing shows still names the version the program is: the project
// version's first two fields.
TEST(DialogTemplates, TheAboutBoxNamesTheProjectVersion) {
    const std::string version =
        std::to_string(KINTREL_VERSION_MAJOR) + "." + std::to_string(KINTREL_VERSION_MINOR);
    const dialog_template about = read_dialog(IDD_ABOUTBOX);
    std::vector<std::wstring> texts;
    for (const template_item& item : about.items)
        texts.push_back(item.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), widen_utf8("kintrel, Version " + version)),
              texts.end());
}

TEST(DialogTemplates, TheHelpPicturesTemplateIsTheSharedControlTable) {
    namespace s = kintrel::session;
    const std::vector<table_row> table{{s::help_control(s::help_ok), IDOK},
                                       {s::help_control(s::help_picture), IDC_HELP_PICTURE},
                                       {s::help_control(s::help_copyright), IDC_STATIC}};
    ASSERT_EQ(table.size(), std::size(s::help_controls));
    expect_template_matches(read_dialog(IDD_HELP_DIALOG), s::help_client, table);
}

} // namespace
