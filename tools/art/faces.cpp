// Renders the "?" faces: a lit sphere sampled per pixel, then the mark drawn as antialiased GDI
// text.
#include "faces.hpp"

#include "text.hpp"

#include <algorithm>
#include <cmath>

namespace kintrel::art {

namespace {

// Shades a sphere by taking several sample points in each pixel, turning each point inside the
// disc into a surface normal and adding diffuse light and a highlight. The averaged colours are
// written straight into the canvas memory, then GDI draws the mark twice on top. The sphere has to
// come first, because it overwrites every pixel of the square.
struct vec3 {
    double x, y, z;
};

vec3 normalised(vec3 v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

double dot(vec3 a, vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Clamping comes before the rounding half, so the largest value is 255.5, which truncates to 255
// instead of wrapping.
std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
}

} // namespace

void draw_help_face(canvas& target, rgb_pixel main, int scale) {
    const int size = target.width();
    const double centre = size / 2.0;
    const double radius = size / 2.0 - 1.5 * scale;
    const vec3 light = normalised({-0.55, -0.65, 0.75});
    // Halfway between the light and a viewer looking straight at the disc; the highlight peaks
    // where the normal points this way.
    const vec3 half_way = normalised({light.x, light.y, light.z + 1.0});
    constexpr int samples = 4; // per axis, so the rim blends into the black corners

    target.flush();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double dx = (x + (sx + 0.5) / samples - centre) / radius;
                    const double dy = (y + (sy + 0.5) / samples - centre) / radius;
                    const double d2 = dx * dx + dy * dy;
                    // Points outside the disc add nothing but still count in the average, so a
                    // pixel with 8 of its 16 samples inside gets about half the brightness. The
                    // test also keeps the square root below real.
                    if (d2 >= 1.0)
                        continue;
                    const vec3 normal{dx, dy, std::sqrt(1.0 - d2)};
                    const double diffuse = std::max(0.0, dot(normal, light));
                    const double shine = std::pow(std::max(0.0, dot(normal, half_way)), 40.0);
                    // Ranges from 0.28 in shadow to 1.23 facing the light; channel() cuts off what
                    // passes 255.
                    const double lit = 0.28 + 0.95 * diffuse;
                    r += main.r * lit + 230 * shine;
                    g += main.g * lit + 230 * shine;
                    b += main.b * lit + 230 * shine;
                }
            }
            constexpr double n = samples * samples;
            target.set_pixel(x, y, {channel(r / n), channel(g / n), channel(b / n)});
        }
    }

    // A dark copy under the mark keeps it readable on the highlight.
    const rgb_pixel shade{static_cast<std::uint8_t>(main.r / 3),
                          static_cast<std::uint8_t>(main.g / 3),
                          static_cast<std::uint8_t>(main.b / 3)};
    const font_spec mark{38 * scale, FW_BOLD};
    // The dark copy's box is moved right and the white one's up, each by scale pixels, so the
    // shade shows below and to the right.
    draw_text_box(target, mark, shade, L"?", {scale, 0, size + scale, size},
                  text_align::centre_single);
    draw_text_box(target, mark, {255, 255, 255}, L"?", {0, -scale, size, size - scale},
                  text_align::centre_single);
}

} // namespace kintrel::art
