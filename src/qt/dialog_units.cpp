// The dialog font: a face with the Win32 dialog font's measures at the templates' size, or the
// desktop's face drawn to the same proportion.
#include "dialog_units.hpp"

#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace kintrel::qt {

namespace {

int letters_extent(const QFont& font) {
    const std::string_view letters = session::base_unit_letters;
    return QFontMetrics(font).horizontalAdvance(
        QString::fromLatin1(letters.data(), static_cast<qsizetype>(letters.size())));
}

QFont spaced(QFont font, int spacing) {
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}

} // namespace

QFont dialog_font(const QFont& base, int logical_dpi) {
    QFont font = spaced(base, 100);
    // A face made to the measures of the one the Win32 program's dialogs use, where the desktop
    // has it; else the desktop's own.
    font.setFamilies({QStringLiteral("Liberation Sans"), base.family()});
    font.setPixelSize(session::dialog_font_pixels(logical_dpi));
    // At the templates' small size only full hinting keeps the strokes whole pixels, as the
    // platform's own dialog text is.
    font.setHintingPreference(QFont::PreferFullHinting);
    // The captions are Latin-1 in every language of the catalog, which either face has, so no other
    // face is ever merged in. A face named outright and loaded without merging costs no fallback
    // search (a fontconfig sort of every installed face) as the window is made.
    font.setStyleStrategy(QFont::NoFontMerging);
    const int height = QFontMetrics(font).height();
    return spaced(font, session::dialog_font_spacing(height, [&font](int spacing) {
                      return letters_extent(spaced(font, spacing));
                  }));
}

session::base_units dialog_base_units(const QFont& font) {
    return session::base_units_of(letters_extent(font), QFontMetrics(font).height());
}

int caption_width(const QAbstractButton& button) {
    const int text = button.fontMetrics().horizontalAdvance(button.text());
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (qobject_cast<const QRadioButton*>(&button) != nullptr)
        return button.style()
                   ->subElementRect(QStyle::SE_RadioButtonContents, &option, &button)
                   .left() +
               text;
    return text + 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
}

session::base_units use_dialog_font(QWidget& window) {
    const QFont font = dialog_font(window.font(), window.logicalDpiY());
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(font);
    return dialog_base_units(font);
}

} // namespace kintrel::qt
