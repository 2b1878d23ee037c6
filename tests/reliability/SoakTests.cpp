// Plays the game scene round after round, headless, reloading the scene between
// rounds as the ranking screen's control does, and compares what is alive after
// rounds that build the same field: every engine object and component, task,
// physics body and collider, navigation agent and UI canvas must be released
// with its scene, and the allocated memory must not creep upwards.
//
// PELLORA_SOAK_ROUNDS sets the rounds (default 20; scripts/soak.sh plays 200).
// The figures of each sampled round are printed, one line each.
#include "game/field/BreakObjectManager.h"
#include "game/round/RoundDirector.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/ObjectId.h"
#include "platform/core/runtime/Memory.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <string>

// Under AddressSanitizer malloc is the sanitizer's, and glibc's counters stand still.
#if defined(__SANITIZE_ADDRESS__)
#define PELLORA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLORA_SOAK_ASAN 1
#endif
#endif
#ifndef PELLORA_SOAK_ASAN
#define PELLORA_SOAK_ASAN 0
#endif
#if PELLORA_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

using namespace Platform;
using ReliabilityTests::HeadlessGame;

namespace
{

/// What is alive at the moment a freshly loaded field is ready.
struct Sample
{
    int level = 0;
    int64_t allocatedBytes = 0; ///< through operator new
    int64_t heapBytes = 0;      ///< every malloc in use, the libraries' too (Bullet, Detour)
    int64_t residentBytes = 0;
    size_t objects = 0;
    uint32_t liveHandles = 0; ///< objects and components in the handle table
    size_t tasks = 0;
    size_t bodies = 0;
    size_t colliders = 0;
    size_t agents = 0;
    size_t canvases = 0;

    bool SameLiveCounts(const Sample& o) const
    {
        return objects == o.objects && liveHandles == o.liveHandles && tasks == o.tasks &&
               bodies == o.bodies && colliders == o.colliders && agents == o.agents && canvases == o.canvases;
    }
};

Sample TakeSample(Engine& engine, int level)
{
    Sample s;
    s.level = level;
    s.allocatedBytes = Memory::AllocatedBytes();
#if PELLORA_SOAK_ASAN
    s.heapBytes = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 heap = mallinfo2();
    s.heapBytes = static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
    s.residentBytes = Memory::ResidentBytes();
    s.objects = engine.ObjectCount();
    s.liveHandles = ObjectTable::LiveCount();
    s.tasks = engine.Tasks().Count();
    PhysicsWorld& world = PhysicsSystem::Get().World();
    s.bodies = world.BodyCount();
    s.colliders = world.ColliderCount();
    s.agents = NavigationSystem::Get().AgentCount();
    s.canvases = UI::Canvas::AllRootCanvases().size();
    return s;
}

void Print(int round, const Sample& s)
{
    std::printf(
        "soak: after round %3d (level %3d): allocated %9lld B, heap %9lld B, resident %9lld B, "
        "objects %5zu, handles %5u, tasks %3zu, bodies %2zu, colliders %5zu, agents %2zu, canvases %2zu\n",
        round, s.level, static_cast<long long>(s.allocatedBytes), static_cast<long long>(s.heapBytes),
        static_cast<long long>(s.residentBytes), s.objects, s.liveHandles, s.tasks, s.bodies, s.colliders,
        s.agents, s.canvases);
    std::fflush(stdout);
}

int Rounds()
{
    const char* env = std::getenv("PELLORA_SOAK_ROUNDS");
    return env ? std::atoi(env) : 40;
}

} // namespace

TEST(Soak, RoundsThatBuildTheSameFieldLeaveTheSameThingsAliveAndNoMoreMemory)
{
    // Fields repeat every pattern count levels, so the rounds compared are that far apart, from the
    // first repeat of level 0's field on.
    const int rounds = Rounds();
    int period = 0;

    TestSupport::TempDir dir("pellora-soak");
    std::map<int, Sample> samples; // by rounds finished before the field was built
    {
        HeadlessGame game(PELLORA_ASSET_DIR, dir.File("data"));
        ASSERT_TRUE(game.LoadScene("Game"));
        Handle<Component> sampledField;
        while (samples.size() <= static_cast<size_t>(rounds))
        {
            // The field of the round just finished stays ready until the reload; wait for the next one.
            bool ready = game.RunUntil(
                [&]
                {
                    Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
                    return field && field->IsReady() && Handle<Component>(field) != sampledField;
                },
                60 * 60 * 10);
            int finished = Pellora::RoundDirector::RoundsFinished();
            ASSERT_TRUE(ready) << "no new field within ten minutes of game time after round " << finished;
            Pellora::BreakObjectManager* field = Pellora::BreakObjectManager::Instance();
            sampledField = Handle<Component>(field);
            if (period == 0)
            {
                period = static_cast<int>(field->PatternCount());
                ASSERT_TRUE(period > 0 && rounds >= 2 * period && rounds % period == 0)
                    << "PELLORA_SOAK_ROUNDS must be a multiple of the " << period
                    << " level patterns, at least twice that";
            }
            EXPECT_EQ(game.Log().Count(LogLevel::Error), 0) << "round " << finished << " logged an error";
            game.ClearLog();
            samples[finished] = TakeSample(game.Engine(), field->Level());
            if (finished == period || finished % 10 == 0 || finished == rounds)
                Print(finished, samples[finished]);
        }
    }

    const int baseline = period;
    const Sample& first = samples.at(baseline);
    const Sample& last = samples.at(rounds);
    for (int r = baseline; r <= rounds; r += period)
        EXPECT_TRUE(samples.at(r).SameLiveCounts(first))
            << "round " << r << " differs from round " << baseline
            << " in what is alive after the same field is built";
    auto growth = [](int64_t from, int64_t to)
    { return static_cast<double>(to - from) / static_cast<double>(from); };
    const double allocated = growth(first.allocatedBytes, last.allocatedBytes);
    const double heap = growth(first.heapBytes, last.heapBytes);
    std::printf(
        "soak: after round %d against round %d: allocated %+.2f %%, heap %+.2f %%, resident %+.2f %%\n",
        rounds, baseline, 100.0 * allocated, 100.0 * heap,
        100.0 * growth(first.residentBytes, last.residentBytes));
    EXPECT_LT(allocated, 0.03) << "memory allocated through new grows across scene reloads";
    EXPECT_LT(heap, 0.03) << "the heap in use (the libraries' allocations too) grows across scene reloads";
}
