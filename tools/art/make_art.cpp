// Entry of the artwork generator: "draw DIR" renders every picture, "icon DIR PNG128 PNG256"
// assembles the icon.
#include "faces.hpp"
#include "help_picture.hpp"
#include "icon.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using namespace kintrel::art;

void draw_all(const std::filesystem::path& dir) {
    struct face {
        const char* file;
        rgb_pixel main;
    };
    for (const face& f :
         {face{"help_face_green.bmp", {0, 160, 0}}, face{"help_face_red.bmp", {160, 0, 0}},
          face{"help_face_blue.bmp", {0, 0, 160}}}) {
        canvas c(face_size, face_size);
        draw_help_face(c, f.main);
        c.save_bmp24(dir / f.file);
    }
    canvas help(help_picture_width, help_picture_height);
    draw_help_picture(help);
    help.save_bmp24(dir / "help_picture.bmp");

    // The true-colour icon images go out as bitmaps for ImageMagick to compress into PNG: the two
    // largest for the .ico file, every size for the desktop's icon theme.
    for (const int size : {16, 24, 32, 48, 128, 256}) {
        canvas large(size, size);
        draw_icon_image(large);
        large.save_bmp24(dir / ("icon-" + std::to_string(size) + ".bmp"));
    }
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
