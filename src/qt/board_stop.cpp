// The board's focus stop and its accessible object, both answered by the session.
#include "board_stop.hpp"

#include <QAccessible>
#include <QFocusEvent>

namespace kintrel::qt {

namespace {

QAccessibleInterface* board_factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(board_stop::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType())
        return new board_accessible(static_cast<board_stop*>(object));
    return nullptr;
}

} // namespace

board_stop::board_stop(session::game_session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    static const bool factory_installed = [] {
        QAccessible::installFactory(board_factory);
        return true;
    }();
    (void)factory_installed;
    setObjectName(QStringLiteral("board"));
    // Tab reaches it; a click on the board is a press on a blob and moves no focus, as on the
    // other platform's dialog.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No size: the window draws the board and the cursor's ring, and the controls' places
    // stay the only children on it.
    setGeometry(0, 0, 0, 0);
}

void board_stop::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (on_focus)
        on_focus(session_.focus_board(true));
    state_changed();
}

void board_stop::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (on_focus)
        on_focus(session_.focus_board(false));
}

void board_stop::state_changed() {
    std::string description = session_.board_description();
    if (description != last_description_) {
        last_description_ = std::move(description);
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        ++descriptions_raised_;
    }
    if (session_.announcements() != last_announcement_) {
        last_announcement_ = session_.announcements();
        QAccessibleValueChangeEvent said(this, QString::fromStdString(session_.announcement()));
        QAccessible::updateAccessibility(&said);
        ++values_raised_;
    }
}

board_accessible::board_accessible(board_stop* stop)
    : QAccessibleWidget(stop, QAccessible::Canvas) {}

board_stop* board_accessible::stop() const {
    return static_cast<board_stop*>(widget());
}

QString board_accessible::text(QAccessible::Text t) const {
    const session::game_session& game = stop()->game();
    switch (t) {
    case QAccessible::Name:
        return QString::fromUtf8(game.translated(session::texts::board_name));
    case QAccessible::Description:
        return QString::fromStdString(game.board_description());
    case QAccessible::Value:
        return QString::fromStdString(game.announcement());
    default:
        return QAccessibleWidget::text(t);
    }
}

QRect board_accessible::rect() const {
    // The diamond with its blobs, on the screen.
    const view::board_geometry g = stop()->game().geometry();
    const view::rect b = g.bounds();
    const QRect board(b.x, b.y, b.w, b.h);
    const QWidget* window = stop()->parentWidget();
    return QRect(window->mapToGlobal(board.topLeft()), board.size());
}

} // namespace kintrel::qt
