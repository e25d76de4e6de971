// The drawing interface on a QPainter: the portable shapes filled as rectangles, text aliased.
#include "qt_draw_context.hpp"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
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
    // A board is some thousands of rectangles, most of them one pixel of a slanted line, and the
    // paint engine spends far more on each than on its pixels. Where the painter draws straight
    // onto a 32-bit image (a window's backing store, a picture) at whole pixels, they are written
    // there directly. The engine paints into the same pixels at once, so what each draws stays in
    // the order it was drawn.
    QPaintEngine* engine = painter_.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter_.hasClipping() ||
        painter_.opacity() != 1.0 ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    auto* image = dynamic_cast<QImage*>(engine->paintDevice());
    const QTransform at = painter_.deviceTransform();
    if (image == nullptr || !image->isDetached() || at.type() > QTransform::TxTranslate ||
        at.dx() != std::floor(at.dx()) || at.dy() != std::floor(at.dy()))
        return;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_ARGB32)
        return;
    direct_bits_ = image->bits();
    direct_stride_ = image->bytesPerLine();
    direct_at_ = QPoint(static_cast<int>(at.dx()), static_cast<int>(at.dy()));
    // The engine's own clip: the part of the window this paint is for. Empty for a picture.
    const QRegion system = engine->systemClip();
    clip_ = system.isEmpty() ? QRegion(image->rect()) : system.intersected(image->rect());
    if (clip_.isEmpty())
        direct_bits_ = nullptr;
}

qt_draw_context::~qt_draw_context() {
    painter_.restore();
}

bool qt_draw_context::written(const gfx::rect& r, gfx::point offset, QRgb pixel) {
    // Wide rectangles go to the engine, whose fill of a row is faster than a plain loop's.
    constexpr int widest_written = 8;
    if (direct_bits_ == nullptr || r.w > widest_written)
        return false;
    if (r.empty())
        return true;
    const auto fill = [this, pixel](int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row) {
            QRgb* at = reinterpret_cast<QRgb*>(direct_bits_ + row * direct_stride_) + x;
            std::fill(at, at + w, pixel);
        }
    };
    const int x = r.x + offset.x + direct_at_.x();
    const int y = r.y + offset.y + direct_at_.y();
    // The clip is the window less its opaque controls, some dozens of rectangles; a line's next
    // pixel mostly lies in the one its last pixel did.
    if (x >= part_.x && y >= part_.y && x + r.w <= part_.x + part_.w &&
        y + r.h <= part_.y + part_.h) {
        fill(x, y, r.w, r.h);
        return true;
    }
    for (const QRect& part : clip_) {
        const QRect area = QRect(x, y, r.w, r.h).intersected(part);
        if (area.isEmpty())
            continue;
        fill(area.x(), area.y(), area.width(), area.height());
        part_ = {part.x(), part.y(), part.width(), part.height()};
    }
    return true;
}

void qt_draw_context::fill_rect(const gfx::rect& r, gfx::color fill) {
    if (!r.empty() && !written(r, {0, 0}, to_qcolor(fill).rgb()))
        painter_.fillRect(r.x, r.y, r.w, r.h, to_qcolor(fill));
}

void qt_draw_context::fill_rects(const std::vector<gfx::rect>& rects, gfx::point offset,
                                 gfx::color fill) {
    if (rects.empty())
        return;
    // One engine call for all of a shape's rectangles that are not written straight: a call per
    // rectangle costs far more.
    const QRgb pixel = to_qcolor(fill).rgb();
    rects_.clear();
    for (const gfx::rect& r : rects)
        if (!written(r, offset, pixel))
            rects_.emplace_back(r.x + offset.x, r.y + offset.y, r.w, r.h);
    if (rects_.empty())
        return;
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
