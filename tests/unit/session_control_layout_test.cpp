// The control tables and the dialog-unit conversion: rounding, base units from a font's
// measures, the spacing that brings a wide font to the Win32 proportion, and the tables' shape.
#include "session/control_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kintrel::session::base_units;
using kintrel::session::base_units_of;
using kintrel::session::dialog_rect;
using kintrel::session::pixel_rect;
using kintrel::session::to_pixels;

TEST(control_layout, scaling_rounds_half_away_from_zero) {
    struct row {
        int value, numerator, denominator, want;
    };
    for (const row& r : {row{7, 6, 4, 11}, row{5, 6, 4, 8}, row{1, 6, 4, 2}, row{3, 6, 4, 5},
                         row{10, 13, 8, 16}, row{12, 13, 8, 20}, row{4, 13, 8, 7}, row{0, 6, 4, 0},
                         row{-7, 6, 4, -11}, row{-3, 13, 8, -5}, row{421, 6, 4, 632}}) {
        SCOPED_TRACE(std::to_string(r.value) + " * " + std::to_string(r.numerator) + " / " +
                     std::to_string(r.denominator));
        EXPECT_EQ(kintrel::session::scale_rounded(r.value, r.numerator, r.denominator), r.want);
    }
}

TEST(control_layout, base_units_are_the_rounded_average_width_and_the_height) {
    struct row {
        int extent, height;
        base_units want;
    };
    // Twice the average is extent / 26; an average of exactly x.5 rounds up.
    for (const row& r : {row{312, 13, {6, 13}}, row{337, 13, {6, 13}}, row{338, 13, {7, 13}},
                         row{286, 13, {6, 13}}, row{285, 13, {5, 13}}, row{353, 13, {7, 13}},
                         row{0, 0, {0, 0}}, row{624, 26, {12, 26}}}) {
        SCOPED_TRACE(std::to_string(r.extent) + " over " + std::to_string(r.height));
        EXPECT_EQ(base_units_of(r.extent, r.height), r.want);
    }
}

TEST(control_layout, position_and_size_are_converted_apart) {
    struct row {
        dialog_rect dialog;
        base_units units;
        pixel_rect want;
    };
    for (const row& r : {
             row{{7, 32, 31, 10}, {6, 13}, {11, 52, 47, 16}},
             row{{253, 459, 50, 14}, {6, 13}, {380, 746, 75, 23}},
             row{{7, 465, 81, 8}, {6, 13}, {11, 756, 122, 13}},
             // 7 and 31 dialog units end at 58 pixels, one past the 57 that 38 units give.
             row{{7, 44, 31, 10}, {6, 13}, {11, 72, 47, 16}},
             row{{7, 32, 31, 10}, {7, 14}, {12, 56, 54, 18}},
             row{{253, 459, 50, 14}, {12, 26}, {759, 1492, 150, 46}},
         }) {
        EXPECT_EQ(to_pixels(r.dialog, r.units), r.want)
            << r.dialog.x << "," << r.dialog.y << " at " << r.units.cx << "x" << r.units.cy;
    }
}

TEST(control_layout, a_wide_font_is_drawn_just_close_enough_and_a_narrow_one_as_it_is) {
    struct row {
        const char* name;
        int height;
        int extent_at_full_width;
        int want;
    };
    for (const row& r : {
             // At a height of 12 the average may round to 6: extents up to 337.
             row{"wide at 12", 12, 353, 95},
             row{"narrow at 12", 12, 312, 100},
             row{"just fits at 12", 12, 337, 100},
             // Twice the height allows twice the average, 12, so extents up to 649.
             row{"wide at 24", 24, 706, 92},
             // An odd height allows half a pixel more, which rounds up: 7 at 13.
             row{"wide at 13", 13, 450, 86},
             row{"far too wide", 12, 5000, kintrel::session::closest_dialog_font_spacing},
         }) {
        SCOPED_TRACE(r.name);
        const int full = r.extent_at_full_width;
        EXPECT_EQ(kintrel::session::dialog_font_spacing(
                      r.height, [full](int spacing) { return full * spacing / 100; }),
                  r.want);
    }
}

// A control's place grown to its whole room, as the longest caption would grow it: to the left
// where it keeps its distance from the right edge.
dialog_rect at_its_room(const kintrel::session::control& c) {
    dialog_rect r = c.place;
    const int grown = std::max(r.cx, c.room);
    if (c.right_anchored)
        r.x -= grown - r.cx;
    r.cx = grown;
    return r;
}

