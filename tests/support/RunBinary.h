#pragma once
// Runs build/pellora with arguments and captures its output, for command-line tests.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace TestSupport
{

struct RunResult
{
    int exitCode = -1;
    std::string output; ///< stdout and stderr together
};

/// `environment` is prefixed to the command ("VAR=value ..."); arguments must be shell-safe.
inline RunResult RunPellora(const std::string& arguments, const std::string& environment = "")
{
    std::string command = environment + " " + PELLORA_BINARY + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace TestSupport
