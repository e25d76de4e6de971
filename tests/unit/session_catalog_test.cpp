// The translation catalog: lookups and plural forms in each language, the English fallback, the
// choice of language from a player's preferred tags, and every text the code uses in each catalog.
#include "session/catalog.hpp"

#include "model/levels.hpp"
#include "session/commands.hpp"
#include "session/texts.hpp"
#include "test_names.hpp"
#include "view/board_painter.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Passed to the texts functions, whose English output is compared below with the English the
// catalog gives.
constexpr auto english = kintrel::session::language::en;

using kintrel::session::in_catalog;
using kintrel::session::language;
using kintrel::session::language_code;
using kintrel::session::language_for;
using kintrel::session::translate;
using kintrel::session::translate_plural;
namespace texts = kintrel::session::texts;
namespace view = kintrel::view;

// The languages with a catalog of their own.
const language translated[] = {language::de, language::fr, language::es};

// A catalog text filled in as the code fills it.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    // The first call writes nothing and only returns the length the filled text needs, without the
    // closing zero.
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    std::string text(static_cast<std::size_t>(size), '\0');
    // The size is one more than the text's length because snprintf also writes a closing zero; it
    // lands on the terminator std::string already keeps behind its characters.
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

struct lookup_case {
    language lang;
    // The English text is itself the key into the catalog, so changing an English word in the code
    // means changing the key in each catalog too.
    const char* msgid;
    const char* expected;
};

// Placeholders have to survive translation: the German cursor sentence keeps both %s. "Error" is
// the same word in Spanish, and the two English rows expect the key itself back.
const lookup_case lookup_cases[] = {
    {language::de, "Easy", "Leicht"},    {language::de, "Undo", "Rückgängig"},
    {language::de, "Total", "Summe"},    {language::de, "Cursor on %s; %s.", "Cursor: %s; %s."},
    {language::fr, "Hard", "Difficile"}, {language::fr, "Redo", "Rétablir"},
    {language::fr, "Target", "Cible"},   {language::fr, "Congratulations", "Félicitations"},
    {language::es, "Medium", "Medio"},   {language::es, "OK", "Aceptar"},
    {language::es, "Error", "Error"},    {language::es, "Kintrel board", "Tablero de Kintrel"},
    {language::en, "Easy", "Easy"},      {language::en, "Total", "Total"},
};

class catalog_lookup : public ::testing::TestWithParam<lookup_case> {};

// Compares characters, not addresses, since translate() returns a plain C string.
TEST_P(catalog_lookup, gives_the_language_s_text) {
    const lookup_case& c = GetParam();
    EXPECT_STREQ(translate(c.lang, c.msgid), c.expected);
}

INSTANTIATE_TEST_SUITE_P(texts, catalog_lookup, ::testing::ValuesIn(lookup_cases),
                         [](const auto& info) {
                             // The language code goes in front because the same text is looked up
                             // in several languages; "Easy" in German and in English would
                             // otherwise give two cases one name, which GoogleTest rejects.
                             return std::string(language_code(info.param.lang)) + "_" +
                                    kintrel::testing::identifier(info.param.msgid);
                         });

// French takes the singular for 0 as well; German, Spanish and English only for 1.
struct plural_case {
    language lang;
    // The count that chooses the form; the test also puts it into the text.
    long n;
    const char* columns;
    const char* seconds;
};

// The counts 0, 1 and 2 are enough to tell the rules apart: 0 takes the singular in French and the
// plural in the other languages, while 1 and 2 agree in all four.
const plural_case plural_cases[] = {
    {language::en, 0, "0 columns are wrong", "Solved in 0 seconds"},
    {language::en, 1, "1 column is wrong", "Solved in 1 second"},
    {language::en, 2, "2 columns are wrong", "Solved in 2 seconds"},
    {language::de, 0, "0 Spalten sind falsch", "In 0 Sekunden gelöst"},
    {language::de, 1, "1 Spalte ist falsch", "In 1 Sekunde gelöst"},
    {language::de, 2, "2 Spalten sind falsch", "In 2 Sekunden gelöst"},
    {language::fr, 0, "0 colonne est fausse", "Résolu en 0 seconde"},
    {language::fr, 1, "1 colonne est fausse", "Résolu en 1 seconde"},
    {language::fr, 2, "2 colonnes sont fausses", "Résolu en 2 secondes"},
    {language::es, 0, "0 columnas son incorrectas", "Resuelto en 0 segundos"},
    {language::es, 1, "1 columna es incorrecta", "Resuelto en 1 segundo"},
    {language::es, 2, "2 columnas son incorrectas", "Resuelto en 2 segundos"},
};

