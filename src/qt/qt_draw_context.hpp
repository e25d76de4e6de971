// The drawing interface on a QPainter: fills the portable shapes and draws aliased text.
#pragma once

#include "gfx/draw_context.hpp"
#include "gfx/raster.hpp"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <vector>

namespace kintrel::qt {

// A colour of the drawing interface (0x00BBGGRR) as Qt's.
QColor to_qcolor(gfx::color c);

// The font of the board's numbers and labels (point size 0), aliased like every board font.
QFont board_default_font();

class qt_draw_context final : public gfx::draw_context {
  public:
    // The painter must outlive this object; its state is put back at the end.
    explicit qt_draw_context(QPainter& painter);
    ~qt_draw_context() override;
    qt_draw_context(const qt_draw_context&) = delete;
    qt_draw_context& operator=(const qt_draw_context&) = delete;

    void fill_rect(const gfx::rect& r, gfx::color fill) override;
    bool pen_ready(const gfx::pen&) override { return true; }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override;
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
              gfx::color cell) override;

  private:
    // The rectangles moved by offset.
    void fill_rects(const std::vector<gfx::rect>& rects, gfx::point offset, gfx::color fill);
    // Whether the rectangle, moved by offset, was written into direct_bits_ within clip_;
    // false where it is the engine's to fill.
    bool written(const gfx::rect& r, gfx::point offset, QRgb pixel);

    QPainter& painter_;
    // The pixels of the painter's 32-bit image, where it draws opaquely at whole pixels with no
    // scale and no clip of the caller's: its rectangles are then written there straight; null
    // otherwise. direct_at_ is where the painter's origin lies in the image, clip_ the part of the
    // image this paint may change.
    uchar* direct_bits_ = nullptr;
    qsizetype direct_stride_ = 0;
    QPoint direct_at_;
    QRegion clip_;
    // The part of clip_ the last rectangle written lay in; none at first.
    gfx::rect part_{0, 0, 0, 0};
    // Scratch space kept between calls.
    std::vector<QRect> rects_;
};

} // namespace kintrel::qt
