// The game window's first size: the dialog template's, or on a smaller screen the largest of the
// same shape that fits the screen's free area with the window manager's frame around it.
#include "window_fit.hpp"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace kintrel::qt {

QSize fitted_size(QSize wanted, QSize available, QMargins frame) {
    const int room_w = available.width() - frame.left() - frame.right();
    const int room_h = available.height() - frame.top() - frame.bottom();
    if (wanted.width() <= room_w && wanted.height() <= room_h)
        return wanted;
    if (wanted.width() <= 0 || wanted.height() <= 0)
        return wanted;
    // The side that is shorter of room decides; the other follows, rounded down so that it fits.
    const std::int64_t w = wanted.width();
    const std::int64_t h = wanted.height();
    const std::int64_t rw = std::max(room_w, 1);
    const std::int64_t rh = std::max(room_h, 1);
    if (rw * h <= rh * w)
        return {static_cast<int>(rw), std::max(1, static_cast<int>(rw * h / w))};
    return {std::max(1, static_cast<int>(rh * w / h)), static_cast<int>(rh)};
}

void fit_to_screen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    window.resize(fitted_size(window.size(), screen->availableGeometry().size(), frame_allowance));
}

} // namespace kintrel::qt
