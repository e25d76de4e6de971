// The help picture in each language: the names of its files, which the artwork generator writes
// and the front ends load, and its texts in each catalog.
#include "session/help_picture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using kintrel::session::help_picture_stem;
using kintrel::session::in_catalog;
using kintrel::session::language;
using kintrel::session::language_code;
using kintrel::session::languages;
using kintrel::session::translate;
namespace help_picture_texts = kintrel::session::help_picture_texts;

struct stem_case {
    language lang;
    const char* stem;
};

// English keeps the name the Win32 program's resources and the existing files have.
const stem_case stem_cases[] = {
    {language::en, "help_picture"},
    {language::de, "help_picture_de"},
    {language::fr, "help_picture_fr"},
    {language::es, "help_picture_es"},
};

class help_picture_stem_of : public ::testing::TestWithParam<stem_case> {};

TEST_P(help_picture_stem_of, names_the_language_s_files) {
    EXPECT_EQ(help_picture_stem(GetParam().lang), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(languages, help_picture_stem_of, ::testing::ValuesIn(stem_cases),
                         [](const auto& info) {
                             return std::string(language_code(info.param.lang));
                         });

TEST(help_picture_stem, every_language_has_files_of_its_own) {
    std::set<std::string> stems;
    for (const language lang : languages)
        EXPECT_TRUE(stems.insert(help_picture_stem(lang)).second) << language_code(lang);
}

// Every text of the picture is translated in each catalog: a text left in English would draw a
// picture in two languages.
TEST(help_picture_catalog, every_text_is_translated_in_each_catalog) {
    for (const language lang : languages) {
        if (lang == language::en)
            continue;
        for (const char* text : help_picture_texts::all) {
            EXPECT_TRUE(in_catalog(lang, text)) << language_code(lang) << ": " << text;
            EXPECT_STRNE(translate(lang, text), text) << language_code(lang);
        }
    }
}

} // namespace
