// The drawing-context interface on a QPainter: aliased pens and fonts, opaque text cells and pen
// gaps in the background colour that the last fill left.
#include "qt_draw_context.hpp"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPolygon>
#include <QRegion>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace kintrel::qt {

namespace {

QColor to_qcolor(gfx::color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// A one-pixel dotted pen runs three pixels on and three off, restarting at every line.
constexpr qreal dot_run = 3;

int sign(int v) {
    return (v > 0) - (v < 0);
}

// The last pixel a one-pixel line from 'from' sets before it reaches 'to'; none for a point.
std::optional<QPoint> last_point_before(QPoint from, QPoint to) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dx == 0 && dy == 0)
        return std::nullopt;
    if (std::abs(dx) >= std::abs(dy)) {
        const int x = to.x() - sign(dx);
        return QPoint(x, from.y() + static_cast<int>(
                                        std::lround(static_cast<double>(x - from.x()) * dy / dx)));
    }
    const int y = to.y() - sign(dy);
    return QPoint(
        from.x() + static_cast<int>(std::lround(static_cast<double>(y - from.y()) * dx / dy)), y);
}

// The body of a wide line without its ends: an axis-parallel rectangle, or a quadrilateral
// whose corners lie half the pen's width to either side, rounded apart to whole pixels.
QRegion wide_line_region(QPoint from, QPoint to, int width) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dx == 0 && dy == 0)
        return {};
    if (dy == 0)
        return QRegion(std::min(from.x(), to.x()), from.y() - width / 2, std::abs(dx), width);
    if (dx == 0)
        return QRegion(from.x() - width / 2, std::min(from.y(), to.y()), width, std::abs(dy));
    const double length = std::hypot(dx, dy);
    const double across_x = width * std::abs(dy) / length;
    const double across_y = width * std::abs(dx) / length;
    QPoint narrow(static_cast<int>(std::round(across_x / 2)),
                  static_cast<int>(std::round(across_y / 2)));
    QPoint wide(static_cast<int>(std::round((across_x + 1) / 2)),
                static_cast<int>(std::round((across_y + 1) / 2)));
    if (dx < 0) {
        wide.setY(-wide.y());
        narrow.setY(-narrow.y());
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        wide.setX(-wide.x());
        narrow.setX(-narrow.x());
    }
    const QPolygon band({QPoint(from.x() - narrow.x(), from.y() + narrow.y()),
                         QPoint(from.x() + wide.x(), from.y() - wide.y()),
                         QPoint(to.x() + wide.x(), to.y() - wide.y()),
                         QPoint(to.x() - narrow.x(), to.y() + narrow.y())});
    return QRegion(band, Qt::OddEvenFill);
}

// Turning a band into a region is most of a wide line's cost, and a repaint draws the same
// bands as the paint before it: keep the last few hundred.
const std::vector<QRect>& band_rects(QPoint from, QPoint to, int width) {
    using key = std::tuple<int, int, int, int, int>;
    static std::map<key, std::vector<QRect>> bands;
    constexpr std::size_t most_bands = 512;
    const key k{from.x(), from.y(), to.x(), to.y(), width};
    auto found = bands.find(k);
    if (found != bands.end())
        return found->second;
    if (bands.size() >= most_bands)
        bands.clear();
    const QRegion band = wide_line_region(from, to, width);
    return bands.emplace(k, std::vector<QRect>(band.begin(), band.end())).first->second;
}

// The round end of a wide line: the pixels whose centres lie in the circle inscribed in the
// pen-wide square around the point, which for five pixels gives rows of 3, 5, 5, 5 and 3.
QRegion round_end(QPoint at, int width) {
    const int low = -(width / 2);
    const double centre = low + (width - 1) / 2.0;
    const double radius = width / 2.0;
    QRegion end;
    for (int j = low; j < low + width; ++j)
        for (int i = low; i < low + width; ++i) {
            const double u = (i - centre) / radius;
            const double v = (j - centre) / radius;
            if (u * u + v * v <= 1.0)
                end += QRect(at.x() + i, at.y() + j, 1, 1);
        }
    return end;
}

} // namespace

int point_font_pixels(int tenths_of_point, int dots_per_inch) {
    // Rounded to the nearest pixel, as a multiply-then-divide of the platform would.
    const long long scaled = static_cast<long long>(tenths_of_point) * dots_per_inch;
    return static_cast<int>((scaled + 360) / 720);
}

