// Shared helpers of the Qt tests: a counting random source, a window opened on the screen, its
// pixels as the player sees them, and the board as the session paints it.
#pragma once

#include "game_window.hpp"
#include "qt_draw_context.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace kintrel::testing {

// A new seed for every puzzle, the same sequence in every run.
inline model::random_source counting_source(std::uint32_t first = 1) {
    auto next = std::make_shared<std::uint32_t>(first);
    return [next] { return std::optional<std::uint32_t>((*next)++); };
}

// What the window shows: its backing store, where hover figures drawn over the board stay
// until the next paint. A grab() would repaint and lose them.
inline QImage shown_pixels(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The board as a fresh paint of the session draws it, at the window's size.
inline QImage painted_board(qt::game_window& window) {
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    qt::qt_draw_context dc(painter);
    window.session.paint(dc, window.width(), window.height());
    return image;
}

// Starts the game at a level, shows the window and waits for it on the screen; then gives it the
// client size, where one is asked for.
inline void open_window(qt::game_window& window, std::int32_t level,
                        std::optional<QSize> client = std::nullopt) {
    ASSERT_TRUE(window.start(level));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (client)
        window.resize(*client);
    QApplication::processEvents();
}

inline QRgb rgb_of(gfx::color c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

} // namespace kintrel::testing
