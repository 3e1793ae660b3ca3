#pragma once
// Runs a shell command line (a real run of zkgame) to its end: its exit code
// and everything it wrote.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ShellRun {
    int exitCode = -1;   // -1: it did not exit by itself
    std::string output;  // stdout and stderr
};

inline ShellRun runShell(const std::string& command) {
    ShellRun r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
