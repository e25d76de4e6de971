// The game window's first size: the dialog template's, or on a smaller screen the largest of the
// same shape that fits the screen's free area with the window manager's frame around it.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace kintrel::qt {

// Room for the title bar and borders that a window manager puts around the window. The real
// frame is known only once the window is on screen; this one is at least as large as the usual
// managers' frames.
inline constexpr QMargins frame_allowance{8, 40, 8, 8};

// WANTED if it fits AVAILABLE with FRAME around it; otherwise WANTED scaled down, both sides by
// one factor, until it does.
QSize fitted_size(QSize wanted, QSize available, QMargins frame);

// Gives a window that is not yet shown its fitted size on the screen it will open on.
void fit_to_screen(QWidget& window);

} // namespace kintrel::qt
