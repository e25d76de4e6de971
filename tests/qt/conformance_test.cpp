// The shared behaviour table played on the Qt program: the whole run on a settings file, with
// Qt events delivered on the offscreen platform, one step per turn of whichever event loop runs.
#include "board_stop.hpp"
#include "driver_support.hpp"
#include "game_window.hpp"
#include "help_face_button.hpp"
#include "kintrel_app.hpp"
#include "level_settings.hpp"
#include "scenarios.hpp"
#include "session/texts.hpp"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cf = kintrel::conformance;
using kintrel::qt::game_window;

// Writes a scenario's stored level to a settings file, runs the game on that file and drives its
// window from a 5 ms timer. player::run sets this up, and take_turn picks the next step and hands
// it to check or play. Keys, pointer events and clicks are posted to the event loop, so the
// timer's slot returns before a handler can open a loop of its own. next_, shown_, told_ and
// ended_ carry the progress, and after the game run passes the first three to check_after_the_end.
QString settings_key() {
    return QStringLiteral("%1/%2").arg(kintrel::qt::settings_section, kintrel::qt::level_entry);
}

// Plays one scenario; each turn of the event loop that runs takes one step.
class player {
  public:
    // Keeps a reference to the scenario but a copy of the file name, so the scenario must outlive
    // the player.
    player(const cf::scenario& s, const QString& file) : s_(s), file_(file) {}

