// The drawing interface on a QPainter: the portable shapes filled as rectangles, text aliased.
#include "qt_draw_context.hpp"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace kintrel::qt {

QColor to_qcolor(gfx::color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

namespace {

int dpi_of(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr ? device->logicalDpiY() : 96;
}

} // namespace

QFont board_default_font() {
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

qt_draw_context::qt_draw_context(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(Qt::NoPen);
}

qt_draw_context::~qt_draw_context() {
    painter_.restore();
}

void qt_draw_context::fill_rect(const gfx::rect& r, gfx::color fill) {
    if (!r.empty())
        painter_.fillRect(r.x, r.y, r.w, r.h, to_qcolor(fill));
}

void qt_draw_context::fill_rects(const std::vector<gfx::rect>& rects, gfx::point offset,
                                 gfx::color fill) {
    if (rects.empty())
        return;
    // One call for all of a shape's rectangles: a call per rectangle costs far more.
    rects_.clear();
    for (const gfx::rect& r : rects)
        rects_.emplace_back(r.x + offset.x, r.y + offset.y, r.w, r.h);
    painter_.setBrush(to_qcolor(fill));
    painter_.drawRects(rects_.data(), static_cast<int>(rects_.size()));
    painter_.setBrush(Qt::NoBrush);
}

void qt_draw_context::polyline(std::span<const gfx::point> points, const gfx::pen& p) {
    if (points.empty())
        return;
    // Kept from paint to paint, as the text layouts are: a board's lines are the same shapes at
    // every paint.
    static gfx::raster::shape_cache shapes;
    const gfx::raster::coverage& line = shapes.at_origin(points, p);
    fill_rects(line.ink, points.front(), p.colour);
    fill_rects(line.gaps, points.front(), p.gaps);
}

void qt_draw_context::text(gfx::point at, std::string_view text, int point_tenths, gfx::color ink,
                           gfx::color cell) {
    // Laying a text out is most of its cost, and the board draws the same few texts at every
    // paint: keep their layouts, per size and resolution, with their advance and font height.
    struct laid_out {
        QStaticText text;
        QFont font;
        int advance;
        int height;
    };
    using key = std::tuple<int, int, std::string>;
    static std::map<key, laid_out> layouts;
    constexpr std::size_t most_layouts = 1024;
    const int dpi = dpi_of(painter_);
    const key k{point_tenths, dpi, std::string(text)};
    auto found = layouts.find(k);
    if (found == layouts.end()) {
        if (layouts.size() >= most_layouts)
            layouts.clear();
        QFont font = board_default_font();
        if (point_tenths > 0)
            font.setPixelSize(std::max(1, gfx::point_pixels(point_tenths, dpi)));
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetrics metrics(font, painter_.device());
        QStaticText laid(string);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = layouts
                    .emplace(k, laid_out{laid, font, metrics.horizontalAdvance(string),
                                         metrics.height()})
                    .first;
    }
    const laid_out& l = found->second;
    fill_rect(gfx::raster::text_cell(at, l.advance, l.height), cell);
    painter_.setFont(l.font);
    painter_.setPen(to_qcolor(ink));
    painter_.drawStaticText(QPoint(at.x, at.y), l.text);
    painter_.setPen(Qt::NoPen);
}

} // namespace kintrel::qt