class catalog_plural : public ::testing::TestWithParam<plural_case> {};

// The count is used twice, first to pick the singular or plural pattern and then to fill in its
// number. Two different sentences are tried for each count.
TEST_P(catalog_plural, follows_the_language_s_rule) {
    const plural_case& c = GetParam();
    EXPECT_EQ(
        format(translate_plural(c.lang, "%d column is wrong", "%d columns are wrong", c.n), c.n),
        c.columns);
    EXPECT_EQ(
        format(translate_plural(c.lang, "Solved in %d second", "Solved in %d seconds", c.n), c.n),
        c.seconds);
}

INSTANTIATE_TEST_SUITE_P(counts, catalog_plural, ::testing::ValuesIn(plural_cases),
                         [](const auto& info) {
                             // Gives names such as fr_0, so a failure shows at once which language
                             // and which count broke the rule.
                             return std::string(language_code(info.param.lang)) + "_" +
                                    std::to_string(info.param.n);
                         });

TEST(catalog_fallback, an_unknown_text_stays_english_in_every_language) {
    const char* unknown = "A text no catalog holds";
    for (language lang : kintrel::session::languages) {
        // This compares addresses: for a text it does not hold, translate() has to hand back the
        // very pointer it was given.
        EXPECT_EQ(translate(lang, unknown), unknown) << language_code(lang);
        EXPECT_STREQ(translate_plural(lang, "%d apple", "%d apples", 1), "%d apple");
        // The fallback counts in the English way in every language. French takes the singular for
        // 0 in its own texts, but an unknown text with 0 still gives "%d apples".
        EXPECT_STREQ(translate_plural(lang, "%d apple", "%d apples", 0), "%d apples");
        EXPECT_STREQ(translate_plural(lang, "%d apple", "%d apples", 5), "%d apples");
        EXPECT_FALSE(in_catalog(lang, unknown));
    }
}

TEST(catalog_fallback, a_language_without_a_catalog_is_english) {
    // A value that names no language stands in for one without a catalog. Lookups, plurals and the
    // language code must all treat it as English.
    const auto unknown = static_cast<language>(42);
    EXPECT_STREQ(translate(unknown, "Easy"), "Easy");
    EXPECT_STREQ(translate_plural(unknown, "Solved in %d second", "Solved in %d seconds", 3),
                 "Solved in %d seconds");
    EXPECT_STREQ(language_code(unknown), "en");
    // English has no catalog of its own, so even a text that the other languages translate is not
    // found there; its keys already are the English words.
    EXPECT_FALSE(in_catalog(language::en, "Easy"));
}

TEST(catalog_fallback, a_counted_text_is_not_a_plain_one) {
    // A counted text asked for without its count has no form to choose: it stays English.
    EXPECT_STREQ(translate(language::de, "%d column is wrong"), "%d column is wrong");
    // The same holds the other way round: "Easy" has a German entry, but only as a plain text, so
    // asking for it with a count gives the English plural.
    EXPECT_STREQ(translate_plural(language::de, "Easy", "Easies", 2), "Easies");
}

struct tags_case {
    const char* name;
    // In the player's order of preference, which decides when several tags match.
    std::vector<std::string> tags;
    language expected;
};

