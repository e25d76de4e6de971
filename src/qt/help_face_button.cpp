// The "?" button: the green face, or the blue one while it is held down.
#include "help_face_button.hpp"

#include "artwork.hpp"

#include <QPainter>

namespace kintrel::qt {

help_face_button::help_face_button(QWidget* parent) : QAbstractButton(parent) {
    // Never a tab stop; a focused button shows the normal face anyway.
    setFocusPolicy(Qt::NoFocus);
    // Its name and tooltip, in the player's language, are the game window's to give.
}

void help_face_button::paintEvent(QPaintEvent*) {
    // The screen, and with it the pixel ratio, can change while the game runs.
    QPainter painter(this);
    painter.drawPixmap(
        0, 0,
        artwork(isDown() ? QStringLiteral("help_face_blue") : QStringLiteral("help_face_green"),
                devicePixelRatioF()));
}

} // namespace kintrel::qt
