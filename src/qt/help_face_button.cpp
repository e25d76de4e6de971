// The "?" button: the green face, or the blue one while it is held down.
#include "help_face_button.hpp"

#include <QPainter>

namespace kintrel::qt {

help_face_button::help_face_button(QWidget* parent)
    : QAbstractButton(parent), normal_(QStringLiteral(":/kintrel/help_face_green.bmp")),
      pressed_(QStringLiteral(":/kintrel/help_face_blue.bmp")) {
    // Never a tab stop; a focused button shows the normal face anyway.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("?"));
    setToolTip(QStringLiteral("Help (F1)"));
}

void help_face_button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, isDown() ? pressed_ : normal_);
}

} // namespace kintrel::qt
