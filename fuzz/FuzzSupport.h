#pragma once
// Shared by the fuzz targets: a check that stops the run with a readable
// message (libFuzzer then saves the input), and a scratch folder per process.
#include "platform/core/runtime/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace FuzzSupport
{

[[noreturn]] inline void Fail(std::string_view what)
{
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

inline void Check(bool holds, std::string_view what)
{
    if (!holds)
        Fail(what);
}

/// A folder of this process's own, under $PELLORA_FUZZ_SCRATCH or in memory when
/// /dev/shm exists (saves flush to disk on every write, and the disk would set
/// the pace). Removed at a normal exit.
inline const std::string& ScratchDir()
{
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string& dir = *new std::string(
        []
        {
            const char* chosen =
                std::getenv("PELLORA_FUZZ_SCRATCH"); // scripts/fuzz.sh cleans it up after crashes
            std::filesystem::path base = chosen                                ? chosen
                                         : std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                                                               : "/tmp";
            std::filesystem::path d = base / ("pellora-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            return d.string();
        }());
    static const bool cleanup = []
    {
        std::atexit(
            []
            {
                std::error_code ec;
                std::filesystem::remove_all(ScratchDir(), ec);
            });
        return true;
    }();
    (void)cleanup;
    return dir;
}

inline void WriteFile(const std::string& path, std::string_view bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(out.good(), "cannot write " + path);
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Logged lines go to the checks, not to the terminal: a fuzz run logs millions.
inline void QuietLog()
{
    Platform::Log::SetEchoToStderr(false);
}

} // namespace FuzzSupport
