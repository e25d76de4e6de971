// The names of the reasons a kept record is not read.
#include "session/record_problem.hpp"

namespace kintrel::session {

const char* problem_name(std::optional<record_problem> problem) {
    if (!problem)
        return "ok";
    switch (*problem) {
    case record_problem::corrupt:
        return "corrupt";
    case record_problem::newer_version:
        return "newer version";
    case record_problem::not_ours:
        return "not ours";
    }
    return "unknown";
}

} // namespace kintrel::session
