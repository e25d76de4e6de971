// The floor for the native start-up figures: a minimal Qt window that only paints black, or with
// --word black and one word in the desktop's font, which starts the font system as any text does.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class floor_window final : public QWidget {
  public:
    explicit floor_window(bool word) : word_(word) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (word_) {
            painter.setPen(Qt::white);
            painter.drawText(QPoint(10, 20), QStringLiteral("Total"));
        }
    }

  private:
    bool word_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    floor_window window(argc > 1 && std::strcmp(argv[1], "--word") == 0);
    window.setWindowTitle(QStringLiteral("kintrel-floor"));
    // The game's first window size.
    window.resize(632, 780);
    window.show();
    return QApplication::exec();
}
