// Cold start to the first frame, headless: the real binary started as a fresh
// process (`pellora --headless --frames 1`), its own scene, one frame, its exit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program; the child gets this process's
// environment through it.
extern char** environ;

namespace
{

void BM_ColdStartToFirstFrame(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pellora-bench-cold-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string binary = PELLORA_BINARY;
    std::string data = dir.string();
    // The array holds pointers into `binary` and `data`, so both strings must stay alive and
    // unchanged while the loop runs. The null entry ends the list for posix_spawn.
    const char* argv[] = {binary.c_str(), "--headless", "--frames",  "1",    "--data-dir",
                          data.c_str(),   "--events",   "/dev/null", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // These opens happen in the child alone, on descriptors 1 and 2, so the benchmark's own report
    // still prints.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), &quiet, nullptr, const_cast<char* const*>(argv), environ) != 0)
        {
            state.SkipWithError("the game binary did not start");
            break;
        }
        int status = 0;
        // Waiting for the exit makes the measured time cover the whole process life, shutdown
        // included, and reaps the child.
        waitpid(pid, &status, 0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // A child killed by a signal fails the first test, a nonzero exit code the second.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
