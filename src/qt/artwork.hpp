// The generated pictures in the resources, at the scale that suits a device pixel ratio.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace kintrel::qt {

// A PNG file, read by Qt's own PNG reader; a null image when it cannot be read.
QImage read_png(const QString& path);

// name is the picture's file name without ".png". Above one device pixel per logical pixel it is
// the drawing made at scale 2 ("name@2x.png"), marked with its pixel ratio so that it takes the
// same logical size as the scale-1 drawing.
QPixmap artwork(const QString& name, qreal device_pixel_ratio);

} // namespace kintrel::qt
