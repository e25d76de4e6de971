// The "?" button: the green face, or the blue one while it is held down.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace kintrel::qt {

class help_face_button final : public QAbstractButton {
    Q_OBJECT
  public:
    explicit help_face_button(QWidget* parent);
    QSize sizeHint() const override { return {50, 50}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap normal_;
    QPixmap pressed_;
};

} // namespace kintrel::qt