// Only the part before a hyphen, underscore, dot or at sign counts, in either case: "de_DE.UTF-8"
// is German. That part has to match whole, so "deu" and "french" do not. Tags that fit no language
// are skipped, as in "pt-BR" before "fr". English is a real match although it has no catalog, so
// "en-GB" before "de" stays English.
const tags_case tags_cases[] = {
    {"nothing", {}, language::en},
    {"empty_tag", {""}, language::en},
    {"any", {"*"}, language::en},
    {"german", {"de"}, language::de},
    {"austrian", {"de-AT"}, language::de},
    {"upper_case", {"DE"}, language::de},
    {"posix_locale", {"de_DE.UTF-8"}, language::de},
    {"posix_modifier", {"fr@euro"}, language::fr},
    {"portuguese_then_french", {"pt-BR", "fr"}, language::fr},
    {"odd_then_spanish", {"", "*", "es-419"}, language::es},
    {"english_first", {"en-GB", "de"}, language::en},
    {"spanish_before_german", {"es-ES", "de-DE"}, language::es},
    {"prefix_is_not_a_match", {"deu", "french", "e"}, language::en},
    {"private_use", {"x-klingon", "i-default"}, language::en},
    {"posix_c", {"C", "POSIX", "C.UTF-8"}, language::en},
    {"none_matches", {"pt-BR", "ja", "zh-Hant-TW"}, language::en},
};

class catalog_language_for : public ::testing::TestWithParam<tags_case> {};

