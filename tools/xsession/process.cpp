// Process start with detached stdio, and a bounded wait for its end.
#include "process.hpp"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kintrel::xsession {

// spawn forks and replaces the child with the command; run_command sends that child's stdout to a
// temporary file, polls for its end every 5 ms, then reads the file back if asked and deletes it.
// The process id and a serial number keep the file names of separate runs apart.
pid_t spawn(const std::vector<std::string>& argv, const std::string& out_path) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open("/dev/null", O_WRONLY), 2);
        // Makes the child's pid its group id, which kill(-pid) in run_command needs to reach the
        // command's own children too.
        setpgid(0, 0);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    return pid;
}

int run_command(const std::vector<std::string>& argv, std::string* output, int timeout_ms) {
    static int serial = 0;
    const std::string out_path =
        "/tmp/kintrel-cmd-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    const pid_t pid = spawn(argv, out_path);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            // Replaces the status from waitpid, so a timeout returns -1, as does death by a
            // signal.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (output) {
        std::ifstream in(out_path);
        std::stringstream text;
        text << in.rdbuf();
        *output = text.str();
        std::erase(*output, '\r');
    }
    unlink(out_path.c_str());
    return status < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kintrel::xsession
