// The menu entry and the software centre's entry as the build stages them (or as the Debian
// package holds them): every text the catalog translates is there in each of its languages, as
// the catalog has it, beside the English one; the game's name is its own in every language.
#include "session/catalog.hpp"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kintrel::session::in_catalog;
using kintrel::session::language;
using kintrel::session::language_code;
using kintrel::session::translate;

const language translated[] = {language::de, language::fr, language::es};

// The staged file, or the one the environment names: the package test points these at the files
// it unpacked from the .deb.
std::string file_to_read(const char* variable, const char* staged) {
    const char* given = std::getenv(variable);
    return given != nullptr && *given != '\0' ? given : staged;
}

std::string desktop_entry_file() {
    return file_to_read("KINTREL_DESKTOP_ENTRY", KINTREL_STAGED_DESKTOP_ENTRY);
}

std::string metainfo_file() {
    return file_to_read("KINTREL_METAINFO", KINTREL_STAGED_METAINFO);
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The [Desktop Entry] group's keys, localised ones with their "[xx]", and their values.
std::map<std::string, std::string> desktop_keys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool in_group = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '[')
            in_group = line == "[Desktop Entry]";
        else if (in_group && !line.empty() && line.front() != '#') {
            const auto equals = line.find('=');
            if (equals != std::string::npos)
                keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

std::string localised(const std::string& key, language lang) {
    return key + "[" + language_code(lang) + "]";
}

// The keys a desktop search or menu shows that the catalog translates.
const char* const desktop_texts[] = {"GenericName", "Comment", "Keywords"};

struct desktop_case {
    const char* key;
    language lang;
};

std::vector<desktop_case> desktop_cases() {
    std::vector<desktop_case> cases;
    for (const char* key : desktop_texts)
        for (language lang : translated)
            cases.push_back({key, lang});
    return cases;
}

void PrintTo(const desktop_case& c, std::ostream* out) {
    *out << c.key << " in " << language_code(c.lang);
}

class packaged_desktop_key : public ::testing::TestWithParam<desktop_case> {};

TEST_P(packaged_desktop_key, holds_the_catalog_s_translation) {
    const desktop_case& c = GetParam();
    const auto keys = desktop_keys(contents(desktop_entry_file()));
    ASSERT_TRUE(keys.contains(c.key)) << desktop_entry_file();
    const std::string& english = keys.at(c.key);
    ASSERT_TRUE(in_catalog(c.lang, english.c_str())) << english;
    const std::string key = localised(c.key, c.lang);
    ASSERT_TRUE(keys.contains(key)) << key << " in " << desktop_entry_file();
    EXPECT_EQ(keys.at(key), translate(c.lang, english.c_str()));
}

INSTANTIATE_TEST_SUITE_P(keys, packaged_desktop_key, ::testing::ValuesIn(desktop_cases()),
                         [](const auto& info) {
                             return std::string(info.param.key) + "_" +
                                    language_code(info.param.lang);
                         });

TEST(packaged_desktop_entry, keeps_the_name_and_translates_nothing_else) {
    const auto keys = desktop_keys(contents(desktop_entry_file()));
    ASSERT_TRUE(keys.contains("Name")) << desktop_entry_file();
    EXPECT_EQ(keys.at("Name"), "Kintrel");
    std::set<std::string> expected;
    for (const desktop_case& c : desktop_cases())
        expected.insert(localised(c.key, c.lang));
    std::set<std::string> found;
    for (const auto& [key, value] : keys)
        if (key.find('[') != std::string::npos)
            found.insert(key);
    EXPECT_EQ(found, expected);
}

// An element of the metainfo that holds text only: where it is, its language ("" for English)
// and its text.
struct text_element {
    std::string path;
    std::string lang;
    std::string text;
};

std::vector<text_element> text_elements(const std::string& file) {
    struct open_element {
        std::string path;
        std::string lang;
        QString text;
        bool has_children = false;
    };
    std::vector<text_element> found;
    std::vector<open_element> open;
    QXmlStreamReader xml(QByteArray::fromStdString(contents(file)));
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!open.empty())
                open.back().has_children = true;
            open.push_back({(open.empty() ? std::string() : open.back().path + "/") +
                                xml.name().toString().toStdString(),
                            xml.attributes().value("xml:lang").toString().toStdString(),
                            {}});
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back().text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!open.back().has_children)
                found.push_back(
                    {open.back().path, open.back().lang, open.back().text.toStdString()});
            open.pop_back();
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(xml.hasError()) << file << ": " << xml.errorString().toStdString();
    return found;
}

// The software centre's texts that a player reads in their language. The name and the
// developer's name are names; the release notes stay English.
const std::set<std::string> translatable_paths = {"component/summary", "component/description/p",
                                                  "component/description/ul/li",
                                                  "component/screenshots/screenshot/caption"};

// An English text as a translator reads it: its lines joined, runs of spaces as one.
std::string simplified(const std::string& text) {
    return QString::fromStdString(text).simplified().toStdString();
}

TEST(packaged_metainfo, every_text_a_player_reads_is_in_each_catalog) {
    std::set<std::string> paths;
    for (const text_element& e : text_elements(metainfo_file())) {
        if (!e.lang.empty() || !translatable_paths.contains(e.path))
            continue;
        paths.insert(e.path);
        for (language lang : translated)
            EXPECT_TRUE(in_catalog(lang, simplified(e.text).c_str()))
                << language_code(lang) << ": " << e.path << ": " << simplified(e.text);
    }
    EXPECT_EQ(paths, translatable_paths) << metainfo_file();
}

TEST(packaged_metainfo, translates_only_the_texts_a_player_reads) {
    std::size_t count = 0;
    for (const text_element& e : text_elements(metainfo_file()))
        if (!e.lang.empty()) {
            ++count;
            EXPECT_TRUE(translatable_paths.contains(e.path)) << e.path << " in " << e.lang;
        }
    EXPECT_GT(count, 0u) << metainfo_file();
}

struct language_case {
    language lang;
};

void PrintTo(const language_case& c, std::ostream* out) {
    *out << language_code(c.lang);
}

const language_case language_cases[] = {{language::de}, {language::fr}, {language::es}};

class packaged_metainfo_language : public ::testing::TestWithParam<language_case> {};

// Each translation follows its English element: the one element in the language that comes
// after it and before the next English one of the same kind.
TEST_P(packaged_metainfo_language, holds_the_catalog_s_translation_of_each_text) {
    const language lang = GetParam().lang;
    const std::string code = language_code(lang);
    std::map<std::string, std::string> english_at;
    std::map<std::string, std::vector<std::string>> translations;
    std::vector<std::string> english;
    for (const text_element& e : text_elements(metainfo_file())) {
        if (!translatable_paths.contains(e.path))
            continue;
        if (e.lang.empty()) {
            english_at[e.path] = simplified(e.text);
            english.push_back(simplified(e.text));
        } else if (e.lang == code) {
            ASSERT_TRUE(english_at.contains(e.path)) << e.path << " in " << code << " first";
            translations[english_at[e.path]].push_back(e.text);
        }
    }
    ASSERT_FALSE(english.empty()) << metainfo_file();
    for (const std::string& text : english)
        EXPECT_EQ(translations[text], std::vector<std::string>{translate(lang, text.c_str())})
            << text;
}

INSTANTIATE_TEST_SUITE_P(languages, packaged_metainfo_language, ::testing::ValuesIn(language_cases),
                         [](const auto& info) {
                             return std::string(language_code(info.param.lang));
                         });

} // namespace
