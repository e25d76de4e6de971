// The Qt program in the locale's language: every caption, name and text in it, each caption
// whole in its control at the real dialog font, and no grown control over another or over a blob.
#include "board_stop.hpp"
#include "command_line.hpp"
#include "dialog_units.hpp"
#include "game_window.hpp"
#include "help_dialog.hpp"
#include "help_face_button.hpp"
#include "model/levels.hpp"
#include "player_language.hpp"
#include "qt_fixtures.hpp"
#include "view/board_geometry.hpp"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace s = kintrel::session;
using kintrel::qt::game_window;
using kintrel::testing::counting_source;

// Runs the window, the help dialog and the command line in several languages and checks their
// texts against the session's own translations, so no translated caption is spelled out for the
// window tests. The fixture sets Qt's default locale before a test body builds its window, and the
// window takes its language from that locale. The geometry tests then measure the controls of an
// opened window, while the command line tests pass the language in directly and need no locale.
QString text_of(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The locale chosen for one test, the English one the suite runs in restored after it.
class in_locale : public ::testing::TestWithParam<s::language> {
  protected:
    void SetUp() override {
        // GoogleTest calls SetUp before the test body, so a window built there already finds this
        // locale. Setting it after construction would be too late for the captions.
        QLocale::setDefault(QLocale(QString::fromLatin1(s::language_code(GetParam()))));
    }
    // Runs even when an ASSERT ends the body early, so a failed test cannot leave its language to
    // the next one.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English)); }

    void open(game_window& window, int level, std::optional<QSize> client = std::nullopt) {
        kintrel::testing::open_window(window, level, client);
    }
    s::language lang() const { return GetParam(); }
    // The view is copied into a string because translate takes a null-terminated text, which a
    // string_view does not promise. The copy lives until text_of has decoded the result.
    QString translated(std::string_view english) const {
        return text_of(s::translate(lang(), std::string(english).c_str()));
    }
};

// Every visible control of the window and the "?" button, with a name for messages.
std::vector<std::pair<std::string, QRect>> shown_controls(game_window& window) {
    std::vector<std::pair<std::string, QRect>> shown;
    // Direct children only: geometry() is relative to the parent, so these rectangles share the
    // window's coordinates and can be compared with each other.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* button = qobject_cast<QAbstractButton*>(child);
        const auto* label = qobject_cast<QLabel*>(child);
        // isVisible() is false for children of a window not yet shown, so the window must be open
        // before this is called, or the list is empty.
        if (!child->isVisible() || (button == nullptr && label == nullptr))
            continue;
        const QString name = button != nullptr ? button->text() : label->text();
        shown.emplace_back(name.isEmpty() ? "?" : name.toStdString(), child->geometry());
    }
    return shown;
}

TEST_P(in_locale, the_language_is_the_locale_s) {
    EXPECT_EQ(kintrel::qt::player_language(), lang());
    game_window window{counting_source()};
    EXPECT_EQ(window.session.language(), lang());
}

TEST_P(in_locale, every_caption_name_and_text_is_in_the_language) {
    game_window window{counting_source()};
    open(window, 0);
    for (const s::control& c : s::game_controls) {
        // A radio control is looked up by its id, a push button by its command; a control with
        // neither has no button to ask.
        if (c.kind == s::control_kind::radio) {
            EXPECT_EQ(window.level_button(c.id)->text(), translated(c.text));
        } else if (c.does) {
            EXPECT_EQ(window.button(*c.does)->text(), translated(c.text));
        }
    }
    EXPECT_EQ(window.help_button()->accessibleName(),
              translated(s::info(s::command::help).caption));
    EXPECT_EQ(window.help_button()->toolTip(), translated("Help (F1)"));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window.board());
    // Stops the test here, since the next line dereferences the interface.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name), translated(s::texts::board_name));
    // The session speaks the language: what a toggle announces.
    window.session.place_cursor({kintrel::model::factor::yellow, 0});
    window.session.toggle_cursor_line();
    const std::string said = window.session.announcement();
    // rfind with position 0 gives 0 only when the announcement begins with the sentence, so more
    // may follow it. The template is translated with its %d in place and filled afterwards; in
    // English this expects "Yellow line, bit 0, now on."
    EXPECT_EQ(
        said.rfind(s::texts::fill_in(s::translate(lang(), "Yellow line, bit %d, now on."), {"0"}),
                   0),
        0u)
        << said;
    // Declared after its parent window, so it is destroyed first and leaves the parent's child
    // list; the window would otherwise delete an object on the stack.
    const kintrel::qt::help_dialog help(window.session.language(), &window);
    EXPECT_EQ(help.ok_button()->text(), translated(s::texts::help_ok_button));
}

TEST_P(in_locale, every_caption_is_whole_in_its_control) {
    game_window window{counting_source()};
    open(window, 1);
    for (const s::game_control_id id : {s::easy, s::medium, s::hard}) {
        QRadioButton* radio = window.level_button(id);
        SCOPED_TRACE(radio->text().toStdString());
        EXPECT_LE(kintrel::qt::caption_width(*radio), radio->width());
    }
    for (const s::control& c : s::game_controls) {
        if (!c.does || !s::makes(s::front_end::qt, c))
            continue;
        const QPushButton* button = window.button(*c.does);
        SCOPED_TRACE(button->text().toStdString());
        // The text and the style's margin on either side, inside the frame.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        // A caption 60 pixels wide with a margin of 4 needs a button at least 68 wide.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin,
                  button->width());
    }
    const kintrel::qt::help_dialog help(window.session.language(), &window);
    EXPECT_LE(kintrel::qt::caption_width(*help.ok_button()), help.ok_button()->width());
}

