// Run once by the web tree's build (under node): prints the built-in behaviour table, read by the
// one C++ reader, as JSON for the page's driver (tests/web/conformance.test.mjs).
#include "scenarios_json.hpp"

#include <cstdio>
#include <string>

int main() {
    using namespace kintrel::conformance;
    try {
        const std::string json = scenarios_json(parse_scenarios(built_in_scenarios()));
        if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() ||
            std::fflush(stdout) != 0)
            return 1;
        return 0;
    } catch (const parse_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
