// The Qt front end's dialog font and the dialog-unit conversion with its metrics, so that the
// controls of the shared table land where the Win32 program puts them.
#pragma once

#include "session/control_layout.hpp"

#include <QFont>
#include <QRect>
#include <QString>

#include <string>

class QAbstractButton;
class QWidget;

namespace kintrel::qt {

// The templates' 8-point size at this logical dpi, in a face with the measures of the Win32
// dialog font if one is installed, else in the family of base with its letters drawn as close
// as needed to keep the Win32 program's proportion of width to height. The glyphs keep their
// shapes, fully hinted; only their advances shrink.
QFont dialog_font(const QFont& base, int logical_dpi);

// The font's base units, measured as the platform measures a dialog font: the extent of the 52
// letters and the height, ascent plus descent.
session::base_units dialog_base_units(const QFont& font);

// Gives every control of the window the dialog font at the window's logical dpi, and answers
// its base units. The window keeps its own font: the board's texts resolve against it.
session::base_units use_dialog_font(QWidget& window);

// The width a button needs to show its whole caption: the radio indicator and its spacing, or a
// push button's margins, and the text.
int caption_width(const QAbstractButton& button);

// A control's caption in the language, from its English text in the table.
inline QString caption(const session::control& control, session::language lang) {
    return QString::fromUtf8(session::translate(lang, std::string(control.text).c_str()));
}

inline QRect to_qrect(session::pixel_rect r) {
    return QRect(r.x, r.y, r.width, r.height);
}

inline QRect dialog_place(session::dialog_rect r, session::base_units units) {
    return to_qrect(session::to_pixels(r, units));
}

} // namespace kintrel::qt
