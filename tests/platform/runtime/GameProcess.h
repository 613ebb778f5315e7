#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace df::test {

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs the game binary with `args` (already quoted for the shell), with the environment
// assignments of `env` added, and waits for it.
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
    const std::string cmd =
        (env.empty() ? "" : "env " + env + " ") + DARTFALL_BINARY + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace df::test
