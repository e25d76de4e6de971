// The shape of the translation table that cmake/po_to_cpp.cmake writes from po/*.po.
#pragma once

#include "session/catalog.hpp"

#include <span>

namespace kintrel::session::catalog_table {

// The most plural forms a language's rule may choose from.
inline constexpr int max_forms = 4;

// One translated text: msgid_plural is null for a text without a count.
struct entry {
    const char* msgid;
    const char* msgid_plural;
    const char* msgstr[max_forms];
};

struct language_table {
    language lang;
    int forms;
    // The .po file's Plural-Forms rule: which msgstr a count takes.
    int (*plural)(long n);
    std::span<const entry> entries;
};

// One row per .po file.
extern const std::span<const language_table> tables;

} // namespace kintrel::session::catalog_table
