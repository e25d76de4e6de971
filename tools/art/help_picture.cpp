// Lays out the help picture in a language of the catalog: heading, board and panel excerpts,
// explanations and their pointers, and the tips, fitted to the sheet.
#include "help_picture.hpp"

#include "board_shot.hpp"
#include "text.hpp"

#include "session/help_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kintrel::art {

namespace {

constexpr rgb_pixel paper{255, 255, 255};
constexpr rgb_pixel ink{34, 34, 40};
constexpr rgb_pixel heading_ink{20, 60, 20};
constexpr rgb_pixel pointer_red{210, 30, 30};
constexpr rgb_pixel pointer_green{20, 150, 20};

// A player part-way through a puzzle whose primes are 283 (yellow) and 337 (cyan): two lines of
// each colour are on, all four from the answer, so their crossings and totals are honest.
model::puzzle example_game() {
    model::puzzle game([] { return std::optional<std::uint32_t>{0}; });
    game.degree = 8;
    game.answer_yellow = 283;
    game.answer_cyan = 337;
    game.target_coeffs = model::product_coeffs(283, 337, 8);
    game.yellow_bits = (1u << 3) | (1u << 1);
    game.cyan_bits = (1u << 6) | (1u << 4);
    return game;
}

struct point {
    int x;
    int y;
};

// Draws solid GDI strokes in one colour for the lifetime of the object.
class pointer_pen {
  public:
    pointer_pen(canvas& c, rgb_pixel colour, int width) : c_(c) {
        pen_ = CreatePen(PS_SOLID, width, RGB(colour.r, colour.g, colour.b));
        brush_ = CreateSolidBrush(RGB(colour.r, colour.g, colour.b));
        old_pen_ = SelectObject(c_.dc(), pen_);
        old_brush_ = SelectObject(c_.dc(), brush_);
    }
    ~pointer_pen() {
        SelectObject(c_.dc(), old_pen_);
        SelectObject(c_.dc(), old_brush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
        c_.flush();
    }
    pointer_pen(const pointer_pen&) = delete;
    pointer_pen& operator=(const pointer_pen&) = delete;

    void line(point from, point to) {
        MoveToEx(c_.dc(), from.x, from.y, nullptr);
        LineTo(c_.dc(), to.x, to.y);
    }
    // A small round dot at the start so each pointer visibly leaves its text.
    void dot(point at, int radius) {
        Ellipse(c_.dc(), at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
    }
    void arrow(point from, point to, int head) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / len;
        const double uy = dy / len;
        const point base{static_cast<int>(std::lround(to.x - ux * head)),
                         static_cast<int>(std::lround(to.y - uy * head))};
        line(from, base);
        const POINT tip[3] = {{to.x, to.y},
                              {static_cast<LONG>(std::lround(base.x - uy * head * 0.55)),
                               static_cast<LONG>(std::lround(base.y + ux * head * 0.55))},
                              {static_cast<LONG>(std::lround(base.x + uy * head * 0.55)),
                               static_cast<LONG>(std::lround(base.y - ux * head * 0.55))}};
        Polygon(c_.dc(), tip, 3);
    }

  private:
    canvas& c_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ old_pen_;
    HGDIOBJ old_brush_;
};

// Where an excerpt of a board shot lands on the sheet.
struct excerpt {
    RECT source; // in the game's client pixels
    point at;    // top-left on the sheet, in the sheet's pixels
    int scale;   // sheet pixels to a game pixel