    // The ASSERT inside returns from run, so a settings file that cannot be written fails the test
    // before a window is made.
    void run() {
        {
            // The inner block destroys this QSettings before the game opens the same file through
            // its own.
            QSettings settings(file_, QSettings::IniFormat);
            // A scenario whose stored kind is neither integer nor text leaves the file without a
            // level entry.
            settings.clear();
            // Written as the text a file holds, as another run of the program would find it.
            if (s_.stored.kind == cf::store_kind::integer)
                settings.setValue(settings_key(), QString::number(s_.stored.value));
            else if (s_.stored.kind == cf::store_kind::text)
                settings.setValue(settings_key(), QString::fromStdString(s_.stored.text));
            settings.sync();
            ASSERT_EQ(settings.status(), QSettings::NoError);
        }
        // The window reads its time from now_ms_, so real time spent in the event loop does not
        // count as playing time.
        game_window window(cf::random_source_of(s_), [this] { return now_ms_; });
        window_ = &window;
        window.resize(s_.width, s_.height);
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [this] { take_turn(); });
        clock_.start();
        // The timer must run before run_game, which returns only when the game is over; the steps
        // are played from inside that call.
        turns.start(5);
        {
            QSettings settings(file_, QSettings::IniFormat);
            kintrel::qt::run_game(settings, window);
        }
        turns.stop();
        // Both fields change before check_after_the_end, because check uses ended_ to refuse
        // questions about a window that is gone.
        window_ = nullptr;
        ended_ = true;
        cf::check_after_the_end(s_, next_, shown_, told_,
                                [this](const cf::step& st) { check(st); });
    }

  private:
    // The help pictures on screen: visible dialogs other than the game and a message box.
    std::vector<QWidget*> help_windows() const {
        std::vector<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_ && w->isVisible() && qobject_cast<QDialog*>(w) != nullptr &&
                qobject_cast<QMessageBox*>(w) == nullptr)
                found.push_back(w);
        return found;
    }

    // Recognised by its text, so a message box that says something else does not count as a start
    // failure.
    static QMessageBox* failure_box() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                if (box->isVisible() &&
                    box->text() == QString::fromUtf8(kintrel::session::texts::start_failure))
                    return box;
        return nullptr;
    }

    // The order matters: the time limit comes first so that a stuck run still ends, and the
    // failure box comes before the visibility test because it can show while the game window does
    // not.
    void take_turn() {
        // 60000 ms is the limit for the whole scenario. The failure is reported once, but later
        // turns keep closing windows until run_game returns.
        if (clock_.hasExpired(60000)) {
            if (!timed_out_)
                ADD_FAILURE() << s_.name << ": no end within a minute, at step " << next_;
            timed_out_ = true;
            close_everything();
            return;
        }
        if (QMessageBox* box = failure_box()) {
            told_ = true;
            // Posted, so the box is accepted after this slot has returned. Qt drops the call if
            // the box is destroyed first.
            QTimer::singleShot(0, box, &QMessageBox::accept);
            return;
        }
        if (window_ == nullptr || !window_->isVisible())
            return;
        if (!shown_) {
            // Set on the first turn that finds the window visible, so the start size is checked
            // once and before a resize step can change it.
            shown_ = true;
            EXPECT_EQ(window_->width(), s_.width) << s_.name << ": the start size";
            EXPECT_EQ(window_->height(), s_.height) << s_.name << ": the start size";
        }
        if (next_ >= s_.steps.size()) {
            close_everything();
            return;
        }
        // next_ moves on before the step is played, so a turn taken while the step's effects are
        // still running gets the following step.
        const cf::step& st = s_.steps[next_++];
        if (st.kind == cf::step_kind::expect)
            check(st);
        else
            play(st);
    }

    // Closes one window per call: a help picture while one is open, otherwise the game. Later
    // turns repeat the call until the game's loop ends.
    void close_everything() {
        const std::vector<QWidget*> pictures = help_windows();
        if (!pictures.empty()) {
            QTimer::singleShot(0, pictures.back(), &QWidget::close);
            return;
        }
        if (window_ != nullptr)
            QTimer::singleShot(0, window_, &QDialog::reject);
    }

    // Returns -1 when no level is checked. If several are, the test fails and the highest index is
    // returned.
    int checked_level() const {
        int checked = -1;
        int count = 0;
        for (int i = 0; i < 3; ++i)
            if (window_->level_button(i)->isChecked()) {
                checked = i;
                ++count;
            }
        EXPECT_LE(count, 1) << s_.name << ": more than one level button checked";
        return checked;
    }

    // Puts the keyboard focus where the key is typed; the key goes to that widget.
    QWidget* focus(const cf::step& st) {
        // A null result means the place does not exist now; the failure is already recorded and
        // play_key drops the key.
        switch (st.place) {
        case cf::focus_place::levels: {
            const int level = checked_level();
            if (level < 0) {
                ADD_FAILURE() << s_.name << ": " << cf::describe(st) << " with no level checked";
                return nullptr;
            }
            window_->level_button(level)->setFocus(Qt::OtherFocusReason);
            return window_->level_button(level);
        }
        case cf::focus_place::push_button:
            window_->reset_button()->setFocus(Qt::OtherFocusReason);
            return window_->reset_button();
        case cf::focus_place::help_button:
            window_->help_button()->setFocus(Qt::OtherFocusReason);
            return window_->help_button();
        case cf::focus_place::board:
            window_->setFocus(Qt::OtherFocusReason);
            return window_;
        case cf::focus_place::board_stop:
            // The board gets the focus with the Tab reason, as if the user had tabbed to it; the
            // other places get a neutral reason.
            window_->board()->setFocus(Qt::TabFocusReason);
            return window_->board();
        case cf::focus_place::picture: {
            const std::vector<QWidget*> pictures = help_windows();
            if (pictures.empty()) {
                ADD_FAILURE() << s_.name << ": " << cf::describe(st) << " with no picture open";
                return nullptr;
            }
            // focusWidget is null when no child of the picture has taken the focus; the key then
            // goes to the dialog itself.
            QWidget* inside = pictures.back()->focusWidget();
            return inside != nullptr ? inside : pictures.back();
        }
        }
        return nullptr;
    }

    // Keys such as F1 and the arrows keep an empty text, since they type no character.
    void play_key(const cf::step& st) {
        QWidget* to = focus(st);
        if (to == nullptr)
            return;
        Qt::KeyboardModifiers modifiers;
        if (st.shift)
            modifiers |= Qt::ShiftModifier;
        if (st.ctrl)
            modifiers |= Qt::ControlModifier;
        if (st.alt)
            modifiers |= Qt::AltModifier;
        Qt::Key key = Qt::Key_unknown;
        QString text;
        switch (st.key) {
        case cf::key_name::f1:
            key = Qt::Key_F1;
            break;
        case cf::key_name::enter:
            key = Qt::Key_Return;
            text = QStringLiteral("\r");
            break;
        case cf::key_name::escape:
            key = Qt::Key_Escape;
            text = QString(QChar(0x1B));
            break;
        case cf::key_name::left:
            key = Qt::Key_Left;
            break;
        case cf::key_name::right:
            key = Qt::Key_Right;
            break;
        case cf::key_name::up:
            key = Qt::Key_Up;
            break;
        case cf::key_name::down:
            key = Qt::Key_Down;
            break;
        case cf::key_name::home:
            key = Qt::Key_Home;
            break;
        case cf::key_name::end:
            key = Qt::Key_End;
            break;
        case cf::key_name::space:
            key = Qt::Key_Space;
            text = QStringLiteral(" ");
            break;
        case cf::key_name::character: {
            const char c = st.character;
            // Only ASCII letters are folded and get control characters. For 'n' with Ctrl the key
            // is 'N' (110 - 97 + 65 = 78) and the text is 110 & 0x1F = 14; a '5' keeps its own
            // code as both key and text.
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            // Qt names a printable key by its upper-case character.
            key = static_cast<Qt::Key>(letter && c >= 'a' ? c - 'a' + 'A' : c);
            // A capital letter implies Shift even when the step does not ask for it.
            if (c >= 'A' && c <= 'Z')
                modifiers |= Qt::ShiftModifier;
            // Ctrl with a letter types its control character, as X11 reports it.
            text = st.ctrl && letter ? QString(QChar(c & 0x1F)) : QString(QChar(c));
            break;
        }
        }
        // Delivered from the event loop: a key that opens the help picture runs its loop there.
        QPointer<QWidget> target(to);
        // Captures copies, because play_key and its locals are gone when this runs. Click sends a
        // press and then a release.
        QTimer::singleShot(0, to, [target, key, text, modifiers] {
            if (target)
                QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
        });
    }

    // A press goes to whatever widget the point shows: the board, or a control over it.
    void play_pointer(const cf::step& st) {
        // An open help picture blocks input to the game window, as the platform does.
        if (QApplication::activeModalWidget() != window_)
            return;
        // floor rather than a plain cast, which rounds toward zero: x = -0.5 becomes -1, outside
        // the window, and not 0, which could hit a control at the left edge.
        const QPoint pixel(static_cast<int>(std::floor(st.x)), static_cast<int>(std::floor(st.y)));
        QWidget* under = window_->childAt(pixel);
        if (under == nullptr)
            under = window_;
        // The event needs the point in the receiver's own coordinates: for a widget at (50, 30),
        // the window point (60.5, 42) becomes (10.5, 12).
        const QPointF local = QPointF(st.x, st.y) - QPointF(under->mapTo(window_, QPoint(0, 0)));
        const QPointF global = QPointF(window_->mapToGlobal(QPoint(0, 0))) + QPointF(st.x, st.y);
        QPointer<QWidget> target(under);
        const bool press = st.kind == cf::step_kind::press;
        QTimer::singleShot(0, under, [target, local, global, press] {
            if (!target)
                return;
            if (!press) {
                QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(target, &move);
                return;
            }
            QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &down);
            // Handling the press can destroy the widget, so the pointer is tested again before the
            // release.
            if (!target)
                return;
            // The buttons argument is the state after the event: the left button is down after the
            // press, and none is after the release.
            QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(target, &up);
        });
    }

    void play(const cf::step& st) {
        switch (st.kind) {
        case cf::step_kind::key:
            play_key(st);
            return;
        case cf::step_kind::press:
        case cf::step_kind::move:
            play_pointer(st);
            return;
        case cf::step_kind::resize:
            // Done at once rather than posted, so the size can be checked on the next line. A size
            // the window refuses fails here.
            window_->resize(static_cast<int>(st.x), static_cast<int>(st.y));
            EXPECT_EQ(window_->size(), QSize(static_cast<int>(st.x), static_cast<int>(st.y)))
                << s_.name << ": " << cf::describe(st);
            return;
        case cf::step_kind::click: {
            const cf::click_target& t = st.target;
            // A level of 0 or more wins over the command; the help button has an accessor of its
            // own and is the starting choice.
            QAbstractButton* button = window_->help_button();
            if (t.level >= 0)
                button = window_->level_button(t.level);
            else if (t.command != kintrel::session::command::help)
                button = window_->button(*t.command);
            QTimer::singleShot(0, button, &QAbstractButton::click);
            return;
        }
        case cf::step_kind::close_help: {
            const std::vector<QWidget*> pictures = help_windows();
            if (pictures.empty())
                ADD_FAILURE() << s_.name << ": " << cf::describe(st) << " with no picture open";
            else
                QTimer::singleShot(0, pictures.back(), &QWidget::close);
            return;
        }
        case cf::step_kind::close:
            QTimer::singleShot(0, window_, &QWidget::close);
            return;
        case cf::step_kind::tick: {
            // The time moves before the timer event is sent, so the handler already reads the new
            // time: 3 seconds add 3000 ms in a single firing.
            now_ms_ += static_cast<std::int64_t>(st.seconds) * 1000;
            // The clock's own timer fires once.
            QTimer& clock = window_->clock();
            EXPECT_TRUE(clock.isActive()) << s_.name << ": the clock's timer is not running";
            // QTimer reacts only to an event that carries its own id, which is valid only while
            // the timer is active.
            QTimerEvent fired(clock.timerId());
            QApplication::sendEvent(&clock, &fired);
            return;
        }
        // take_turn sends expect steps to check, so this case just completes the switch.
        case cf::step_kind::expect:
            return;
        }
    }

    // The store's text, as the file holds it.
    std::optional<std::string> stored() const {
        QSettings settings(file_, QSettings::IniFormat);
        const QVariant value = settings.value(settings_key());
        // A missing entry gives nullopt, which stays distinct from an entry that holds an empty
        // text.
        if (!value.isValid())
            return std::nullopt;
        return value.toString().toStdString();
    }

    // Called during the game and after it. The ended and stored questions need no window and are
    // answered first; the rest read window_, which is null once ended_ is set.
    void check(const cf::step& st) {
        const std::string where = s_.name + ": " + cf::describe(st);
        if (st.what == cf::expectation::ended) {
            EXPECT_EQ(ended_, st.values[0] == 1) << where;
            return;
        }
        if (st.what == cf::expectation::stored) {
            // A text store holds the number's plain decimal text.
            const std::optional<std::string> want =
                st.has_value ? std::optional<std::string>(std::to_string(st.values[0]))
                             : std::nullopt;
            EXPECT_EQ(stored(), want) << where;
            return;
        }
        if (ended_) {
            ADD_FAILURE() << where << ": the game has ended";
            return;
        }
        cf::check_game_outcome(window_->session,
                               {checked_level(), window_->notice()->isVisible(),
                                static_cast<int>(help_windows().size())},
                               st, where);
    }

    const cf::scenario& s_;
    QString file_;
    // Points to a local of run; null before the window is made and after run_game returns.
    game_window* window_ = nullptr;
    std::size_t next_ = 0;
    QElapsedTimer clock_;
    // The game's clock: it moves only when a step says so.
    std::int64_t now_ms_ = 0;
    bool ended_ = false;
    // Set when the start failure box has been seen.
    bool told_ = false;
    bool shown_ = false;
    bool timed_out_ = false;
};

class conformance : public ::testing::TestWithParam<cf::scenario> {};

// Rows of the table this program does not play yet, each with what stands in the way.
TEST_P(conformance, plays_as_the_table_says) {
    // A fresh directory per scenario keeps a level saved by one test from reaching another; it is
    // removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    player(GetParam(), dir.filePath(QStringLiteral("kintrel.conf"))).run();
}

INSTANTIATE_TEST_SUITE_P(table, conformance,
                         ::testing::ValuesIn(cf::parse_scenarios(cf::built_in_scenarios())),
                         [](const ::testing::TestParamInfo<cf::scenario>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "a-b" becomes "a_b". Names that differ only in that character would
                             // clash.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
