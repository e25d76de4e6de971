// The floor for the native start-up figures: a minimal Qt window that only paints black.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class floor_window final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    floor_window window;
    window.setWindowTitle(QStringLiteral("kintrel-floor"));
    // The game's first window size.
    window.resize(632, 780);
    window.show();
    return QApplication::exec();
}