    point map(view::point p) const {
        return {(p.x - source.left) * scale + at.x, (p.y - source.top) * scale + at.y};
    }
    point centre_of(const view::rect& r) const { return map({r.x + r.w / 2, r.y + r.h / 2}); }
};

void place(canvas& sheet, const board_shot& shot, const excerpt& e) {
    sheet.blit(shot.pixels(), e.source.left * e.scale, e.source.top * e.scale,
               (e.source.right - e.source.left) * e.scale,
               (e.source.bottom - e.source.top) * e.scale, e.at.x, e.at.y);
}

// The picture's texts in the language, for GDI. A language of the catalog must have every one:
// a picture in two languages is worse than none.
struct picture_texts {
    explicit picture_texts(session::language lang) {
        namespace t = session::help_picture_texts;
        const auto in = [lang](const char* english) {
            if (lang != session::language::en && !session::in_catalog(lang, english))
                throw std::runtime_error(std::string("the ") + session::language_code(lang) +
                                         " catalog lacks the help picture's text \"" + english +
                                         "\"");
            return widen(session::translate(lang, english));
        };
        heading = in(t::heading);
        left = {in(t::toggle_lines), in(t::crossings), in(t::totals), in(t::goal)};
        tips = {in(t::new_target), in(t::way_to_play), in(t::hover_arrows)};
    }
    std::wstring heading;
    std::array<std::wstring, 4> left; // down the left, the first three with pointers
    std::array<std::wstring, 3> tips; // at the bottom right
};

// Every place and length of the layout, in the picture's pixels at scale 1; a scale multiplies
// them.
namespace at_scale_1 {
constexpr int margin = 12;     // from the sheet's sides to the texts and the panel
constexpr int clearance = 8;   // the least room between a text and an excerpt or the edge
constexpr int heading_top = 8; // the heading's band, its text centred in it
constexpr int heading_bottom = 44;
constexpr int heading_size = 25; // the type's pixel height, largest first
constexpr int smallest_heading_size = 15;
constexpr int body_size = 13;
constexpr int smallest_body_size = 10;
// The explanations down the left, the dots of their pointers on the lane to their right. The
// last one stays clear of the lane, where the arrow of the third runs down to the Total row.
constexpr int left_top = 58;
constexpr int left_right = 204;
constexpr int lane_x = 210;
constexpr int last_right = lane_x - 16;
constexpr std::array<int, 3> left_gaps{26, 26, 18};
constexpr std::array<int, 3> least_left_gaps{12, 12, 10};
// The tips at the bottom right, right of the panel.
constexpr int tips_top = 300;
constexpr int tips_left = 262;
constexpr int tips_from_panel = 16; // the least room between the panel and the tips
constexpr std::array<int, 2> tips_gaps{14, 14};
constexpr std::array<int, 2> least_tips_gaps{8, 8};
// The excerpts: the top of the board at the top right, the panel at the bottom left.
constexpr int board_top = 50;
constexpr int board_width = 308; // from the excerpt's left to the sheet's right edge
constexpr int panel_top = 352;
// The panel reaches this far right of the row words' start, or further for longer words.
constexpr int panel_words_width = 48;
constexpr int panel_words_clearance = 6;
} // namespace at_scale_1

// The board excerpts of the picture at one scale.
class board_scene {
  public:
    board_scene(int scale, session::language lang)
        : scale_(scale), board_(game_, 16, scale, lang), panel_board_(game_, 20, scale, lang),
          top_(top_excerpt()), panel_(panel_excerpt()) {}

    int scale() const { return scale_; }
    const board_shot& board() const { return board_; }
    const board_shot& panel_board() const { return panel_board_; }
    const excerpt& top() const { return top_; }
    const excerpt& panel() const { return panel_; }
    int top_bottom() const { return top_.at.y + (top_.source.bottom - top_.source.top) * scale_; }
    int panel_right() const {
        return panel_.at.x + (panel_.source.right - panel_.source.left) * scale_;
    }

  private:
    int px(int v) const { return v * scale_; }

    // The top of the board: cell 16 keeps the whole width of the diamond within 300 pixels.
    excerpt top_excerpt() const {
        const view::board_geometry& g = board_.geometry();
        return {
            {g.origin_x - 24, g.origin_y - 24, g.origin_x + 2 * g.half_size() + 26,
             g.origin_y + g.half_size() + 26},
            {help_picture_width * scale_ - px(at_scale_1::board_width), px(at_scale_1::board_top)},
            scale_};
    }

    // The panel: the eight rightmost columns with the row words beside them, as wide as the
    // language's longest word needs.
    excerpt panel_excerpt() const {
        const view::board_geometry& p = panel_board_.geometry();
        const int first_column = 2 * p.degree - 7;
        const int top = p.total_row_y() - 4;
        const int bottom = p.target_row_y() + 24;
        const int words_end = last_ink_column(p.label_x(), top, bottom) / scale_ + 1;
        const int right = std::max(p.label_x() + at_scale_1::panel_words_width,
                                   words_end + at_scale_1::panel_words_clearance);
        return {{p.column_x(first_column) - 10, top, right, bottom},
                {px(at_scale_1::margin), px(at_scale_1::panel_top)},
                scale_};
    }

    // The last column of the panel shot's pixels, from x on (in the game's pixels), where the
    // rows from top to bottom hold anything but the board's black background.
    int last_ink_column(int x, int top, int bottom) const {
        const canvas& shot = panel_board_.pixels();
        int last = px(x);
        for (int row = px(top); row < std::min(px(bottom), shot.height()); ++row)
            for (int column = px(x); column < shot.width(); ++column) {
                const rgb_pixel c = shot.pixel(column, row);
                if ((c.r | c.g | c.b) != 0)
                    last = std::max(last, column);
            }
        return last;
    }

