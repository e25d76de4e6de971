// Real windows made from the game's dialog templates: styles, tab and radio order, control pixels
// from the shared table and the dialog font's own measures, that every text and the help picture
// fit where the templates put them, and that the help picture shows the committed file's pixels.
#include "res/resource.h"
#include "session/control_layout.hpp"
#include "test_framework_support.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

INT_PTR CALLBACK plain_dialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// A modeless window from one template, destroyed with the fixture.
class dialog_window {
  public:
    explicit dialog_window(int template_id)
        : hwnd_(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(template_id),
                                   nullptr, plain_dialog, 0)) {}
    ~dialog_window() {
        if (hwnd_ != nullptr)
            DestroyWindow(hwnd_);
    }
    dialog_window(const dialog_window&) = delete;
    dialog_window& operator=(const dialog_window&) = delete;

    HWND get() const { return hwnd_; }
    HWND item(int id) const { return GetDlgItem(hwnd_, id); }

    // A control's rectangle in the dialog's client pixels.
    RECT item_rect(HWND control) const {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    RECT client() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        return r;
    }
    // Dialog units to pixels with this dialog's own font. Positions and sizes are converted
    // apart, as the platform does when it makes the controls, so right is a width here.
    RECT dialog_units(int x, int y, int cx, int cy) const {
        RECT r{x, y, cx, cy};
        MapDialogRect(hwnd_, &r);
        return r;
    }
    // The base units measured from the dialog's font as the shared rule measures them: the
    // extent of the 52 letters and the font's height.
    kintrel::session::base_units measured_base_units() const {
        const std::string_view letters = kintrel::session::base_unit_letters;
        HDC dc = GetDC(hwnd_);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32A(dc, letters.data(), static_cast<int>(letters.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(hwnd_, dc);
        return kintrel::session::base_units_of(extent.cx, metrics.tmHeight);
    }
    int logical_dpi() const {
        HDC dc = GetDC(hwnd_);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(hwnd_, dc);
        return dpi;
    }

  private:
    HWND hwnd_;
};

std::wstring text_of(HWND control) {
    wchar_t buffer[256] = {};
    const int length = GetWindowTextW(control, buffer, 256);
    return {buffer, static_cast<std::size_t>(length > 0 ? length : 0)};
}

// Width of a static control's text in the font the control draws with.
int text_width(HWND control) {
    const std::wstring text = text_of(control);
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return extent.cx;
}

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// The copyright sign must come through the script's code page as the real sign.
void expect_copyright_line(const std::wstring& text) {
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos) << "notice spans lines";
    EXPECT_NE(text.find(L"\u00A9 "), std::wstring::npos) << "the sign came through as another";
    EXPECT_NE(text.find(L"Tallow Brightmesh"), std::wstring::npos);
}

std::vector<int> walk(HWND dialog, HWND start, HWND (*step)(HWND, HWND, BOOL)) {
    std::vector<int> ids;
    HWND at = start;
    for (int guard = 0; guard < 16; ++guard) {
        ids.push_back(GetDlgCtrlID(at));
        at = step(dialog, at, FALSE);
        if (at == start || at == nullptr)
            break;
    }
    return ids;
}

class GameWindowTemplate : public ::testing::Test {
  protected:
    dialog_window dialog{IDD_KINTREL_DIALOG};
};

