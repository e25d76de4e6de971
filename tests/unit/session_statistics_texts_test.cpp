// The statistics' texts: figures and the chart's sentence in each language, and every text of the
// statistics window in every catalog.
#include "session/statistics_texts.hpp"

#include "session/catalog.hpp"
#include "test_names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kintrel::session::language;
namespace texts = kintrel::session::texts;

// Compares finished statistics texts in four languages with the exact wording expected, then
// checks that the translated catalogs hold the window's texts. The first part is a table whose
// texts are produced while the table itself is built, so the test body only compares strings. The
// second part goes through the translated languages and looks up each text, format patterns and
// table headers included.
struct sentence_case {
    const char* name;
    std::string actual;
    const char* expected;
};

// Deliberately unsorted: the sentence has to keep the order it is given, oldest first, and not
// sort by time. These lists must stay above sentence_cases, which reads them while it is
// initialized at start-up.
const std::vector<std::int32_t> three{40, 52, 31};
const std::vector<std::int32_t> two{40, 52};
const std::vector<std::int32_t> one{7};

// Figures come in tenths: 310 is a whole 31 and shows no decimal, 115 becomes 11.5, or 11,5 with
// the German comma, and 5 needs its leading zero, 0,5. No time is an en dash, not 0 s. Zero takes
// the plural in English but the singular in French. One, two and three times each need their own
// sentence form or joining.
const sentence_case sentence_cases[] = {
    {"en whole seconds", texts::seconds_figure(language::en, 310), "31 s"},
    {"en half second", texts::seconds_figure(language::en, 115), "11.5 s"},
    {"de half second", texts::seconds_figure(language::de, 115), "11,5 s"},
    {"fr half second", texts::seconds_figure(language::fr, 5), "0,5 s"},
    {"en no time", texts::seconds_figure(language::en, std::nullopt), "\u2013"},
    {"en one day", texts::days_figure(language::en, 1), "1 day"},
    {"en no days", texts::days_figure(language::en, 0), "0 days"},
    {"fr no days", texts::days_figure(language::fr, 0), "0 jour"},
    {"es days", texts::days_figure(language::es, 4), "4 días"},
    {"en three times", texts::solve_times_text(language::en, three),
     "The last 3 solve times in seconds, oldest first: 40, 52 and 31."},
    {"en two times", texts::solve_times_text(language::en, two),
     "The last 2 solve times in seconds, oldest first: 40 and 52."},
    {"en one time", texts::solve_times_text(language::en, one),
     "The last solve time, in seconds: 7."},
    {"en no time yet", texts::solve_times_text(language::en, {}), "No solve times yet."},
    {"de three times", texts::solve_times_text(language::de, three),
     "Die letzten 3 Lösungszeiten in Sekunden, die älteste zuerst: 40, 52 und 31."},
    {"de one time", texts::solve_times_text(language::de, one),
     "Die letzte Lösungszeit in Sekunden: 7."},
    {"fr two times", texts::solve_times_text(language::fr, two),
     "Les 2 derniers temps de résolution en secondes, du plus ancien au plus récent : 40 et 52."},
    {"es three times", texts::solve_times_text(language::es, three),
     "Los últimos 3 tiempos de resolución en segundos, del más antiguo al más reciente: 40, 52 y "
     "31."},
};

class statistics_texts : public ::testing::TestWithParam<sentence_case> {};

TEST_P(statistics_texts, read_as_written) {
    // One side is a std::string, so this compares the characters, not the pointers.
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// Case names start with the language code, which keeps the generated test names distinct across
// languages.
INSTANTIATE_TEST_SUITE_P(table, statistics_texts, ::testing::ValuesIn(sentence_cases),
                         [](const auto& info) {
                             return kintrel::testing::identifier(info.param.name);
                         });

TEST(statistics_texts, are_in_every_catalog) {
    // The last entries are literals, so rewording a pattern in the code means changing it here as
    // well, or the lookup checks the old wording.
    std::vector<const char*> all{texts::statistics_title,
                                 texts::reset_statistics,
                                 texts::reset_question,
                                 texts::keep_statistics,
                                 texts::close_statistics,
                                 texts::solve_chart_name,
                                 texts::chart_level_label,
                                 texts::record_kept_corrupt,
                                 texts::record_kept_newer,
                                 texts::record_kept_not_ours,
                                 texts::record_unusable,
                                 texts::record_not_saved,
                                 "%s s",
                                 "%s.%s",
                                 "%d day",
                                 "No solve times yet.",
                                 "The last solve time, in seconds: %s."};
    // Headers are taken from their own array, so a new column is covered without touching this
    // list.
    for (const char* header : texts::statistics_headers)
        all.push_back(header);
    // English is not looked up, as the texts searched for are themselves the English ones. The
    // expectation does not stop the loop, so one run lists all missing translations with their
    // language.
    for (const language lang : {language::de, language::fr, language::es})
        for (const char* text : all)
            EXPECT_TRUE(kintrel::session::in_catalog(lang, text))
                << kintrel::session::language_code(lang) << ": " << text;
}

} // namespace
