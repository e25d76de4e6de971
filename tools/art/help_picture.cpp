// Lays out the help picture: heading, board and panel excerpts, explanations and their pointers.
#include "help_picture.hpp"

#include "board_shot.hpp"
#include "text.hpp"

#include <cmath>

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

} // namespace

void draw_help_picture(canvas& sheet, int scale) {
    // Every length below is in the picture's pixels at scale 1.
    const auto px = [scale](int v) { return v * scale; };
    const font_spec heading_font{px(25), FW_BOLD};
    const font_spec body_font{px(13), FW_NORMAL};
    const auto say = [&](std::wstring_view text, RECT box) {
        return draw_text_box(sheet, body_font, ink, text, box, text_align::left_wrapped);
    };
    sheet.fill(paper);

    draw_text_box(sheet, heading_font, heading_ink, L"Simple to play, yet mind-boggling!",
                  {0, px(8), sheet.width(), px(44)}, text_align::centre_single);

    model::puzzle game = example_game();

    // The top of the board: cell 16 keeps the whole width of the diamond within 300 pixels.
    const board_shot board(game, 16, scale);
    const view::board_geometry& g = board.geometry();
    const excerpt top{{g.origin_x - 24, g.origin_y - 24, g.origin_x + 2 * g.half_size() + 26,
                       g.origin_y + g.half_size() + 26},
                      {sheet.width() - px(308), px(50)},
                      scale};
    place(sheet, board, top);

    // The panel: the eight rightmost columns with the row labels beside them.
    const board_shot panel_board(game, 20, scale);
    const view::board_geometry& p = panel_board.geometry();
    const int first_column = 2 * p.degree - 7;
    const excerpt panel{{p.column_x(first_column) - 10, p.total_row_y() - 4, p.label_x() + 48,
                         p.target_row_y() + 24},
                        {px(12), px(352)},
                        scale};
    place(sheet, panel_board, panel);

    // Explanations down the left, each pointing into the board excerpt. The last one stays clear
    // of the lane on its right, where the arrow of the third runs down to the Total row.
    const int left = px(12);
    const int column_right = px(204);
    const int lane_x = px(210);
    const int y1 = px(58);
    const int h1 = say(L"Click the yellow and blue blobs to make their diagonal lines appear "
                       L"and disappear.",
                       {left, y1, column_right, y1 + px(80)});
    const int y2 = y1 + h1 + px(26);
    const int h2 = say(L"A white blob marks each place where a yellow line crosses a blue line.",
                       {left, y2, column_right, y2 + px(80)});
    const int y3 = y2 + h2 + px(26);
    const int h3 = say(L"The white blobs in every column are counted, and the count is shown "
                       L"below as that column's total.",
                       {left, y3, column_right, y3 + px(80)});
    const int y4 = y3 + h3 + px(18);
    say(L"Add and remove yellow and blue diagonals until the totals match the target "
        L"further down.",
        {left, y4, lane_x - px(16), y4 + px(80)});

    {
        pointer_pen red(sheet, pointer_red, px(2));
        const point from{lane_x, y1 + px(7)};
        red.dot(from, px(3));
        red.line(from, top.centre_of(g.blob(view::blob_row::upper_left_yellow, 5)));
        red.line(from, top.centre_of(g.blob(view::blob_row::upper_left_yellow, 7)));
        red.line(from, top.centre_of(g.blob(view::blob_row::upper_right_cyan, 2)));
        const point down_from{lane_x, y3 + px(7)};
        red.dot(down_from, px(3));
        red.arrow(down_from, {lane_x, panel.map({0, p.total_row_y() - 3}).y}, px(10));
    }
    {
        pointer_pen green(sheet, pointer_green, px(2));
        const point from{lane_x, y2 + px(7)};
        green.dot(from, px(3));
        for (const auto& [a, b] : {std::pair{5, 2}, {5, 4}, {7, 2}, {7, 4}})
            green.line(from, top.centre_of(g.intersection_square(a, b)));
    }

    // Tips at the bottom right.
    const int tips_left = px(262);
    const int tips_right = sheet.width() - px(12);
    int y = px(300);
    y += say(L"Press \"n\" or click the New button to get a new target.",
             {tips_left, y, tips_right, y + px(60)}) +
         px(14);
    y += say(L"A good way to play: work from right to left, adding white blobs and keeping "
             L"every error at zero.",
             {tips_left, y, tips_right, y + px(80)}) +
         px(14);
    say(L"Hover over a yellow or blue blob and green arrows may appear. They mark the totals "
        L"that would change if you clicked it.",
        {tips_left, y, tips_right, y + px(100)});
}

} // namespace kintrel::art
