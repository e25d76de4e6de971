// Readable names for parameterised cases: any text made into a test-name identifier.
#pragma once

#include <cctype>
#include <string>

namespace kintrel::testing {

// Letters and digits stay, every run of other characters becomes one underscore.
inline std::string identifier(const std::string& text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "case" : name;
}

} // namespace kintrel::testing
