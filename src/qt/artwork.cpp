// Picks the scale-1 or scale-2 drawing of a picture.
#include "artwork.hpp"

namespace kintrel::qt {

QPixmap artwork(const QString& name, qreal device_pixel_ratio) {
    // At 1.25 or 1.5 the larger drawing, scaled down, keeps more detail than the smaller one
    // scaled up.
    if (device_pixel_ratio <= 1.0)
        return QPixmap(QStringLiteral(":/kintrel/%1.png").arg(name));
    QPixmap sharp(QStringLiteral(":/kintrel/%1@2x.png").arg(name));
    sharp.setDevicePixelRatio(2.0);
    return sharp;
}

} // namespace kintrel::qt