// When no tag matches, or the list is empty, the result is English, so a caller gets a usable
// language for any input.
TEST_P(catalog_language_for, takes_the_first_tag_the_catalog_knows) {
    EXPECT_EQ(language_for(GetParam().tags), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(tags, catalog_language_for, ::testing::ValuesIn(tags_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts the tables and the view use as they are, and the catalog's sentences that the texts
// build from pieces today.
std::vector<std::string> texts_in_code() {
    std::vector<std::string> ids;
    // Levels, commands and column headers are read from the code's own tables, so a new entry
    // there is checked without a change here. The constants listed after them are named one by
    // one, and a new one has to be added by hand.
    for (const auto& level : kintrel::model::levels)
        ids.emplace_back(level.name);
    for (const auto& c : kintrel::session::commands)
        ids.emplace_back(c.caption);
    for (const char* header : texts::column_headers)
        ids.emplace_back(header);
    for (const char* id :
         {texts::help_ok_button, texts::level_group, texts::start_failure, texts::ended_level_kept,
          texts::ended_cannot_start, texts::ended_title, texts::play_again, texts::needs_script,
          texts::summary, texts::board_name, texts::board_role, texts::columns_caption,
          texts::factor_name(english, kintrel::model::factor::yellow),
          texts::factor_name(english, kintrel::model::factor::cyan), view::total_label,
          view::error_label, view::target_label})
        ids.emplace_back(id);
    // The banner's first line ends in the space that parts it from the trophy's place; the
    // catalog holds the word.
    std::string congratulations = view::congratulations_text;
    // The test for an empty string has to come first, because back() may not be called on one.
    while (!congratulations.empty() && congratulations.back() == ' ')
        congratulations.pop_back();
    ids.push_back(congratulations);
    return ids;
}

// Counted sentences appear here only in the singular, since that form is the key under which both
// forms are found.
const char* const sentences[] = {
    "No column is wrong",
    "%d column is wrong",
    "yellow line, bit %d, on",
    "yellow line, bit %d, off",
    "cyan line, bit %d, on",
    "cyan line, bit %d, off",
    "Yellow line, bit %d, now on.",
    "Yellow line, bit %d, now off.",
    "Cyan line, bit %d, now on.",
    "Cyan line, bit %d, now off.",
    "a toggle changes no column",
    "a toggle changes power %s",
    "%s and %s",
    "Cursor on %s; %s.",
    "Target, powers %d to 0: %s. Total: %s.",
    "Congratulations! Solved in %d second.",
    "Solved in %d second",
};

// Checks each text in each translated language and reports a missing one with its language code,
// so one run lists all the gaps. English is left out, as it has no catalog to search.
TEST(catalog_completeness, every_text_of_the_code_is_in_each_catalog) {
    std::vector<std::string> ids = texts_in_code();
    ids.insert(ids.end(), std::begin(sentences), std::end(sentences));
    for (language lang : translated)
        for (const std::string& id : ids)
            EXPECT_TRUE(in_catalog(lang, id.c_str())) << language_code(lang) << ": " << id;
}

// The English the catalog's sentences give is what the texts read aloud today, so that moving the
// texts behind the catalog changes no English word.
TEST(catalog_completeness, the_sentences_are_the_texts_english) {
    using kintrel::model::factor;
    // Fixes the language to English, so the patterns below go through the same choice of form as a
    // translated text would.
    const auto plural = [](const char* one, const char* many, long n) {
        return translate_plural(language::en, one, many, n);
    };
    EXPECT_EQ(texts::wrong_columns_text(english, 0), translate(language::en, "No column is wrong"));
    // 1 checks the singular, 2 and 7 the plural.
    for (int n : {1, 2, 7})
        EXPECT_EQ(texts::wrong_columns_text(english, n),
                  format(plural("%d column is wrong", "%d columns are wrong", n), n));
    EXPECT_EQ(texts::line_text(english, factor::yellow, 5, true),
              format("yellow line, bit %d, on", 5));
    EXPECT_EQ(texts::line_text(english, factor::cyan, 0, false),
              format("cyan line, bit %d, off", 0));
    // A toggle is read as two sentences. The full stop after the count is added here because the
    // catalog's sentence has none, while the "now on." sentence brings its own.
    EXPECT_EQ(texts::toggled_text(english, factor::cyan, 3, true, 2, false, 0),
              format("Cyan line, bit %d, now on.", 3) + " " +
                  format(plural("%d column is wrong", "%d columns are wrong", 2), 2) + ".");
    // When solved, the second sentence is the congratulation with its 9 seconds, and the count of
    // wrong columns is not read at all.
    EXPECT_EQ(texts::toggled_text(english, factor::yellow, 1, false, 0, true, 9),
              format("Yellow line, bit %d, now off.", 1) + " " +
                  format(plural("Congratulations! Solved in %d second.",
                                "Congratulations! Solved in %d seconds.", 9),
                         9));
    EXPECT_EQ(texts::changes_text(english, {}), "a toggle changes no column");
    // The form follows the number of powers in the list, not the power itself: a lone power 5
    // takes the singular.
    EXPECT_EQ(texts::changes_text(english, {5}),
              format(plural("a toggle changes power %s", "a toggle changes powers %s", 1), "5"));
    // The catalog's "%s and %s" joins only the last item; the ones before it are already parted by
    // commas, which gives "12, 9 and 4".
    const std::string list = format("%s and %s", "12, 9", "4");
    EXPECT_EQ(
        texts::changes_text(english, {12, 9, 4}),
        format(plural("a toggle changes power %s", "a toggle changes powers %s", 3), list.c_str()));
    // The strings behind the c_str() calls are temporaries that live until the whole statement
    // ends, so format() can still read them.
    EXPECT_EQ(texts::cursor_text(english, factor::yellow, 5, true, {12, 9, 4}),
              format("Cursor on %s; %s.",
                     texts::line_text(english, factor::yellow, 5, true).c_str(),
                     texts::changes_text(english, {12, 9, 4}).c_str()));
    // The highest power is the row's length less one, here 2, and both rows are read from that
    // power down to 0.
    EXPECT_EQ(texts::rows_text(english, {1, 0, 2}, {0, 0, 1}),
              format("Target, powers %d to 0: %s. Total: %s.", 2, "2 0 1", "1 0 0"));
    // Counts other than 1: the code says "1 seconds" today, the catalog "1 second".
    for (int n : {0, 2, 61}) {
        // The case of 61 shows that the time stays in seconds and is not turned into minutes.
        EXPECT_EQ(texts::solved_status(english, n),
                  format(plural("Congratulations! Solved in %d second.",
                                "Congratulations! Solved in %d seconds.", n),
                         n));
        EXPECT_EQ(view::solved_in_text(n),
                  format(plural("Solved in %d second", "Solved in %d seconds", n), n));
    }
}

} // namespace
