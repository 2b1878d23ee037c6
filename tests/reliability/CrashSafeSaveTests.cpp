// Kills a process with SIGKILL at random moments while it saves in a loop, and
// checks after every kill that the save file loads and holds one whole
// generation of the data: the last one saved, or the one being saved.
#include "app/services/LocalSaveData.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "tests/support/SaveFileFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using MirvoLib::LocalSaveData;

namespace
{

constexpr int SLOTS = 8;

/// The value of a slot in generation `gen`; lengths change with the generation,
/// so a torn file would not even have the right size.
std::string SlotValue(int slot, int gen)
{
    return "g" + std::to_string(gen) + "s" + std::to_string(slot) + ":" +
           std::string(static_cast<size_t>((gen * 7 + slot * 13) % 61),
                       static_cast<char>('a' + (gen + slot) % 26));
}

void WriteGeneration(LocalSaveData& store, int gen)
{
    store.SetInt("gen", gen);
    for (int s = 0; s < SLOTS; ++s)
        store.SetString("slot" + std::to_string(s), SlotValue(s, gen));
}

/// Progress reports from the saving process: 'S' before a save of a generation, 'D' after it.
struct Report
{
    char what;
    int32_t gen;
};

[[noreturn]] void SaveForever(int reportFd, uint32_t seed)
{
    Platform::Random::InitState(seed);
    Platform::Engine engine;
    LocalSaveData& store = LocalSaveData::Create();
    int gen = store.GetInt("gen", 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) // the parent kills long before
    {
        ++gen;
        WriteGeneration(store, gen);
        Report started{'S', gen};
        (void)!::write(reportFd, &started, sizeof started);
        store.Save();
        Report done{'D', gen};
        (void)!::write(reportFd, &done, sizeof done);
    }
    ::_exit(3);
}

struct Round
{
    int lastStarted = -1;
    int lastDone = -1;
};

Round ReadReports(int fd)
{
    Round r;
    Report rep{};
    while (::read(fd, &rep, sizeof rep) == static_cast<ssize_t>(sizeof rep))
        (rep.what == 'S' ? r.lastStarted : r.lastDone) = rep.gen;
    return r;
}

int RoundsToRun()
{
    const char* env = std::getenv("PELLORA_KILL_ROUNDS");
    return env ? std::max(1, std::atoi(env)) : 300;
}

class CrashSafeSave : public TestSupport::SaveFileFixture
{
};

} // namespace

TEST_F(CrashSafeSave, EveryKillDuringSavesLeavesTheOldOrTheNewDataWhole)
{
    {
        Platform::Engine engine;
        WriteGeneration(LocalSaveData::Create(), 0);
    } // destroying the store saves generation 0

    std::mt19937 rng(20200907);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    const int rounds = RoundsToRun();
    int expected = 0; // the generation on disk before the round
    int killsDuringSave = 0;
    int heldNew = 0;
    for (int round = 0; round < rounds; ++round)
    {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(fds[0]);
            SaveForever(fds[1], static_cast<uint32_t>(round + 1));
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself (status " << status << ")";
        Round r = ReadReports(fds[0]);
        ::close(fds[0]);
        if (r.lastStarted > r.lastDone)
            ++killsDuringSave;

        Platform::LogCapture log;
        Platform::Engine engine;
        LocalSaveData& store = LocalSaveData::Create();
        ASSERT_EQ(log.Count(Platform::LogLevel::Error), 0)
            << "round " << round << ": the file did not load: " << log.Lines().front().text;
        ASSERT_FALSE(std::filesystem::exists(SavePath() + ".bad")) << "round " << round;
        ASSERT_FALSE(store.IsFirstOpen()) << "round " << round << ": the save file vanished";
        int gen = store.GetInt("gen", -1);
        int lastDone = r.lastDone >= 0 ? r.lastDone : expected;
        int lastStarted = std::max(r.lastStarted, lastDone);
        ASSERT_TRUE(gen == lastDone || gen == lastStarted)
            << "round " << round << ": the file holds generation " << gen << ", but the last save done was "
            << lastDone << " and the last one begun " << lastStarted;
        for (int s = 0; s < SLOTS; ++s)
            ASSERT_EQ(store.GetString("slot" + std::to_string(s), ""), SlotValue(s, gen))
                << "round " << round << ": slot " << s << " is not of generation " << gen;
        if (gen != expected)
            ++heldNew;
        expected = gen;
    } // each round's store saves what it loaded when its engine goes

    std::printf("kill test: %d kills, %d during a save, %d files held newer data, 0 unreadable, 0 mixed\n",
                rounds, killsDuringSave, heldNew);
    RecordProperty("kills", rounds);
    RecordProperty("killsDuringSave", killsDuringSave);
    EXPECT_GT(killsDuringSave, 0) << "no kill landed inside a save; the test proved nothing";
    EXPECT_GT(heldNew, 0) << "no round got as far as a completed save";
}
