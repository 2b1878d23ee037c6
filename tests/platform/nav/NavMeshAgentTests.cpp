// Navigation agents on a field built in code: a ground slab and a wall.
#include "platform/core/engine/Engine.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace
{

// Gives each test its own engine with the ground slab already in it; walls and agents are added by
// the tests that need them. No mesh is built here, so a test has to run a frame before it can rely
// on one.
class Navigation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPhysicsComponents();
        RegisterNavComponents();
        GameObject& ground = engine->CreateObject("Ground");
        // The slab is 1 high, so a centre at -0.5 puts its top at y = 0, the height at which the
        // tests place their agents.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({30, 1, 30});
    }

    /// A wall across x = 0 from z = -8 to 8, 1 thick and 2 high, marked as an obstacle.
    void Wall()
    {
        GameObject& wall = engine->CreateObject("Wall");
        wall.GetTransform().SetPosition({0, 1, 0});
        wall.AddComponent<BoxCollider>().SetSize({1, 2, 16});
        wall.AddComponent<NavMeshObstacle>();
    }

    // Sets speed and acceleration explicitly because the step counts and bounds below rest on
    // them: 4 / 20 = 0.2 s to reach full speed, and 4 * 4 / (2 * 20) = 0.4 units to brake from it.
    NavMeshAgent& Agent(Vec3 position)
    {
        GameObject& o = engine->CreateObject("Agent");
        o.GetTransform().SetPosition(position);
        NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
        agent.SetSpeed(4.0f);
        agent.SetAcceleration(20.0f);
        return agent;
    }

    TestSupport::TestEngine engine;
};

TEST_F(Navigation, AgentGoesRoundAWallAndArrives)
{
    Wall();
    NavMeshAgent& agent = Agent({-8, 0, 0});
    engine.Frame(0.02f); // the first step builds the mesh
    ASSERT_TRUE(NavMesh::Exists());
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    bool arrived = false;
    // 600 steps are 12 s, or up to 48 units at full speed. The way round an end of the wall is
    // roughly 24, so the limit only ends a run that is stuck.
    for (int i = 0; i < 600 && !arrived; ++i)
    {
        engine.Frame(0.02f);
        Vec3 p = agent.GetTransform().Position();
        // Never through the wall, nor within the agent's radius of it.
        if (std::fabs(p.z) < 8.0f)
        {
            // Half the wall's thickness plus 0.4 of the agent's 0.5 radius, which leaves 0.1 of
            // tolerance. The check is limited to the wall's length because beyond its ends the
            // agent has to cross x = 0.
            ASSERT_GE(std::fabs(p.x), 0.5f + 0.4f) << "at step " << i << ": " << p.x << ", " << p.z;
        }
        // Being close is not enough: the path must also have been dropped, so an agent still
        // circling the target does not count as arrived.
        arrived = Vec3::Distance(p, {8, 0, 0}) < 0.1f && !agent.HasPath();
    }
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.05f); // on the ground's top
    EXPECT_NEAR(agent.Destination().x, 8.0f, 0.05f);
}

