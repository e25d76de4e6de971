// Picks the scale-1 or scale-2 drawing of a picture and reads the PNG files of the resources.
#include "artwork.hpp"

#include <QImageReader>
#include <QPixmapCache>

namespace kintrel::qt {

QImage read_png(const QString& path) {
    // Named as PNG, with no guessing: a reader left to guess from the name asks every image
    // format plugin whether it reads PNG before it takes Qt's own reader, and that loads each
    // plugin and the libraries behind it (JPEG, GIF, ICO) while the program starts.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap artwork(const QString& name, qreal device_pixel_ratio) {
    // At 1.25 or 1.5 the larger drawing, scaled down, keeps more detail than the smaller one
    // scaled up.
    const bool sharp = device_pixel_ratio > 1.0;
    const QString path = sharp ? QStringLiteral(":/kintrel/%1@2x.png").arg(name)
                               : QStringLiteral(":/kintrel/%1.png").arg(name);
    // Each paint of the "?" button asks again: the picture is decoded once.
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap = QPixmap::fromImage(read_png(path));
        if (sharp)
            pixmap.setDevicePixelRatio(2.0);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace kintrel::qt
