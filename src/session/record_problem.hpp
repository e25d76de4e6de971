// Why a kept record (a game in progress, the statistics) cannot be read: the one answer every
// reader gives, so that every front end keeps such a record aside in the same way.
#pragma once

#include <optional>

namespace kintrel::session {

// Damaged (or from no known version of ours), from a newer version, or not a record of this
// program at all.
enum class record_problem { corrupt, newer_version, not_ours };

// "corrupt", "newer version", "not ours"; "ok" for none: for logs and test output.
const char* problem_name(std::optional<record_problem> problem);

} // namespace kintrel::session
