// Times the native game window's work in one process: full repaints against a plain black fill
// of the same client area, hover passes and a press up to its painted board, on the same busy
// degree-12 board as the Win32 bench.
// Usage: qt_paint_bench <client-width> <client-height> <frames>
// Prints one line of figures in milliseconds per event, and the peak resident set in KiB.
#include "board_moves.hpp"
#include "game_window.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class black_window final : public QWidget {
  public:
    black_window() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowTitle(QStringLiteral("black"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
};

template <typename Step> double per_event_ms(int frames, Step step) {
    for (int i = 0; i < frames / 10; ++i)
        step();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i)
        step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / frames;
}

void wait_exposed(QWidget& window) {
    QElapsedTimer timer;
    timer.start();
    while (!(window.windowHandle() != nullptr && window.windowHandle()->isExposed()) &&
           timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

long peak_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

void send_mouse(QWidget& window, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: qt_paint_bench <client-width> <client-height> <frames>\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);

    kintrel::qt::game_window window;
    if (!window.start(2))
        return 1;
    window.resize(width, height);
    window.show();
    wait_exposed(window);
    // A busy board: about half of each factor's lines, and their squares.
    if (!kintrel::test::press_to_masks(window.session, 0x0B5B, 0x16AD))
        return 1;
    window.repaint();

    const double paint = per_event_ms(frames, [&] { window.repaint(); });
    const kintrel::view::board_geometry g = window.session.geometry();
    const kintrel::view::rect blob = g.blob(kintrel::view::blob_row::upper_left_yellow, 2);
    const QPoint on_blob(blob.x + 5, blob.y + 5);
    const QPoint off_blob(g.right_corner().x + 40, g.origin_y);
    const double arrows =
        per_event_ms(frames, [&] { send_mouse(window, QEvent::MouseMove, on_blob); });
    const double erase =
        per_event_ms(frames, [&] { send_mouse(window, QEvent::MouseMove, off_blob); });
    const double press = per_event_ms(frames, [&] {
        send_mouse(window, QEvent::MouseButtonPress, on_blob);
        send_mouse(window, QEvent::MouseButtonRelease, on_blob);
    });
    window.hide();

    black_window plain;
    plain.resize(width, height);
    plain.show();
    wait_exposed(plain);
    const double fill = per_event_ms(frames, [&] { plain.repaint(); });
    plain.hide();

    std::printf("paint %.4f fill %.4f arrows %.4f erase %.4f press %.4f peak_kib %ld\n", paint,
                fill, arrows, erase, press, peak_kib());
    return 0;
}
