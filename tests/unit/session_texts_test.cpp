// The texts in the player's language: sentences filled in, the plural forms of counts, the Win32
// dialog's one English form of seconds, and a session that speaks and paints its language.
#include "session/game_session.hpp"
#include "session/texts.hpp"
#include "view_fake_dc_test.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kintrel::model::factor;
using kintrel::session::front_end;
using kintrel::session::game_session;
using kintrel::session::language;
namespace texts = kintrel::session::texts;
using wording = kintrel::session::texts::seconds_wording;

// Plain directives take the arguments in list order, and the cases below add numbered, doubled and
// malformed ones. The function does not fail on bad text, so each case pins down exactly what
// comes out.
TEST(texts_fill_in, puts_each_argument_in_its_place) {
    EXPECT_EQ(texts::fill_in("%d of %s", {"3", "9"}), "3 of 9");
    // A translation that needs the other order names the arguments.
    EXPECT_EQ(texts::fill_in("%2$s, then %1$s", {"first", "second"}), "second, then first");
    // The doubled '%' uses up no argument, so "sure" is still there for the %s after it.
    EXPECT_EQ(texts::fill_in("100%% %s", {"sure"}), "100% sure");
    // Too few arguments, a stray '%' or an unknown directive: the text as it stands, no crash.
    EXPECT_EQ(texts::fill_in("%s and %s", {"one"}), "one and ");
    // Three shapes of malformed directive are tried with an empty list: '%' before a space, '%'
    // before an unknown letter, and '%' as the last character, where there is no letter left to
    // read.
    EXPECT_EQ(texts::fill_in("50% %x %", {}), "50% %x %");
    // A valid directive whose argument does not exist gives nothing, unlike a stray '%', which is
    // kept.
    EXPECT_EQ(texts::fill_in("%9$s", {"one"}), "");
}

// Each row holds a finished sentence, because the call in actual runs while the parameter list is
// built, before any test body. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct sentence_case {
    const char* name;
    std::string actual;
    const char* expected;
};

class texts_in_language : public ::testing::TestWithParam<sentence_case> {};

TEST_P(texts_in_language, read_as_the_catalog_gives_them) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// In the rows_text case the vectors are indexed by power, and the sentence reads from the highest
// power down: {1, 0, 2} is spoken as "2 0 1" and {1, 1, 0} as "0 1 1". The lists of powers keep
// the order they are given in, with commas between them and the language's "and" before the last.
INSTANTIATE_TEST_SUITE_P(
    sentences, texts_in_language,
    ::testing::Values(
        sentence_case{"de_one_column", texts::wrong_columns_text(language::de, 1),
                      "1 Spalte ist falsch"},
        sentence_case{"de_columns", texts::wrong_columns_text(language::de, 4),
                      "4 Spalten sind falsch"},
        sentence_case{"de_none", texts::wrong_columns_text(language::de, 0),
                      "Keine Spalte ist falsch"},
        // French counts 0 with the singular, English and Spanish with the plural; French
        // parts its colons and marks with a no-break space.
        sentence_case{"fr_zero_seconds", texts::solved_status(language::fr, 0),
                      "Félicitations\u00a0! Résolu en 0 seconde."},
        sentence_case{"es_zero_seconds", texts::solved_status(language::es, 0),
                      "¡Enhorabuena! Resuelto en 0 segundos."},
        sentence_case{"en_one_second", texts::solved_status(language::en, 1),
                      "Congratulations! Solved in 1 second."},
        sentence_case{"en_dialog_one_second",
                      texts::solved_status(language::en, 1, wording::dialog),
                      "Congratulations! Solved in 1 seconds."},
        sentence_case{"de_list_of_powers", texts::changes_text(language::de, {12, 9, 4}),
                      "Umschalten ändert die Potenzen 12, 9 und 4"},
        sentence_case{"fr_one_power", texts::changes_text(language::fr, {5}),
                      "basculer modifie la puissance 5"},
        sentence_case{
            "es_cursor", texts::cursor_text(language::es, factor::cyan, 3, false, {11, 3}),
            "Cursor en la línea cian, bit 3, desactivado; alternar cambia las potencias 11 "
            "y 3."},
        sentence_case{"fr_rows", texts::rows_text(language::fr, {1, 0, 2}, {1, 1, 0}),
                      "Cible, puissances 2 à 0\u00a0: 2 0 1. Total\u00a0: 0 1 1."},
        sentence_case{"de_toggled_to_solved",
                      texts::toggled_text(language::de, factor::yellow, 2, true, 0, true, 1),
                      "Gelbe Linie, Bit 2, jetzt an. Glückwunsch! In 1 Sekunde gelöst."}),
    [](const auto& info) { return std::string(info.param.name); });

// One call of board_words and the five labels it should give. The name follows the same rules as
// in sentence_case.
struct words_case {
    const char* name;
    language lang;
    std::int32_t seconds;
    // Chooses between the plural rule of the language and the dialog's fixed form. With English
    // and a count of 1 the two give different labels.
    wording form;
    kintrel::view::board_words expected;
};

class board_words_in_language : public ::testing::TestWithParam<words_case> {};

