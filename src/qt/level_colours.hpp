// Light-yellow text on black for the level buttons and the notice text that lie on the board.
#pragma once

#include "qt_draw_context.hpp"
#include "session/control_layout.hpp"

#include <QColor>

class QWidget;

namespace kintrel::qt {

inline const QColor level_text_color = to_qcolor(session::level_text_colour);
inline const QColor level_backgnd_color = to_qcolor(session::level_background_colour);

// Whether checked or focused, the control keeps these colours.
void apply_level_colours(QWidget& control);

} // namespace kintrel::qt
