// The help picture with its "OK" button, modal over the game window.
#include "help_dialog.hpp"

#include "dialog_units.hpp"
#include "session/texts.hpp"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace kintrel::qt {

namespace {

QLabel* make_text(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    // The template's width was made for its own font; never cut the text short.
    label->setGeometry(QRect(place.topLeft(), place.size().expandedTo(label->sizeHint())));
    return label;
}

} // namespace

help_dialog::help_dialog(QWidget* parent)
    : QDialog(parent), picture_(new QLabel(this)),
      ok_(new QPushButton(QString::fromUtf8(session::texts::help_ok_button), this)) {
    setWindowTitle(QString::fromUtf8(session::texts::help_title));
    setObjectName(QStringLiteral("help_dialog"));
    setModal(true);
    setFixedSize(help_template::client.size());

    // The picture shows at its own size.
    const QPixmap pixmap(QStringLiteral(":/kintrel/help_picture.bmp"));
    picture_->setPixmap(pixmap);
    picture_->setGeometry(QRect(help_template::picture.topLeft(), pixmap.size()));

    ok_->setDefault(true);
    ok_->setGeometry(help_template::ok);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    make_text(this, QString::fromUtf8(session::texts::notice), help_template::copyright);
    make_text(this, QString::fromUtf8(session::texts::help_web_address),
              help_template::web_address);
    ok_->setFocus();
}

} // namespace kintrel::qt