    int scale_;
    model::puzzle game_ = example_game();
    board_shot board_;
    board_shot panel_board_;
    excerpt top_;
    excerpt panel_;
};

// The texts' places at one scale.
struct layout {
    font_spec heading;
    font_spec body;
    int dot;                  // from a text's top to the middle of its first line
    std::array<RECT, 4> left; // each text's box, as tall as its lines
    std::array<RECT, 3> tips;
};

// The gaps between stacked texts, given the room their heights leave: the usual ones where that
// room allows, else each shrunk in proportion towards its least; none if even the least do not
// fit.
template <std::size_t gaps>
std::optional<std::array<int, gaps>> shared_gaps(int room, const std::array<int, gaps>& usual,
                                                 const std::array<int, gaps>& least) {
    int usual_sum = 0;
    int least_sum = 0;
    for (std::size_t i = 0; i < gaps; ++i) {
        usual_sum += usual[i];
        least_sum += least[i];
    }
    if (room >= usual_sum)
        return usual;
    if (room < least_sum)
        return std::nullopt;
    std::array<int, gaps> shared{};
    for (std::size_t i = 0; i < gaps; ++i)
        shared[i] = least[i] + (usual[i] - least[i]) * (room - least_sum) / (usual_sum - least_sum);
    return shared;
}

// Whether a text measured into a box of the given width stays in it, and its box there.
std::optional<RECT> box_for(canvas& sheet, const font_spec& font, const std::wstring& text,
                            int left, int top, int right) {
    const text_size size = measure_text(sheet, font, text, right - left, text_align::left_wrapped);
    if (size.width > right - left)
        return std::nullopt;
    return RECT{left, top, right, top + size.height};
}

// The texts at one body size, laid out around the scene's excerpts on a sheet of the scene's
// scale; none where they do not fit. The canvas only measures.
std::optional<layout> lay_out(canvas& sheet, const board_scene& scene, const picture_texts& texts,
                              int heading_size, int body_size) {
    using namespace at_scale_1;
    const auto px = [&scene](int v) { return v * scene.scale(); };
    const auto scaled = [&px]<std::size_t n>(const std::array<int, n>& a) {
        std::array<int, n> out{};
        for (std::size_t i = 0; i < n; ++i)
            out[i] = px(a[i]);
        return out;
    };
    layout l{
        {px(heading_size), FW_BOLD}, {px(body_size), FW_NORMAL}, px((body_size + 1) / 2), {}, {}};

    // Down the left, above the panel.
    std::array<int, 4> left_heights{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int right = px(i == 3 ? last_right : left_right);
        const std::optional<RECT> box = box_for(sheet, l.body, texts.left[i], px(margin), 0, right);
        if (!box)
            return std::nullopt;
        l.left[i] = *box;
        left_heights[i] = box->bottom;
    }
    const int left_end = scene.panel().at.y - px(clearance);
    const auto left_gaps_now = shared_gaps(
        left_end - px(left_top) - std::accumulate(left_heights.begin(), left_heights.end(), 0),
        scaled(left_gaps), scaled(least_left_gaps));
    if (!left_gaps_now)
        return std::nullopt;
    int y = px(left_top);
    for (std::size_t i = 0; i < 4; ++i) {
        OffsetRect(&l.left[i], 0, y);
        y = l.left[i].bottom + (i < 3 ? (*left_gaps_now)[i] : 0);
    }

    // The tips: right of the panel, below the board excerpt and every pointer into it (the
    // pointers rise to the right from their dots), above the sheet's bottom. Where the usual
    // place leaves too little room, they move up, then close their gaps.
    const int tips_x = std::max(px(tips_left), scene.panel_right() + px(tips_from_panel));
    std::array<int, 3> tips_heights{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<RECT> box =
            box_for(sheet, l.body, texts.tips[i], tips_x, 0, px(help_picture_width - margin));
        if (!box)
            return std::nullopt;
        l.tips[i] = *box;
        tips_heights[i] = box->bottom;
    }
    const int tips_end = px(help_picture_height - clearance);
    const int tips_height = std::accumulate(tips_heights.begin(), tips_heights.end(), 0);
    const int highest =
        std::max(scene.top_bottom(), static_cast<int>(l.left[1].top) + l.dot) + px(margin);
    const int top = std::max(
        highest, std::min(px(tips_top), tips_end - tips_height - px(tips_gaps[0] + tips_gaps[1])));
    const auto tips_gaps_now =
        shared_gaps(tips_end - top - tips_height, scaled(tips_gaps), scaled(least_tips_gaps));
    if (!tips_gaps_now)
        return std::nullopt;
    y = top;
    for (std::size_t i = 0; i < 3; ++i) {
        OffsetRect(&l.tips[i], 0, y);
        y = l.tips[i].bottom + (i < 2 ? (*tips_gaps_now)[i] : 0);
    }
    return l;
}

// The largest type sizes at which the texts fit at both scales, so that the two drawings of a
// language read alike.
std::pair<int, int> type_sizes(canvas& sheet, const std::array<const board_scene*, 2>& scenes,
                               const picture_texts& texts, session::language lang) {
    using namespace at_scale_1;
    int heading = heading_size;
    const auto heading_fits = [&](int size) {
        for (const board_scene* scene : scenes) {
            const int s = scene->scale();
            if (measure_text(sheet, {size * s, FW_BOLD}, texts.heading, 0,
                             text_align::centre_single)
                    .width > (help_picture_width - 2 * margin) * s)
                return false;
        }
        return true;
    };
    while (heading >= smallest_heading_size && !heading_fits(heading))
        --heading;
    const std::string in = std::string(" in ") + session::language_code(lang);
    if (heading < smallest_heading_size)
        throw std::runtime_error("the help picture's heading" + in + " is too long for one line");
    int body = body_size;
    const auto body_fits = [&](int size) {
        for (const board_scene* scene : scenes)
            if (!lay_out(sheet, *scene, texts, heading, size))
                return false;
        return true;
    };
    while (body >= smallest_body_size && !body_fits(body))
        --body;
    if (body < smallest_body_size)
        throw std::runtime_error("the help picture's explanations and tips" + in +
                                 " fit in no type size");
    return {heading, body};
}

} // namespace

void draw_help_picture(canvas& sheet, int scale, session::language lang) {
    const auto px = [scale](int v) { return v * scale; };
    const picture_texts texts(lang);
    const board_scene scene(scale, lang);
    const board_scene other(scale == 1 ? 2 : 1, lang);
    const auto [heading_size, body_size] = type_sizes(sheet, {&scene, &other}, texts, lang);
    const layout l = *lay_out(sheet, scene, texts, heading_size, body_size);
    const excerpt& top = scene.top();
    const excerpt& panel = scene.panel();
    const view::board_geometry& g = scene.board().geometry();
    const view::board_geometry& p = scene.panel_board().geometry();

    sheet.fill(paper);
    draw_text_box(sheet, l.heading, heading_ink, texts.heading,
                  {0, px(at_scale_1::heading_top), sheet.width(), px(at_scale_1::heading_bottom)},
                  text_align::centre_single);
    place(sheet, scene.board(), top);
    place(sheet, scene.panel_board(), panel);
    for (std::size_t i = 0; i < texts.left.size(); ++i)
        draw_text_box(sheet, l.body, ink, texts.left[i], l.left[i], text_align::left_wrapped);
    for (std::size_t i = 0; i < texts.tips.size(); ++i)
        draw_text_box(sheet, l.body, ink, texts.tips[i], l.tips[i], text_align::left_wrapped);

    const int lane_x = px(at_scale_1::lane_x);
    {
        pointer_pen red(sheet, pointer_red, px(2));
        const point from{lane_x, l.left[0].top + l.dot};
        red.dot(from, px(3));
        red.line(from, top.centre_of(g.blob(view::blob_row::upper_left_yellow, 5)));
        red.line(from, top.centre_of(g.blob(view::blob_row::upper_left_yellow, 7)));
        red.line(from, top.centre_of(g.blob(view::blob_row::upper_right_cyan, 2)));
        const point down_from{lane_x, l.left[2].top + l.dot};
        red.dot(down_from, px(3));
        red.arrow(down_from, {lane_x, panel.map({0, p.total_row_y() - 3}).y}, px(10));
    }
    {
        pointer_pen green(sheet, pointer_green, px(2));
        const point from{lane_x, l.left[1].top + l.dot};
        green.dot(from, px(3));
        for (const auto& [a, b] : {std::pair{5, 2}, {5, 4}, {7, 2}, {7, 4}})
            green.line(from, top.centre_of(g.intersection_square(a, b)));
    }
}

} // namespace kintrel::art