TEST_F(GameWindowTemplate, WindowStylesAndCaption) {
    ASSERT_NE(dialog.get(), nullptr) << "cannot create a window: is DISPLAY set?";
    const LONG_PTR style = GetWindowLongPtrW(dialog.get(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_SYSMENU) << "the caption must carry no close box";
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_TRUE(GetWindowLongPtrW(dialog.get(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(text_of(dialog.get()), L"kintrel");
    EXPECT_EQ(LOWORD(SendMessageW(dialog.get(), DM_GETDEFID, 0, 0)), IDOK);
}

TEST_F(GameWindowTemplate, TabStopsAndRadioGroup) {
    ASSERT_NE(dialog.get(), nullptr);
    HWND easy = dialog.item(IDC_EASY);
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(walk(dialog.get(), easy, GetNextDlgTabItem),
              (std::vector<int>{IDC_EASY, IDOK, IDC_NEW, IDC_RESET}));
    // The group runs up to the notice text; the push buttons inside it are skipped by the
    // radio handling, not by the walk.
    EXPECT_EQ(walk(dialog.get(), easy, GetNextDlgGroupItem),
              (std::vector<int>{IDC_EASY, IDC_MEDIUM, IDC_HARD, IDOK, IDC_NEW, IDC_RESET}));
}

// The resource id of each row of the shared table that the dialog makes, in its order.
constexpr int game_control_ids[] = {IDC_EASY, IDC_MEDIUM, IDC_HARD,  IDOK,
                                    IDC_NEW,  IDC_RESET,  IDC_NOTICE};
static_assert(std::size(game_control_ids) == kintrel::session::dialog_control_count());

TEST_F(GameWindowTemplate, TheSharedRuleMeasuresTheDialogFontAsThePlatformDoes) {
    ASSERT_NE(dialog.get(), nullptr);
    const kintrel::session::base_units measured = dialog.measured_base_units();
    // Four by eight dialog units are one base unit each way.
    const RECT platform = dialog.dialog_units(0, 0, 4, 8);
    EXPECT_EQ(measured.cx, platform.right);
    EXPECT_EQ(measured.cy, platform.bottom);
    if (dialog.logical_dpi() == 96) {
        EXPECT_EQ(measured, kintrel::session::win32_base_units_96dpi);
    }
    EXPECT_EQ(width(dialog.client()),
              kintrel::session::dialog_x_to_pixels(kintrel::session::game_client.cx, measured));
    EXPECT_EQ(height(dialog.client()),
              kintrel::session::dialog_y_to_pixels(kintrel::session::game_client.cy, measured));
}

TEST_F(GameWindowTemplate, ControlsSitWhereTheSharedTableSaysInTheDialogFontsPixels) {
    ASSERT_NE(dialog.get(), nullptr);
    const kintrel::session::base_units units = dialog.measured_base_units();
    for (std::size_t i = 0; i < std::size(game_control_ids); ++i) {
        const kintrel::session::control& c = kintrel::session::game_controls[i];
        SCOPED_TRACE(std::string(c.text));
        HWND control = dialog.item(game_control_ids[i]);
        ASSERT_NE(control, nullptr);
        const RECT got = dialog.item_rect(control);
        const RECT want = dialog.dialog_units(c.place.x, c.place.y, c.place.cx, c.place.cy);
        EXPECT_EQ(std::vector<LONG>({got.left, got.top, width(got), height(got)}),
                  std::vector<LONG>({want.left, want.top, want.right, want.bottom}));
        const kintrel::session::pixel_rect shared = kintrel::session::to_pixels(c.place, units);
        EXPECT_EQ(std::vector<LONG>({got.left, got.top, width(got), height(got)}),
                  std::vector<LONG>({shared.x, shared.y, shared.width, shared.height}));
        EXPECT_TRUE(IsWindowVisible(control));
    }
}

TEST_F(GameWindowTemplate, ClientAreaFitsTheBoardAndTheTextsFitTheirControls) {
    ASSERT_NE(dialog.get(), nullptr);
    const RECT client = dialog.client();
    // The board needs 150 pixels of margins across and 290 down before its first cell.
    EXPECT_GT(width(client), 150 + 16 * 20);
    EXPECT_GT(height(client), 290 + 16 * 20);
    for (const int id : {IDC_EASY, IDC_MEDIUM, IDC_HARD}) {
        HWND radio = dialog.item(id);
        // The radio circle takes roughly one line height before the text starts.
        EXPECT_LE(text_width(radio) + height(dialog.item_rect(radio)),
                  width(dialog.item_rect(radio)))
            << text_of(radio);
    }
    HWND notice = dialog.item(IDC_NOTICE);
    EXPECT_LE(text_width(notice), width(dialog.item_rect(notice))) << "notice would wrap";
    expect_copyright_line(text_of(notice));
}

class HelpDialogTemplate : public ::testing::Test {
  protected:
    dialog_window dialog{IDD_HELP_DIALOG};
};

TEST_F(HelpDialogTemplate, FixedFrameWithCloseBox) {
    ASSERT_NE(dialog.get(), nullptr) << "cannot create a window: is DISPLAY set?";
    const LONG_PTR style = GetWindowLongPtrW(dialog.get(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(text_of(dialog.get()), L"Kintrel");
    EXPECT_EQ(LOWORD(SendMessageW(dialog.get(), DM_GETDEFID, 0, 0)), IDOK);
}

TEST_F(HelpDialogTemplate, PictureShowsAtItsOwnSizeClearOfTheButtonAndTexts) {
    ASSERT_NE(dialog.get(), nullptr);
    HWND picture = dialog.item(IDC_HELP_PICTURE);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    const RECT shown = dialog.item_rect(picture);
    EXPECT_EQ(width(shown), 530);
    EXPECT_EQ(height(shown), 520);

    const RECT client = dialog.client();
    EXPECT_LE(shown.right, client.right);
    HWND ok = dialog.item(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_LE(shown.bottom, dialog.item_rect(ok).top);

    // The one line of our own under the picture, the copyright line: it fits its control and
    // clears the picture. The game has no web home yet, so no address line stands beside it.
    int texts = 0;
    int copyright_lines = 0;
    for (HWND child = GetWindow(dialog.get(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) != IDC_STATIC)
            continue;
        ++texts;
        const RECT r = dialog.item_rect(child);
        EXPECT_LE(text_width(child), width(r)) << "would wrap: " << texts;
        if (text_of(child).find(L"Tallow Brightmesh") != std::wstring::npos) {
            ++copyright_lines;
            expect_copyright_line(text_of(child));
        }
        EXPECT_GE(r.top, shown.bottom);
        EXPECT_LE(r.bottom, client.bottom);
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(copyright_lines, 1);
}

// A picture as 0xRRGGBB values, top row first.
struct rgb_picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The bitmap file as committed, decoded here from its own bytes rather than by the platform
// whose drawing is under test: bottom-up rows of 24-bit colours or of 8-bit palette indices.
// Empty when the file is missing or in another form.
rgb_picture read_bmp_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    const auto u16 = [&](std::size_t at) { return std::uint32_t{file[at]} | file[at + 1] << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        return {};
    const std::uint32_t bits = u16(28);
    const std::uint32_t compression = u32(30);
    if (compression != BI_RGB || (bits != 24 && bits != 8))
        return {};
    const int w = static_cast<int>(u32(18));
    const int h = static_cast<int>(u32(22));
    const std::size_t palette = 14 + u32(14);
    const std::size_t colours = bits == 8 ? (u32(46) != 0 ? u32(46) : 256) : 0;
    const std::size_t offset = u32(10);
    if (w <= 0 || h <= 0 || palette + 4 * colours > offset || offset > file.size())
        return {};
    const auto bgr = [&](std::size_t at) {
        return std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 1]} << 8 | file[at];
    };
    const std::size_t stride = (static_cast<std::size_t>(w) * bits / 8 + 3) & ~std::size_t{3};
    if (offset + stride * h > file.size())
        return {};
    // Palette indices or colours, bottom row first.
    std::vector<std::uint32_t> values(static_cast<std::size_t>(w) * h);
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x)
            values[y * w + x] =
                bits == 24 ? bgr(offset + stride * y + 3 * x) : file[offset + stride * y + x];
    rgb_picture picture{w, h, {}};
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = values[static_cast<std::size_t>(y) * w + x];
            if (bits == 8 && v >= colours)
                return {};
            picture.pixels.push_back(bits == 8 ? bgr(palette + 4 * v) : v);
        }
    }
    return picture;
}

// What a window shows in its client area, read back from its DC; empty if it cannot be read.
rgb_picture shown_pixels(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int w = client.right;
    const int h = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    rgb_picture picture;
    if (dib != nullptr) {
        HGDIOBJ previous = SelectObject(memory, dib);
        if (BitBlt(memory, 0, 0, w, h, window, 0, 0, SRCCOPY)) {
            GdiFlush();
            const auto* raw = static_cast<const std::uint32_t*>(bits);
            picture = {w, h, {raw, raw + static_cast<std::size_t>(w) * h}};
            for (std::uint32_t& p : picture.pixels)
                p &= 0xFFFFFF;
        }
        SelectObject(memory, previous);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return picture;
}

TEST_F(HelpDialogTemplate, PictureShowsTheCommittedFilesPixelsExactly) {
    ASSERT_NE(dialog.get(), nullptr);
    const rgb_picture committed = read_bmp_file(KINTREL_HELP_PICTURE_FILE);
    ASSERT_FALSE(committed.pixels.empty()) << "cannot read " << KINTREL_HELP_PICTURE_FILE;
    HWND picture = dialog.item(IDC_HELP_PICTURE);
    ASSERT_NE(picture, nullptr);
    ShowWindow(dialog.get(), SW_SHOWNOACTIVATE);
    UpdateWindow(dialog.get());
    kintrel::testing::pump_messages();
    const rgb_picture shown = shown_pixels(picture);
    ASSERT_FALSE(shown.pixels.empty()) << "cannot read the control's pixels";
    ASSERT_EQ(shown.width, committed.width);
    ASSERT_EQ(shown.height, committed.height);
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = committed.pixels.size(); i-- > 0;) {
        if (shown.pixels[i] != committed.pixels[i]) {
            ++differing;
            first = i;
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first % committed.width << ","
                            << first / committed.width << ": shown " << std::hex
                            << shown.pixels[first] << ", committed " << committed.pixels[first];
}

} // namespace
