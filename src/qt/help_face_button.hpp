// The "?" button: the green face, or the blue one while it is held down.
#pragma once

#include <QAbstractButton>

namespace kintrel::qt {

class help_face_button final : public QAbstractButton {
    Q_OBJECT
  public:
    explicit help_face_button(QWidget* parent);
    QSize sizeHint() const override { return {50, 50}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kintrel::qt