TEST_P(in_locale, no_control_reaches_another_or_leaves_the_window_at_the_start) {
    game_window window{counting_source()};
    open(window, 0);
    const auto shown = shown_controls(window);
    // Without a minimum count, the loops below would pass on an empty list.
    ASSERT_GE(shown.size(), 9u); // three levels, five push buttons, the notice, the "?"
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(window.rect().contains(shown[i].second)) << shown[i].first;
        // Starting at i + 1 compares each pair once and no control with itself; nine controls give
        // 36 pairs. Rectangles that merely touch share no pixel and do not intersect.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                << shown[i].first << " and " << shown[j].first;
    }
}

// At a small size the controls stand over the board: a grown caption covers no blob that the
// English one left visible.
TEST_P(in_locale, a_grown_control_covers_no_blob_the_english_one_leaves_visible) {
    const QSize client(400, 500);
    for (int level = 0; level < s::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game_window window{counting_source()};
        open(window, level, client);
        std::vector<QRect> english;
        {
            // The reference must be built while the default locale is English, and the tested
            // locale must be back before the next level builds its window.
            QLocale::setDefault(QLocale(QLocale::English));
            game_window reference{counting_source()};
            open(reference, level, client);
            for (const auto& [name, r] : shown_controls(reference))
                english.push_back(r);
            QLocale::setDefault(QLocale(QString::fromLatin1(s::language_code(lang()))));
        }
        const auto covers = [](const std::vector<QRect>& rects, QPoint p) {
            for (const QRect& r : rects)
                if (r.contains(p))
                    return true;
            return false;
        };
        std::vector<QRect> shown;
        for (const auto& [name, r] : shown_controls(window))
            shown.push_back(r);
        const int degree = kintrel::model::degree_for_level(level);
        const kintrel::view::board_geometry g = window.session.geometry();
        // The blobs are taken from this geometry, so it must describe the board of the level being
        // tested.
        ASSERT_EQ(g.degree, degree);
        for (const kintrel::view::blob_row row : kintrel::view::hit_test_order)
            for (int t = 0; t < g.line_count(); ++t) {
                const kintrel::view::rect b = g.blob(row, t);
                // A blob counts as covered when its centre is under a control; one at x 10 with
                // width 7 is tested at 13.
                const QPoint centre(b.x + b.w / 2, b.y + b.h / 2);
                // Fails only for a blob that is free in English and covered here. One that the
                // English controls already cover is allowed.
                EXPECT_FALSE(!covers(english, centre) && covers(shown, centre))
                    << "blob at " << centre.x() << "," << centre.y();
            }
    }
}

// The last argument names each instance by its language code, so a failure reads as
// languages/in_locale.<test>/de.
INSTANTIATE_TEST_SUITE_P(languages, in_locale,
                         ::testing::Values(s::language::en, s::language::de, s::language::fr,
                                           s::language::es),
                         [](const auto& info) { return s::language_code(info.param); });

// The command line answers in the language; every line of the German usage is translated.
TEST(command_line_language, the_usage_is_in_the_language) {
    const auto english = kintrel::qt::read_command_line({"--help"}, s::language::en);
    const auto german = kintrel::qt::read_command_line({"--help"}, s::language::de);
    EXPECT_EQ(german.out.rfind(
                  "Aufruf: kintrel [--puzzle ID | --daily [YYYY-MM-DD] | --help | --version]\n", 0),
              0u)
        << german.out;
    // The keys come from the command table: each command the program offers, Undo's included.
    for (const char* keys : {"R Reset", "Escape Exit", "Control+Z Undo", "H Hint", "F1 Help",
                             "Control+C Copy puzzle", "D Daily puzzle."})
        EXPECT_NE(english.out.find(keys), std::string::npos) << keys;
    // The key's name stays as it is in English; only the command's caption changes.
    EXPECT_NE(german.out.find("Control+Z R\u00fcckg\u00e4ngig"), std::string::npos) << german.out;
    std::size_t at = 0;
    std::size_t english_at = 0;
    // Walks both texts in step, comparing the nth German line with the nth English one, so the two
    // usages need the same line layout. The closing newline ends the loop, as end + 1 then equals
    // the text's size.
    while (at < german.out.size()) {
        const std::size_t end = german.out.find('\n', at);
        const std::size_t english_end = english.out.find('\n', english_at);
        const std::string line = german.out.substr(at, end - at);
        // Blank lines are the same in both languages.
        if (!line.empty()) {
            EXPECT_NE(line, english.out.substr(english_at, english_end - english_at));
        }
        at = end + 1;
        english_at = english_end + 1;
    }
    // The %s must come back literally, which shows that the argument is not used as a format. The
    // expected text has no-break spaces before the colon and inside the quotation marks.
    const auto misuse = kintrel::qt::read_command_line({"--bogus%s"}, s::language::fr);
    EXPECT_EQ(misuse.err.rfind("kintrel\u00a0: argument inconnu «\u00a0--bogus%s\u00a0»\n", 0), 0u)
        << misuse.err;
}

} // namespace
