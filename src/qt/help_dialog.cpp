// The help picture with its "OK" button, modal over the game window.
#include "help_dialog.hpp"

#include "artwork.hpp"
#include "dialog_units.hpp"
#include "session/help_picture.hpp"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace kintrel::qt {

help_dialog::help_dialog(session::language lang, QWidget* parent)
    : QDialog(parent), picture_(new QLabel(this)),
      ok_(new QPushButton(caption(session::help_control(session::help_ok), lang), this)) {
    setWindowTitle(QString::fromUtf8(session::texts::help_title));
    setObjectName(QStringLiteral("help_dialog"));
    setModal(true);
    auto* const notice =
        new QLabel(caption(session::help_control(session::help_copyright), lang), this);
    // Every control made first: the dialog font goes to the controls there are.
    const session::base_units units = use_dialog_font(*this);
    const auto place = [units](session::help_control_id id) {
        return dialog_place(session::help_control(id).place, units);
    };
    setFixedSize(dialog_place(session::help_client, units).size());
    notice->setGeometry(place(session::help_copyright));

    // The picture shows at its own size, in logical pixels, drawn for the screen's pixel ratio.
    const QPixmap pixmap =
        artwork(QString::fromStdString(session::help_picture_stem(lang)), devicePixelRatioF());
    picture_->setPixmap(pixmap);
    picture_->setGeometry(
        QRect(place(session::help_picture).topLeft(), pixmap.deviceIndependentSize().toSize()));

    ok_->setDefault(true);
    ok_->setGeometry(place(session::help_ok));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    ok_->setFocus();
}

} // namespace kintrel::qt