TEST_F(Navigation, WithPositionUpdateOffOnlyTheNextPositionAdvances)
{
    NavMeshAgent& agent = Agent({-5, 0, 0});
    agent.SetUpdatePosition(false);
    engine.Frame(0.02f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    agent.GetTransform().SetPosition({0, 0, -3}); // where the code keeps it
    float lastX = agent.NextPosition().x;
    for (int i = 0; i < 50; ++i)
    {
        engine.Frame(0.02f);
        EXPECT_GE(agent.NextPosition().x, lastX);
        lastX = agent.NextPosition().x;
    }
    // Fifty steps make 1 s. Speeding up costs about 0.4 of the 4 units, so from x = -5 the agent
    // gets to about -1.4, and -2 leaves some slack.
    EXPECT_GT(lastX, -2.0f); // a second at up to 4 units per second
    Vec3 p = agent.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
}

TEST_F(Navigation, RotationUpdateTurnsTheObjectAlongThePathAndWithoutItOnlyTheNextRotationTurns)
{
    for (bool update : {true, false})
    {
        SCOPED_TRACE(update ? "rotation update on" : "rotation update off");
        NavMeshAgent& agent = Agent({0, 0, -6});
        agent.SetUpdatePosition(false);
        agent.SetUpdateRotation(update);
        // At 0.02 s a step this is 1.8 degrees, so after one step the forward x is about sin(1.8)
        // = 0.03, well under the 0.2 checked below.
        agent.SetAngularSpeed(90.0f);
        engine.Frame(0.02f);
        ASSERT_TRUE(agent.SetDestination({6, 0, -6})); // straight along +x
        engine.Frame(0.02f);
        // From facing +z, a quarter turn at 90 degrees per second: not there after one step.
        EXPECT_LT((agent.NextRotation() * Vec3::Forward()).x, 0.2f);
        // 60 steps are 1.2 s, enough for 108 degrees, so the quarter turn is finished with some
        // time to spare.
        engine.Frames(60, 0.02f);
        const Vec3 f = agent.NextRotation() * Vec3::Forward();
        EXPECT_GT(f.x, 0.99f);
        EXPECT_NEAR(f.y, 0.0f, 1e-4f);
        const Vec3 object = agent.GetTransform().Forward();
        if (update)
        {
            EXPECT_GT(object.x, 0.99f) << "the object turns with the agent";
        }
        else
        {
            EXPECT_GT(object.z, 0.99f) << "the object is left as it was";
        }
        // Both cases share one engine and start at the same spot, so the old agent is removed and
        // a frame run before the next one is created.
        Destroy(agent.GetGameObject());
        engine.Frame(0.02f);
    }
}

TEST_F(Navigation, StoppingDistanceStopsShortOfTheDestination)
{
    NavMeshAgent& agent = Agent({-6, 0, 3});
    agent.SetStoppingDistance(2.0f);
    engine.Frame(0.02f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 3}));
    engine.Frames(300, 0.02f);
    // Braking starts in time to come to rest about 2 short of x = 6.
    float x = agent.GetTransform().Position().x;
    // The aim is x = 6 - 2 = 4, and the bounds allow for stopping slightly early or late. The path
    // must be gone as well, although the destination itself was never reached.
    EXPECT_GT(x, 3.6f);
    EXPECT_LT(x, 4.3f);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(Navigation, AgentsShareOneCrowdAndSwapSidesSteeringRoundEachOtherWhenTheySeeEachOtherInTime)
{
    using Avoidance = NavMeshAgent::ObstacleAvoidance;
    struct Case
    {
        Avoidance quality;
        float range; ///< 0: the default, twelve radii
        bool steersRound;
    };
    // The default range is 12 * 0.5 = 6, and 5 is still early enough to steer round. A range of
    // 1.05 barely exceeds the two radii together, so those agents notice each other only when
    // almost touching and behave as if avoidance were off.
    const Case cases[] = {{Avoidance::LowQuality, 0.0f, true},  {Avoidance::MediumQuality, 0.0f, true},
                          {Avoidance::GoodQuality, 0.0f, true}, {Avoidance::HighQuality, 0.0f, true},
                          {Avoidance::LowQuality, 5.0f, true},  {Avoidance::GoodQuality, 1.05f, false},
                          {Avoidance::None, 0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("quality " + std::to_string(static_cast<int>(c.quality)) + ", range " +
                     std::to_string(c.range));
        // The starting lines are 0.4 apart in z, less than the combined radii of 1, so the agents
        // cannot simply pass by holding their lines.
        NavMeshAgent& a = Agent({-6, 0, 0.2f});
        NavMeshAgent& b = Agent({6, 0, -0.2f});
        for (NavMeshAgent* agent : {&a, &b})
        {
            agent->SetObstacleAvoidanceType(c.quality);
            agent->SetAvoidanceRange(c.range);
        }
        engine.Frame(0.02f);
        ASSERT_TRUE(a.SetDestination({6, 0, 0}));
        ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
        float closest = 100.0f;
        // 8 s for a crossing of 12 units, which takes about 3.2 s unhindered; the rest is room for
        // the detour. Arrival is required in all cases, with avoidance or without.
        for (int i = 0; i < 400; ++i)
        {
            engine.Frame(0.02f);
            closest =
                std::min(closest, Vec3::Distance(a.GetTransform().Position(), b.GetTransform().Position()));
        }
        EXPECT_LT(Vec3::Distance(a.GetTransform().Position(), {6, 0, 0}), 0.3f);
        EXPECT_LT(Vec3::Distance(b.GetTransform().Position(), {-6, 0, 0}), 0.3f);
        // Radius 0.5 each: keeping their distance alone brings them to about 1, steering round to more.
        if (c.steersRound)
        {
            EXPECT_GT(closest, 1.2f);
        }
        else
        {
            EXPECT_LT(closest, 1.2f);
        }
        Destroy(a.GetGameObject());
        Destroy(b.GetGameObject());
        engine.Frame(0.02f);
    }
}

TEST_F(Navigation, DestinationsOffTheMeshAreRefused)
{
    NavMeshAgent& agent = Agent({0, 0, 0});
    // The mesh has to exist first. Without it the destination would be remembered for later, as
    // the last test shows, instead of being judged against the ground.
    engine.Frame(0.02f);
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent.HasPath());
    Vec3 hit;
    // Half a unit above the ground is within the search distance of 1, while the point 5 units up
    // is not, although both lie over walkable ground.
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.5f, 3}, hit, 1.0f));
    EXPECT_NEAR(hit.y, 0.0f, 0.25f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 3}, hit, 1.0f));
}

TEST_F(Navigation, ADestinationSetBeforeTheMeshExistsIsPlannedOnceItDoes)
{
    NavMeshAgent& agent = Agent({-4, 0, -4});
    // The return value is left unchecked, since what matters is that the agent sets off later. The
    // 8 units take about 2.2 s of the 3 s that follow.
    agent.SetDestination({4, 0, -4}); // no mesh yet: remembered
    engine.Frames(150, 0.02f);
    EXPECT_LT(Vec3::Distance(agent.GetTransform().Position(), {4, 0, -4}), 0.2f);
}

} // namespace
