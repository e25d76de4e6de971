// The translation catalog: the player's language and every text of the game in it, English as the
// key and the fallback.
#pragma once

#include <string>
#include <vector>

namespace kintrel::session {

// The languages the catalog holds (po/*.po) and English, which needs no catalog.
enum class language { en, de, fr, es };

inline constexpr language languages[] = {language::en, language::de, language::fr, language::es};

// "en", "de", "fr", "es".
const char* language_code(language lang);

// The text in the language, or msgid itself where the language has no translation of it (English,
// or a text the catalog lacks). The result lives as long as the program or as msgid.
const char* translate(language lang, const char* msgid);

// The form of a counted text for n, by the language's plural rule; where the language lacks the
// text, the English one (msgid for 1, msgid_plural otherwise).
const char* translate_plural(language lang, const char* msgid, const char* msgid_plural, long n);

// Whether the language's catalog holds the text (singular or counted, by its msgid). English has
// no catalog.
bool in_catalog(language lang, const char* msgid);

// The language for the player's preferred language tags, most preferred first (a browser's
// navigator.languages, Qt's QLocale::uiLanguages(), a POSIX locale such as "de_DE.UTF-8"): the
// first tag whose primary subtag, in any case, is a language of the catalog; English if none is.
language language_for(const std::vector<std::string>& preferred);

} // namespace kintrel::session
