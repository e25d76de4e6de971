// Looks texts up in the table compiled from po/*.po and picks the player's language.
#include "session/catalog.hpp"

#include "session/catalog_table.hpp"

#include <cstring>

namespace kintrel::session {

namespace {

// Both lookups are linear scans: table_of finds a language's row, then entry_of finds the text in
// it by comparing msgid byte for byte. A miss at either step is a null, which the translating
// functions turn into the caller's own English text. language_for stays apart from the table and
// matches tags against language_code.
const catalog_table::language_table* table_of(language lang) {
    for (const catalog_table::language_table& t : catalog_table::tables)
        if (t.lang == lang)
            return &t;
    return nullptr;
}

const catalog_table::entry* entry_of(language lang, const char* msgid) {
    const catalog_table::language_table* t = table_of(lang);
    if (t == nullptr || msgid == nullptr)
        return nullptr;
    for (const catalog_table::entry& e : t->entries)
        if (std::strcmp(e.msgid, msgid) == 0)
            return &e;
    return nullptr;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The tag's primary subtag in lower case: up to the first '-' (BCP 47), '_', '.' or '@' (POSIX).
std::string primary_subtag(const std::string& tag) {
    std::string primary;
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@')
            break;
        primary += lower(c);
    }
    return primary;
}

} // namespace

const char* language_code(language lang) {
    switch (lang) {
    case language::de:
        return "de";
    case language::fr:
        return "fr";
    case language::es:
        return "es";
    case language::en:
        break;
    }
    return "en";
}

const char* translate(language lang, const char* msgid) {
    const catalog_table::entry* e = entry_of(lang, msgid);
    // A counted entry under the same msgid is passed over, since its msgstr[0] is just one of its
    // plural forms.
    return e != nullptr && e->msgid_plural == nullptr ? e->msgstr[0] : msgid;
}

const char* translate_plural(language lang, const char* msgid, const char* msgid_plural, long n) {
    const catalog_table::entry* e = entry_of(lang, msgid);
    if (e != nullptr && e->msgid_plural != nullptr) {
        const int form = table_of(lang)->plural(n);
        // table_of cannot be null here, as entry_of found e through the same row. The form is
        // checked before it indexes msgstr; one out of range or without text falls through to
        // English.
        if (form >= 0 && form < table_of(lang)->forms && e->msgstr[form] != nullptr)
            return e->msgstr[form];
    }
    return n == 1 ? msgid : msgid_plural;
}

bool in_catalog(language lang, const char* msgid) {
    return entry_of(lang, msgid) != nullptr;
}

language language_for(const std::vector<std::string>& preferred) {
    // With {"pt-BR", "fr_CA.UTF-8"}, "pt" matches nothing and "fr" then gives French.
    for (const std::string& tag : preferred) {
        const std::string primary = primary_subtag(tag);
        for (language lang : languages)
            if (primary == language_code(lang))
                return lang;
    }
    return language::en;
}

} // namespace kintrel::session
