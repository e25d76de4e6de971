// Light-yellow text on black for the level buttons and the notice text that lie on the board.
#pragma once

#include <QColor>

class QWidget;

namespace kintrel::qt {

inline const QColor level_text_color(255, 255, 100);
inline const QColor level_backgnd_color(0, 0, 0);

// Whether checked or focused, the control keeps these colours.
void apply_level_colours(QWidget& control);

} // namespace kintrel::qt
