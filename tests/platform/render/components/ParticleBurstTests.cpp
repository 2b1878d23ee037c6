/*
 * Checks particle bursts at two levels. The component tests switch an object on and off, run
 * engine frames, and count plays and the live pieces in the render system's pool. The pool tests
 * skip the component and drive emission, stepping and queueing by hand, so lifetime and seeding
 * can be checked with exact time steps.
 */
#include "platform/render/components/ParticleBurst.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gpu/ParticlePool.h"
#include "platform/render/gpu/RenderQueue.h"
#include "platform/render/meshes/MeshLibrary.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

class ParticleBurstTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterRenderComponents(); }
    TestSupport::TestEngine engine;
    RenderSystem& Render() { return engine->GetSystem<RenderSystem>(); }
};

// The effects run headless too: the pieces are simulated whether or not a window draws them.
TEST_F(ParticleBurstTest, AnEffectBurstsWhenItBecomesActiveAndAgainWhenSwitchedBackOn)
{
    GameObject& o = GameObject::Create("CutEffect");
    ParticleBurst& burst = o.AddComponent<ParticleBurst>();
    burst.SetCount(6);
    engine.Frame();
    EXPECT_EQ(burst.PlayCount(), 1);
    // One play emits the whole count at once, and the pieces land in the render system's pool, not
    // in the component.
    EXPECT_EQ(Render().Particles().LiveCount(), 6u);
    engine.Frames(5);
    EXPECT_EQ(burst.PlayCount(), 1) << "once per activation";
    o.SetActive(false);
    engine.Frame();
    o.SetActive(true);
    engine.Frame();
    EXPECT_EQ(burst.PlayCount(), 2);
}

TEST_F(ParticleBurstTest, AnInactiveEffectWaitsForItsActivation)
{
    GameObject& o = GameObject::Create("ClearEffect");
    o.SetActive(false);
    // The component is added to an object that is already inactive, so adding it must not count as
    // an activation.
    ParticleBurst& burst = o.AddComponent<ParticleBurst>();
    engine.Frames(3);
    EXPECT_EQ(burst.PlayCount(), 0);
    o.SetActive(true);
    engine.Frame();
    EXPECT_EQ(burst.PlayCount(), 1);
}

TEST_F(ParticleBurstTest, ARepeatingEffectBurstsAtItsIntervalWhileActive)
{
    GameObject& o = GameObject::Create("Fireworks");
    ParticleBurst& burst = o.AddComponent<ParticleBurst>();
    burst.SetRepeatInterval(0.5f);
    engine.Frames(70); // a little over a second: the first burst and two repeats
    // 70 frames are about 1.17 s: bursts fall at 0, 0.5 and 1.0 s, and the next is not due until
    // 1.5 s.
    EXPECT_EQ(burst.PlayCount(), 3);
}

TEST_F(ParticleBurstTest, PiecesFallAndDieAfterTheirLifetime)
{
    ParticlePool pool;
    BurstSettings settings;
    settings.count = 10;
    settings.lifetime = 0.5f;
    pool.Emit(settings, {0, 1, 0}, 42);
    ASSERT_EQ(pool.LiveCount(), 10u);
    RenderQueue queue;
    // Queueing adds one instance for each live piece.
    pool.AppendTo(queue);
    EXPECT_EQ(queue.InstanceCount(), 10u);
    for (int i = 0; i < 20; ++i)
        pool.Update(1.0f / 60.0f);
    EXPECT_EQ(pool.LiveCount(), 10u) << "a third of a second in, all are alive";
    // Together with the first 20 steps this is 50 / 60 = 0.83 s, beyond the longest life of 0.5 x
    // 1.2 = 0.6 s.
    for (int i = 0; i < 30; ++i)
        pool.Update(1.0f / 60.0f);
    EXPECT_EQ(pool.LiveCount(), 0u) << "past 0.5 s x 1.2 they are gone";
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSameBurst)
{
    BurstSettings settings;
    settings.count = 5;
    ParticlePool a, b;
    a.Emit(settings, {}, 7);
    b.Emit(settings, {}, 7);
    // Both pools are moved on by the same step, so the comparison covers the velocities drawn from
    // the seed as well as the starting points.
    a.Update(0.1f);
    b.Update(0.1f);
    RenderQueue qa, qb;
    a.AppendTo(qa);
    b.AppendTo(qb);
    std::vector<float> xa, xb;
    qa.ForEachBatch(
        [&](const RenderQueue::Batch& batch)
        {
            // The last element of the first row is the instance's x translation.
            for (const InstanceData& d : batch.instances)
                xa.push_back(d.row0[3]);
        });
    qb.ForEachBatch(
        [&](const RenderQueue::Batch& batch)
        {
            for (const InstanceData& d : batch.instances)
                xb.push_back(d.row0[3]);
        });
    // The floats are compared exactly and in order, so equal seeds must give the same pieces in
    // the same sequence, not merely similar ones.
    EXPECT_EQ(xa, xb);
}

} // namespace
