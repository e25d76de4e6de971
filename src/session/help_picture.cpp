// Names the help picture's files after the language, as the artwork generator writes them.
#include "session/help_picture.hpp"

namespace kintrel::session {

std::string help_picture_stem(language lang) {
    const std::string stem = "help_picture";
    return lang == language::en ? stem : stem + "_" + language_code(lang);
}

std::string help_picture_words(language lang) {
    std::string words;
    for (const char* text : help_picture_texts::all)
        (words += words.empty() ? "" : " ") += translate(lang, text);
    return words;
}

} // namespace kintrel::session