QFont board_default_font() {
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

qt_draw_context::qt_draw_context(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(to_qcolor(background_));
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(Qt::NoPen);
    painter_.setFont(board_default_font());
}

qt_draw_context::~qt_draw_context() {
    painter_.restore();
}

void qt_draw_context::fill_solid_rect(int x, int y, int w, int h, gfx::color fill) {
    background_ = fill;
    painter_.setBackground(to_qcolor(fill));
    if (w > 0 && h > 0)
        painter_.fillRect(x, y, w, h, to_qcolor(fill));
}

bool qt_draw_context::push_pen(gfx::pen_style style, int width, gfx::color stroke) {
    pens_.push_back({style, width < 1 ? 1 : width, stroke});
    return true;
}

void qt_draw_context::pop_pen() {
    if (!pens_.empty())
        pens_.pop_back();
}

void qt_draw_context::move_to(int x, int y) {
    position_ = QPoint(x, y);
}

void qt_draw_context::line_to(int x, int y) {
    const QPoint from = position_;
    position_ = QPoint(x, y);
    // With no pen of ours selected the platform's default pen is black and one pixel wide.
    if (pens_.empty() || pens_.back().width == 1)
        draw_cosmetic(from, position_);
    else
        draw_wide(from, position_);
}

void qt_draw_context::draw_cosmetic(QPoint from, QPoint to) {
    const pen_state pen = pens_.empty() ? pen_state{gfx::pen_style::solid, 1, 0} : pens_.back();
    QPen qpen(to_qcolor(pen.stroke), 0);
    qpen.setCosmetic(true);
    if (pen.style == gfx::pen_style::dot) {
        // Flat-capped dashes leave out the last point themselves (for the downward columns).
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setDashPattern({dot_run, dot_run});
        painter_.setPen(qpen);
        painter_.drawLine(from, to);
    } else if (const std::optional<QPoint> last = last_point_before(from, to)) {
        // A one-pixel line leaves out its last point, so that joined lines never touch a pixel
        // twice; a square-capped cosmetic line draws both of the points it is given.
        qpen.setCapStyle(Qt::SquareCap);
        painter_.setPen(qpen);
        painter_.drawLine(from, *last);
    }
    painter_.setPen(Qt::NoPen);
}

void qt_draw_context::draw_wide(QPoint from, QPoint to) {
    // A wide pen draws the same shape as the device context's: a band of the pen's width whose
    // sides are rounded to whole pixels, filled as a region, and a round end at each point. A
    // dotted pen wider than one pixel draws solid. The pieces overlap in one colour, so they are
    // filled apart rather than joined into one region first.
    const pen_state& pen = pens_.back();
    auto cached = round_ends_.find(pen.width);
    if (cached == round_ends_.end()) {
        const QRegion end = round_end(QPoint(0, 0), pen.width);
        cached = round_ends_.emplace(pen.width, std::vector<QRect>(end.begin(), end.end())).first;
    }
    painter_.setBrush(to_qcolor(pen.stroke));
    // One call for all of a shape's rectangles: a call per rectangle costs far more.
    const std::vector<QRect>& body = band_rects(from, to, pen.width);
    painter_.drawRects(body.data(), static_cast<int>(body.size()));
    std::vector<QRect>& end = cached->second;
    for (const QPoint at : {from, to}) {
        for (QRect& r : end)
            r.translate(at);
        painter_.drawRects(end.data(), static_cast<int>(end.size()));
        for (QRect& r : end)
            r.translate(-at);
    }
    painter_.setBrush(Qt::NoBrush);
}

void qt_draw_context::set_text_color(gfx::color text) {
    text_ = text;
}

void qt_draw_context::set_bk_color(gfx::color background) {
    background_ = background;
    painter_.setBackground(to_qcolor(background));
}

bool qt_draw_context::push_point_font(int tenths_of_point) {
    const QPaintDevice* device = painter_.device();
    const int dpi = device != nullptr ? device->logicalDpiY() : 96;
    QFont font = board_default_font();
    font.setPixelSize(std::max(1, point_font_pixels(tenths_of_point, dpi)));
    fonts_.push_back(painter_.font());
    painter_.setFont(font);
    return true;
}

void qt_draw_context::pop_font() {
    if (fonts_.empty())
        return;
    painter_.setFont(fonts_.back());
    fonts_.pop_back();
}

void qt_draw_context::text_out(int x, int y, std::string_view text) {
    // Laying a text out is most of its cost, and the board draws the same few texts at every
    // paint: keep their layouts, per font, with the size of their cells.
    struct laid_out {
        QStaticText text;
        QSize cell;
    };
    using key = std::tuple<QString, int, std::string>;
    static std::map<key, laid_out> layouts;
    constexpr std::size_t most_layouts = 1024;
    const QFont& font = painter_.font();
    const QPaintDevice* device = painter_.device();
    const key k{font.key(), device != nullptr ? device->logicalDpiY() : 0, std::string(text)};
    auto found = layouts.find(k);
    if (found == layouts.end()) {
        if (layouts.size() >= most_layouts)
            layouts.clear();
        const QString string =
            QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetrics metrics(font, painter_.device());
        QStaticText laid(string);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found =
            layouts
                .emplace(k,
                         laid_out{laid, QSize(metrics.horizontalAdvance(string), metrics.height())})
                .first;
    }
    // The cell behind the text is opaque in the background colour: advance by height.
    const laid_out& l = found->second;
    painter_.fillRect(QRect(QPoint(x, y), l.cell), to_qcolor(background_));
    painter_.setPen(to_qcolor(text_));
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawStaticText(QPoint(x, y), l.text);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setPen(Qt::NoPen);
}

} // namespace kintrel::qt
