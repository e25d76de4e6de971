// The game window's controls, clock, layout, paint, pointer and keys, all answered by the session.
#include "game_window.hpp"

#include "artwork.hpp"
#include "board_stop.hpp"
#include "dialog_units.hpp"
#include "help_dialog.hpp"
#include "help_face_button.hpp"
#include "level_colours.hpp"
#include "player_language.hpp"
#include "qt_draw_context.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QWindow>

namespace kintrel::qt {

namespace {

// Sees every key of the program before any window does, the help picture's included.
class key_filter final : public QObject {
  public:
    key_filter(game_window& window, QObject* parent) : QObject(parent), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !for_the_game(watched))
            return QObject::eventFilter(watched, event);
        if (window_.game_key(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    // A window of the program other than the game's and the help picture (the statistics) keeps
    // its keys: a letter typed there runs no command on the board behind it.
    // A key reaches the window's surface before its widgets: both count.
    bool for_the_game(const QObject* receiver) const {
        const QWidget* window = nullptr;
        if (const auto* const widget = qobject_cast<const QWidget*>(receiver)) {
            window = widget->window();
        } else if (const auto* const surface = qobject_cast<const QWindow*>(receiver)) {
            for (const QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == surface)
                    window = top;
        }
        return window == nullptr || window == &window_ ||
               qobject_cast<const help_dialog*>(window) != nullptr;
    }

    game_window& window_;
};

QString text_of(const char* utf8) {
    return QString::fromUtf8(utf8);
}

session::key_event key_event_of(const QKeyEvent& key) {
    session::key_event k;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    k.shift = modifiers.testFlag(Qt::ShiftModifier);
    k.ctrl = modifiers.testFlag(Qt::ControlModifier);
    k.alt = modifiers.testFlag(Qt::AltModifier);
    k.meta = modifiers.testFlag(Qt::MetaModifier);
    switch (key.key()) {
    case Qt::Key_F1:
        k.name = session::key_name::f1;
        return k;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k.name = session::key_name::enter;
        return k;
    case Qt::Key_Escape:
        k.name = session::key_name::escape;
        return k;
    case Qt::Key_Left:
        k.name = session::key_name::left;
        return k;
    case Qt::Key_Right:
        k.name = session::key_name::right;
        return k;
    case Qt::Key_Up:
        k.name = session::key_name::up;
        return k;
    case Qt::Key_Down:
        k.name = session::key_name::down;
        return k;
    case Qt::Key_Home:
        k.name = session::key_name::home;
        return k;
    case Qt::Key_End:
        k.name = session::key_name::end;
        return k;
    case Qt::Key_Space:
        k.name = session::key_name::space;
        return k;
    default:
        break;
    }
    const QString text = key.text();
    if (text.size() == 1) {
        k.name = session::key_name::character;
        k.character = text.at(0).unicode();
    }
    return k;
}

// A command's first key as a menu shows it beside the entry: "Ctrl+C", "D".
QKeySequence shortcut_of(session::command what) {
    const session::key_binding& k = session::info(what).keys[0];
    if (k.letter == 0)
        return {};
    int key = Qt::Key_A + (k.letter - 'a');
    if (k.primary)
        key |= Qt::CTRL;
    if (k.shift == session::shift_rule::with)
        key |= Qt::SHIFT;
    return QKeySequence(key);
}

QIcon application_icon() {
    QIcon icon;
    // The sizes a window manager draws a window's icon at (title bar, task bar, switcher), up to
    // 64 at two device pixels to the point; Qt picks by the size and pixel ratio it needs. On X11
    // every size given is decoded and sent with the window: the 256 and 512 drawings alone cost
    // 2 MiB at start. Launchers take the larger sizes from the installed icon theme.
    for (const int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(
            QPixmap::fromImage(read_png(QStringLiteral(":/kintrel/icons/%1.png").arg(size))));
    return icon;
}

} // namespace

game_window::game_window(model::random_source source, session::clock_source clock, QWidget* parent)
    : QDialog(parent), session(std::move(source), std::move(clock), session::front_end::qt),
      level_group_(new QButtonGroup(this)), notice_(new QLabel(this)),
      help_(new help_face_button(this)), board_(new board_stop(session, this)),
      key_filter_(new key_filter(*this, this)) {
    setObjectName(QStringLiteral("kintrel"));
    const session::language lang = player_language();
    session.set_language(lang);
    notice_->setText(caption(session::game_control(session::notice), lang));
    const session::command_info& help = session::info(session::command::help);
    help_->setAccessibleName(text_of(session.translated(help.caption)));
    // Its tooltip, the name and the key, is one text of the catalog, as on the page.
    const std::string tooltip = std::string(help.caption) + " (" +
                                session::key_shortcuts(session::front_end::qt, help.what) + ")";
    help_->setToolTip(text_of(session.translated(tooltip.c_str())));
    setWindowTitle(text_of(session::texts::desktop_title));
    setWindowIcon(application_icon());
    // A dialog-like window that still sits in the task bar and can be resized freely.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(false);
    setMinimumSize(0, 0);
    // The paint covers every pixel, and hover figures are drawn over what the last paint left.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    apply_level_colours(*notice_);

    // Every control of the table, in its order for Tab with the board after the level buttons,
    // then at its template place in dialog units of this window's own dialog font.
    std::vector<std::pair<QWidget*, const session::control*>> placed;
    std::vector<QWidget*> tab_order;
    for (const session::control& c : session::game_controls) {
        if (!session::makes(session::front_end::qt, c))
            continue;
        QWidget* widget = notice_;
        if (c.kind == session::control_kind::radio) {
            auto* button = new QRadioButton(caption(c, lang), this);
            apply_level_colours(*button);
            level_group_->addButton(button, c.id);
            levels_[static_cast<std::size_t>(c.id)] = button;
            widget = button;
        } else if (c.does) {
            const session::command what = *c.does;
            auto* button = new QPushButton(caption(c, lang), this);
            button->setDefault(c.kind == session::control_kind::default_push_button);
            if (session::info(what).where == session::placement::menu_button) {
                menu_ = new QMenu(button);
                menu_heading_ = menu_->addAction(QString());
                menu_heading_->setEnabled(false);
                for (const session::command entry : session::menu_entries(session::front_end::qt)) {
                    QAction* action = menu_->addAction(
                        text_of(session::translate(lang, session::info(entry).caption)));
                    action->setData(static_cast<int>(entry));
                    // Shown beside the entry only: the session's key table runs the keys.
                    action->setShortcut(shortcut_of(entry));
                    action->setShortcutContext(Qt::WidgetShortcut);
                    connect(action, &QAction::triggered, this,
                            [this, entry] { apply(session.run(entry)); });
                }
                connect(menu_, &QMenu::aboutToShow, this, &game_window::fill_menu);
                button->setMenu(menu_);
            } else {
                connect(button, &QPushButton::clicked, this,
                        [this, what] { apply(session.run(what)); });
            }
            buttons_[static_cast<std::size_t>(what)] = button;
            widget = button;
        }
        placed.emplace_back(widget, &c);
        if (widget->focusPolicy() != Qt::NoFocus)
            tab_order.push_back(widget);
        if (c.kind == session::control_kind::radio && c.id == session::level_count - 1)
            tab_order.push_back(board_);
    }
    // Once every control exists: the chain is then set in one pass from its start.
    for (std::size_t i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);
    const session::base_units units = use_dialog_font(*this);
    resize(dialog_place(session::game_client, units).size());
    units_ = units;
    for (const auto& [widget, c] : placed) {
        QRect place = dialog_place(c->place, units);
        // The push buttons take the room their captions need; the level buttons grow with each
        // layout, as far as the board leaves them room.
        if (const auto* button = qobject_cast<QPushButton*>(widget))
            place.setWidth(session::room_width(*c, caption_width(*button), units));
        widget->setGeometry(place);
        if (c->right_anchored)
            anchored_.emplace_back(widget, c);
    }
    connect(level_group_, &QButtonGroup::idClicked, this,
            [this](int level) { apply(session.choose_level(level)); });
    for (const session::command what : session::button_row(session::front_end::qt)) {
        row_.push_back(what);
        row_widths_.push_back(button(what)->width());
    }
    board_->on_focus = [this](const session::response& r) { apply(r); };
    help_->setGeometry(to_qrect(session::help_button_pixels));
    connect(help_, &QAbstractButton::clicked, this, &game_window::show_help);
    show_history();

    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setInterval(session::clock_period_ms);
    connect(&clock_, &QTimer::timeout, this, [this] { session.tick(); });
}

game_window::~game_window() {
    if (filtering_)
        qApp->removeEventFilter(key_filter_);
}

bool game_window::start(std::int32_t stored_level) {
    if (!session.start(stored_level))
        return false;
    if (!filtering_)
        qApp->installEventFilter(key_filter_);
    filtering_ = true;
    return true;
}

std::optional<std::int32_t> game_window::level_to_store() {
    return session.end_game(ending_, checked_on_exit_);
}

std::int32_t game_window::checked_button() const {
    const int id = level_group_->checkedId();
    return id >= 0 ? id : session::no_level;
}

session::focus_place game_window::focus_place() const {
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus != nullptr ? focus->window() : QApplication::activeWindow();
    if (window != this)
        return session::focus_place::help_picture;
    for (const QRadioButton* level : levels_)
        if (focus == level)
            return session::focus_place::levels;
    for (const QPushButton* button : buttons_)
        if (button != nullptr && focus == button)
            return session::focus_place::push_button;
    if (focus == help_)
        return session::focus_place::help_button;
    if (focus == board_)
        return session::focus_place::board;
    return session::focus_place::other;
}

bool game_window::game_key(const QKeyEvent& key) {
    const session::response response = session.key(key_event_of(key), focus_place());
    if (!response.handled)
        return false;
    apply(response);
    return true;
}

void game_window::show_level_button() {
    const std::int32_t level = session.level_button();
    // An exclusive group cannot be left with no button checked; lift that for a moment.
    level_group_->setExclusive(false);
    for (int i = 0; i < session::level_count; ++i)
        levels_[static_cast<std::size_t>(i)]->setChecked(i == level);
    level_group_->setExclusive(true);
}

void game_window::showEvent(QShowEvent* event) {
    if (!shown_) {
        session.resized(width(), height()); // the size it is first shown with is no change
        show_level_button();
        layout_board();
        clock_.start();
    }
    shown_ = true;
    // Not QDialog's: it would move the window to the screen's centre from a guess at the frame,
    // and on a small screen push the title bar off the top. A window with no position of its own
    // is placed by the window manager, frame and all.
    QWidget::showEvent(event);
}

void game_window::apply(session::response response) {
    if (response.show_level)
        show_level_button();
    if (response.repaint) {
        hover_point_.reset();
        repaint();
    }
    show_history();
    board_->state_changed();
    if (response.copy)
        QGuiApplication::clipboard()->setText(QString::fromStdString(*response.copy));
    if (response.paste)
        paste_puzzle();
    if (response.open_statistics)
        emit statistics_requested();
    if (response.open_help)
        show_help();
    if (response.end == session::ending::confirmed)
        exit_game();
    else if (response.end == session::ending::dismissed)
        reject();
}

void game_window::show_history() {
    for (int i = 0; i < session::command_count; ++i)
        if (QPushButton* b = buttons_[static_cast<std::size_t>(i)])
            b->setEnabled(session.available(session::command(i)));
}

void game_window::fill_menu() {
    menu_heading_->setText(QString::fromStdString(
        session::texts::puzzle_heading(session.language(), session.puzzle(), session.daily_day())));
    for (QAction* action : menu_->actions())
        if (action != menu_heading_)
            action->setEnabled(session.available(session::command(action->data().toInt())));
}

std::optional<QString> game_window::open_reference(const QString& text) {
    const auto answer = session.open(text.toStdString());
    if (const auto* problem = std::get_if<session::puzzle_id_problem>(&answer))
        return text_of(session.translated(session::texts::puzzle_problem(*problem)));
    apply(std::get<session::response>(answer));
    return std::nullopt;
}

void game_window::paste_puzzle() {
    if (const std::optional<QString> problem = open_reference(QGuiApplication::clipboard()->text()))
        tell(*problem);
}

void game_window::tell(const QString& text) {
    // Told without stopping the game: the box is the window's, and the board stays as it was.
    auto* box = new QMessageBox(QMessageBox::Information, text_of(session::texts::desktop_title),
                                text, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A window not yet on show opens it once shown, so that the box stands over the board.
    if (isVisible())
        box->open();
    else
        QTimer::singleShot(0, box, [box] { box->open(); });
    emit problem_shown(box);
}

void game_window::exit_game() {
    ending_ = session::ending::confirmed;
    checked_on_exit_ = checked_button();
    QDialog::accept();
}

void game_window::reject() {
    ending_ = session::ending::dismissed;
    QDialog::reject();
}

void game_window::layout_board() {
    const view::button_row_layout row = session.layout(width(), height(), row_widths_);
    for (std::size_t i = 0; i < row_.size(); ++i)
        button(row_[i])->move(row.x[i], row.top);
    for (const auto& [widget, c] : anchored_)
        widget->move(session::anchored_x(*c, width(), widget->width(), units_), widget->y());
    for (int level = 0; level < session::level_count; ++level) {
        QRadioButton* radio = levels_[static_cast<std::size_t>(level)];
        radio->resize(session::grown_width(session::game_control(session::game_control_id(level)),
                                           caption_width(*radio), units_, session.geometry()),
                      radio->height());
    }
}

void game_window::resizeEvent(QResizeEvent* event) {
    if (shown_ && session.resized(width(), height()))
        notice_->hide();
    layout_board();
    QDialog::resizeEvent(event);
}

QRect game_window::hover_band() const {
    const view::rect band = view::arrow_band(session.geometry(), width());
    return QRect(band.x, band.y, band.w, band.h);
}

void game_window::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    qt_draw_context dc(painter);
    if (hover_point_ && hover_band().contains(event->region().boundingRect())) {
        const QPointF p = *hover_point_;
        hover_point_.reset();
        hover_hand_ = session.hover(dc, p.x(), p.y()) == view::hover_result::arrows;
        return;
    }
    hover_point_.reset();
    session.paint(dc, width(), height());
}

void game_window::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    // The exact position: the session truncates it as the other platforms' pointers are.
    const QPointF p = event->position();
    apply(session.press(p.x(), p.y()));
}

void game_window::mouseMoveEvent(QMouseEvent* event) {
    hover_hand_ = false;
    hover_point_ = event->position();
    repaint(hover_band());
    hover_point_.reset();
    if (hover_hand_)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void game_window::show_help() {
    // "?" and F1 both come here; the picture never opens over itself.
    const session::help_visit visit(session);
    if (!visit)
        return;
    help_dialog dialog(session.language(), this);
    emit help_shown(&dialog);
    dialog.exec();
}

} // namespace kintrel::qt
