// The help picture with its "OK" button, in the player's language, modal over the game window.
#pragma once

#include "session/catalog.hpp"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kintrel::qt {

class help_dialog final : public QDialog {
    Q_OBJECT
  public:
    help_dialog(session::language lang, QWidget* parent);

    QLabel* picture() const { return picture_; }
    QPushButton* ok_button() const { return ok_; }

  private:
    QLabel* picture_;
    QPushButton* ok_;
};

} // namespace kintrel::qt
