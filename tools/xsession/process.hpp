// Starting Linux and Wine processes for the test driver and the bench, with stdio detached.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kintrel::xsession {

// Starts argv in a process group of its own, stdin from /dev/null, stdout into out_path and
// stderr to /dev/null. Never a pipe: Wine's helpers would inherit it and keep it open.
pid_t spawn(const std::vector<std::string>& argv, const std::string& out_path = "/dev/null");

// Runs argv to its end (killing its group after timeout_ms) and returns its exit status, or -1.
// The output, with carriage returns removed, goes to *output when given.
int run_command(const std::vector<std::string>& argv, std::string* output = nullptr,
                int timeout_ms = 30000);

} // namespace kintrel::xsession
