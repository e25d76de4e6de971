// The drawing-context interface on a QPainter, with the device context's side effects: fills set
// the background colour, text cells and the gaps of dotted pens are opaque in it.
#pragma once

#include "gfx/draw_context.hpp"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <map>
#include <vector>

namespace kintrel::qt {

// Point sizes become pixels with the screen's vertical resolution, as on the other platforms.
int point_font_pixels(int tenths_of_point, int dots_per_inch);

// The font the board's numbers and labels use when no point font is selected.
QFont board_default_font();

class qt_draw_context final : public gfx::draw_context {
  public:
    // The painter must outlive this object; its pen, font and background are put back at the end.
    explicit qt_draw_context(QPainter& painter);
    ~qt_draw_context() override;
    qt_draw_context(const qt_draw_context&) = delete;
    qt_draw_context& operator=(const qt_draw_context&) = delete;

    void fill_solid_rect(int x, int y, int w, int h, gfx::color fill) override;
    bool push_pen(gfx::pen_style style, int width, gfx::color stroke) override;
    void pop_pen() override;
    void move_to(int x, int y) override;
    void line_to(int x, int y) override;
    void set_text_color(gfx::color text) override;
    void set_bk_color(gfx::color background) override;
    bool push_point_font(int tenths_of_point) override;
    void pop_font() override;
    void text_out(int x, int y, std::string_view text) override;

  private:
    struct pen_state {
        gfx::pen_style style;
        int width;
        gfx::color stroke;
    };
    void draw_cosmetic(QPoint from, QPoint to);
    void draw_wide(QPoint from, QPoint to);

    QPainter& painter_;
    QPoint position_;
    gfx::color text_ = 0;
    gfx::color background_ = 0xFFFFFF;
    std::vector<pen_state> pens_;
    std::vector<QFont> fonts_;
    // The round end of each pen width, made once.
    std::map<int, std::vector<QRect>> round_ends_;
};

} // namespace kintrel::qt