TEST(control_layout, game_controls_grown_to_their_room_lie_inside_the_client_area_apart) {
    namespace s = kintrel::session;
    const pixel_rect client = to_pixels(s::game_client, s::win32_base_units_96dpi);
    for (const s::control& a : s::game_controls) {
        SCOPED_TRACE(std::string(a.text));
        const pixel_rect p = to_pixels(at_its_room(a), s::win32_base_units_96dpi);
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.right(), client.width);
        EXPECT_LE(p.bottom(), client.height);
        for (const s::control& b : s::game_controls) {
            if (&a == &b)
                continue;
            const pixel_rect q = to_pixels(at_its_room(b), s::win32_base_units_96dpi);
            const bool apart =
                p.right() <= q.x || q.right() <= p.x || p.bottom() <= q.y || q.bottom() <= p.y;
            EXPECT_TRUE(apart) << "overlaps " << b.text;
        }
        // The "?" button is placed in pixels over the same client area.
        const pixel_rect h = s::help_button_pixels;
        EXPECT_TRUE(p.right() <= h.x || h.right() <= p.x || p.bottom() <= h.y || h.bottom() <= p.y);
    }
}

TEST(control_layout, the_level_buttons_are_the_levels_and_the_push_buttons_share_one_size) {
    namespace s = kintrel::session;
    EXPECT_EQ(s::game_control(s::easy).text, "Easy");
    EXPECT_EQ(s::game_control(s::medium).text, "Medium");
    EXPECT_EQ(s::game_control(s::hard).text, "Hard");
    for (const s::game_control_id level : {s::easy, s::medium, s::hard})
        EXPECT_EQ(s::game_control(level).kind, s::control_kind::radio);
    // The button row under the board spaces the buttons by the Reset and New widths alone.
    const dialog_rect reset = s::game_control(s::reset_button).place;
    for (const s::game_control_id id : {s::new_button, s::exit_button}) {
        EXPECT_EQ(s::game_control(id).place.cx, reset.cx);
        EXPECT_EQ(s::game_control(id).place.cy, reset.cy);
    }
    EXPECT_EQ(s::game_control(s::exit_button).kind, s::control_kind::default_push_button);
    EXPECT_EQ(s::game_control(s::notice).text, "\xc2\xa9 Tallow Brightmesh");
    EXPECT_EQ(s::help_control(s::help_ok).kind, s::control_kind::default_push_button);
}

// The button row at the window's start size, every push button grown to its room: inside the
// window, none over another.
TEST(control_layout, the_button_row_keeps_its_buttons_apart_at_their_room) {
    namespace s = kintrel::session;
    const s::base_units units = s::win32_base_units_96dpi;
    const pixel_rect client = to_pixels(s::game_client, units);
    for (const kintrel::session::front_end which :
         {s::front_end::win32, s::front_end::qt, s::front_end::web}) {
        std::vector<int> widths;
        for (const s::command what : s::button_row(which))
            widths.push_back(s::room_width(*s::button_for(what), 1000, units));
        for (const int degree : {8, 12}) {
            const auto row = kintrel::view::layout_button_row(client.width, degree, 10, 30, widths);
            for (std::size_t i = 0; i < widths.size(); ++i) {
                EXPECT_LE(row.x[i] + widths[i], client.width) << "button " << i;
                if (i > 0) {
                    EXPECT_LE(row.x[i - 1] + widths[i - 1], row.x[i]) << "button " << i;
                }
            }
        }
    }
}

// A level button grows into its room for a long caption, no further, and never over a blob that
// its place leaves uncovered.
TEST(control_layout, a_level_button_grows_into_its_room_and_stops_short_of_a_blob) {
    namespace s = kintrel::session;
    const s::base_units units = s::win32_base_units_96dpi;
    const s::control& hard = s::game_control(s::hard);
    const pixel_rect place = to_pixels(hard.place, units);
    const int room = s::dialog_x_to_pixels(s::level_button_room, units);
    // A board far away, and one whose left corner's blobs lie beside the button.
    const kintrel::view::board_geometry far{400, 400, 20, 8};
    EXPECT_EQ(s::grown_width(hard, place.width - 5, units, far), place.width);
    EXPECT_EQ(s::grown_width(hard, place.width + 7, units, far), place.width + 7);
    EXPECT_EQ(s::grown_width(hard, 1000, units, far), room);
    bool stopped_short = false; // some board stops the growth between the place and the room
    for (int origin_x = place.right() - 40; origin_x < place.right() + 40; origin_x += 3) {
        const kintrel::view::board_geometry near{origin_x, place.y - 60, 8, 8};
        const int width = s::grown_width(hard, 1000, units, near);
        SCOPED_TRACE("board at x " + std::to_string(origin_x) + ", width " + std::to_string(width));
        EXPECT_GE(width, place.width);
        EXPECT_LE(width, room);
        stopped_short = stopped_short || (width > place.width && width < room);
        for (const kintrel::view::blob_row r : kintrel::view::hit_test_order)
            for (int t = 0; t < near.line_count(); ++t) {
                const kintrel::view::rect b = near.blob(r, t);
                const bool in_growth = width > place.width && b.x < place.x + width &&
                                       place.right() < b.x + b.w && b.y < place.bottom() &&
                                       place.y < b.y + b.h;
                EXPECT_FALSE(in_growth) << "blob at " << b.x << "," << b.y;
            }
    }
    EXPECT_TRUE(stopped_short);
}

} // namespace
