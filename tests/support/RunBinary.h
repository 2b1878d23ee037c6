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
    std::string output; ///< stdout and stderr together (stdout alone with RunOptions::stdoutOnly)
};

struct RunOptions
{
    std::string environment; ///< prefixed to the command ("VAR=value ...")
    int timeoutSeconds = 0;  ///< stopped (exit code 124) after this long; 0: no limit
    bool stdoutOnly = false; ///< stderr is dropped instead of captured
};

/// Runs `command` with the shell and captures what it writes to its stdout.
inline RunResult RunCommand(const std::string& command)
{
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

/// Arguments must be shell-safe.
inline RunResult RunPellora(const std::string& arguments, const RunOptions& options)
{
    std::string timeout =
        options.timeoutSeconds > 0 ? "timeout -s KILL " + std::to_string(options.timeoutSeconds) + " " : "";
    std::string command = options.environment + " " + timeout + PELLORA_BINARY + " " + arguments +
                          (options.stdoutOnly ? " 2>/dev/null" : " 2>&1");
    return RunCommand(command);
}

/// `environment` is prefixed to the command ("VAR=value ..."); arguments must be shell-safe.
inline RunResult RunPellora(const std::string& arguments, const std::string& environment = "")
{
    return RunPellora(arguments, RunOptions{environment, 0, false});
}

} // namespace TestSupport