// The fields are compared one at a time with EXPECT_EQ, so a wrong label is reported by itself and
// the remaining ones are still checked.
TEST_P(board_words_in_language, label_the_rows_and_the_banner) {
    const words_case& c = GetParam();
    const kintrel::view::board_words words = texts::board_words(c.lang, c.seconds, c.form);
    EXPECT_EQ(words.total, c.expected.total);
    EXPECT_EQ(words.error, c.expected.error);
    EXPECT_EQ(words.target, c.expected.target);
    EXPECT_EQ(words.congratulations, c.expected.congratulations);
    EXPECT_EQ(words.solved_in, c.expected.solved_in);
}

// The counts are picked to reach both plural forms: 1 takes the singular in English and French,
// while 61 in German and 2 in Spanish take the plural. The first two rows share language and count
// and differ only in the form.
INSTANTIATE_TEST_SUITE_P(
    languages, board_words_in_language,
    ::testing::Values(
        // The dialog's words are the view's own English ones, whatever the count.
        words_case{"dialog", language::en, 1, wording::dialog, kintrel::view::english_words(1)},
        words_case{"en",
                   language::en,
                   1,
                   wording::plural_rule,
                   {"Total", "Error", "Target", "Congratulations", "Solved in 1 second"}},
        words_case{"de",
                   language::de,
                   61,
                   wording::plural_rule,
                   {"Summe", "Fehler", "Ziel", "Glückwunsch", "In 61 Sekunden gelöst"}},
        words_case{"fr",
                   language::fr,
                   1,
                   wording::plural_rule,
                   {"Total", "Erreur", "Cible", "Félicitations", "Résolu en 1 seconde"}},
        words_case{"es",
                   language::es,
                   2,
                   wording::plural_rule,
                   {"Total", "Error", "Objetivo", "Enhorabuena", "Resuelto en 2 segundos"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A session solved after one second, by hints, on a clock the test moves.
struct solved_session {
    // The clock in milliseconds: 1000 makes one elapsed second. It is declared before session so
    // that it is already set when the session's constructor gets a clock that reads it. That clock
    // captures this, so a copy of the struct would still follow the first object's time.
    std::int64_t now = 0;
    game_session session;

    // The seed is always 7, so each run solves the same puzzle. The checks are EXPECT and not
    // ASSERT because a fatal assertion returns from its function, which a constructor does not
    // allow.
    explicit solved_session(front_end which, language lang = language::en)
        : session([] { return std::optional<std::uint32_t>(7); }, [this] { return now; }, which) {
        session.set_language(lang);
        EXPECT_TRUE(session.start(0));
        // Time has to move, and tick has to pick it up, before the hints solve the board;
        // otherwise the texts would report 0 seconds instead of 1.
        now = 1000;
        session.tick();
        // The bound ends the loop even if the hints never solve the board, and the check after it
        // then reports the failure.
        for (int i = 0; i < 64 && !session.solved(); ++i)
            session.hint();
        EXPECT_TRUE(session.solved());
    }
    // Paints into a fresh recording context and returns the strings in the order they were drawn,
    // without positions or colours.
    std::vector<std::string> painted_texts() {
        kintrel::testing::recording_dc dc;
        session.paint(dc, 800, 900);
        std::vector<std::string> out;
        for (const auto& t : dc.texts)
            out.push_back(t.text);
        return out;
    }
};

// Matches whole strings, not parts of them. So "Solved in 1 second" is not found in "Solved in 1
// seconds", which the win32 test below relies on.
bool has(const std::vector<std::string>& all, const std::string& text) {
    for (const std::string& t : all)
        if (t == text)
            return true;
    return false;
}

TEST(session_language, speaks_and_paints_the_language_it_is_given) {
    solved_session s(front_end::qt, language::de);
    EXPECT_EQ(s.session.status_text(), "Glückwunsch! In 1 Sekunde gelöst.");
    EXPECT_EQ(s.session.announcement(), "Glückwunsch! In 1 Sekunde gelöst.");
    // translated gives a C string, so the contents are compared and not the pointers.
    EXPECT_STREQ(s.session.translated("Reset"), "Zurücksetzen");
    const std::vector<std::string> painted = s.painted_texts();
    // The space after "Glückwunsch" belongs to the painted string, and has would not find the word
    // without it.
    for (const char* word : {"Summe", "Fehler", "Ziel", "Glückwunsch ", "In 1 Sekunde gelöst"})
        EXPECT_TRUE(has(painted, word)) << word;
    // The German label must replace the English one, not stand beside it.
    EXPECT_FALSE(has(painted, "Total"));
}

TEST(session_language, the_win32_dialog_keeps_its_english_seconds) {
    // No language is passed, so English applies, and only the front end differs from the qt
    // session further down. Both stand at one second when solved.
    solved_session s(front_end::win32);
    EXPECT_EQ(s.session.language(), language::en);
    EXPECT_EQ(s.session.status_text(), "Congratulations! Solved in 1 seconds.");
    EXPECT_TRUE(has(s.painted_texts(), "Solved in 1 seconds"));
    // The Qt program and the page count in English by the plural rule.
    solved_session qt(front_end::qt);
    EXPECT_TRUE(has(qt.painted_texts(), "Solved in 1 second"));
}

} // namespace
