// Light-yellow text on black for the level buttons and the notice text that lie on the board.
#include "level_colours.hpp"

#include <QPalette>
#include <QWidget>

namespace kintrel::qt {

void apply_level_colours(QWidget& control) {
    QPalette palette = control.palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, level_text_color);
        palette.setColor(group, QPalette::ButtonText, level_text_color);
        palette.setColor(group, QPalette::Text, level_text_color);
        palette.setColor(group, QPalette::Window, level_backgnd_color);
        palette.setColor(group, QPalette::Button, level_backgnd_color);
    }
    control.setPalette(palette);
    control.setBackgroundRole(QPalette::Window);
    control.setAutoFillBackground(true);
}

} // namespace kintrel::qt
