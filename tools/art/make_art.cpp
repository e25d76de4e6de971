// Entry of the artwork generator: "draw DIR" renders every picture, "icon DIR PNG128 PNG256"
// assembles the icon.
#include "faces.hpp"
#include "help_picture.hpp"
#include "icon.hpp"
#include "session/help_picture.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kintrel::art;
namespace session = kintrel::session;

void draw_all(const std::filesystem::path& dir) {
    struct face {
        const char* name;
        rgb_pixel main;
    };
    // Each picture at scale 1, which the Win32 program carries, and at scale 2 ("@2x") for
    // screens with two pixels to the point.
    for (const int scale : {1, 2}) {
        const std::string suffix = scale == 1 ? "" : "@2x";
        for (const face& f :
             {face{"help_face_green", {0, 160, 0}}, face{"help_face_red", {160, 0, 0}},
              face{"help_face_blue", {0, 0, 160}}}) {
            canvas c(face_size * scale, face_size * scale);
            draw_help_face(c, f.main, scale);
            c.save_bmp(dir / (f.name + suffix + ".bmp"));
        }
        // The help picture in every language of the catalog, each under its own name.
        for (const session::language lang : session::languages) {
            canvas help(help_picture_width * scale, help_picture_height * scale);
            draw_help_picture(help, scale, lang);
            help.save_bmp(dir / (session::help_picture_stem(lang) + suffix + ".bmp"));
        }
    }

    // The true-colour icon images go out as bitmaps for ImageMagick to compress into PNG: the two
    // largest for the .ico file, every size for the desktop's icon theme and the web page. 64
    // and 512 are the 32 and 256 drawings at scale 2.
    struct icon_size {
        int size;
        int scale;
    };
    for (const icon_size i : {icon_size{16, 1},
                              {22, 1},
                              {24, 1},
                              {32, 1},
                              {48, 1},
                              {64, 2},
                              {128, 1},
                              {192, 1},
                              {256, 1},
                              {512, 2}}) {
        canvas c(i.size, i.size);
        draw_icon_image(c, i.scale);
        c.save_bmp24(dir / ("icon-" + std::to_string(i.size) + ".bmp"));
    }
    canvas maskable(512, 512);
    draw_maskable_icon(maskable);
    maskable.save_bmp24(dir / "icon-maskable-512.bmp");
    const std::string svg = icon_svg(256);
    write_file(dir / "kintrel.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string_view mode = argc > 1 ? argv[1] : "";
        if (mode == "draw" && argc == 3) {
            draw_all(argv[2]);
            return 0;
        }
        if (mode == "icon" && argc == 5) {
            write_icon_file(std::filesystem::path(argv[2]) / "kintrel.ico", read_file(argv[3]),
                            read_file(argv[4]));
            return 0;
        }
        std::fprintf(stderr, "usage: make_art draw DIR | make_art icon DIR PNG128 PNG256\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_art: %s\n", e.what());
        return 1;
    }
}
