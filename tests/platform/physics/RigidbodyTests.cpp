// Rigid bodies in real scenes: impulses, forces, move-to-position, gravity, sleep at rest.
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using namespace PhysicsTest;

namespace
{

class Rigidbodies : public ::testing::Test
{
protected:
    void SetUp() override { RegisterPhysicsComponents(); }

    GameObject& Ground()
    {
        GameObject& g = engine->CreateObject("Ground");
        g.GetTransform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        return g;
    }
    /// A 1 kg dynamic ball of radius 0.25.
    Rigidbody& Ball(Vec3 position)
    {
        GameObject& o = engine->CreateObject("Ball");
        o.GetTransform().SetPosition(position);
        Rigidbody& body = o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>().SetRadius(0.25f);
        return body;
    }

    /// A ball that fell on the ground and has lain there long enough to sleep.
    Rigidbody& SleepingBall(float z = 0.0f)
    {
        Rigidbody& body = Ball({0, 1, z});
        engine.Frames(300);
        EXPECT_TRUE(body.IsSleeping());
        return body;
    }

    TestSupport::TestEngine engine;
};

TEST_F(Rigidbodies, ImpulseGivesItsVelocityAtOnce)
{
    Rigidbody& body = Ball({0, 3, 0});
    body.AddForce({7, 3, 0}, ForceMode::Impulse);
    Vec3 v = body.Velocity();
    EXPECT_FLOAT_EQ(v.x, 7.0f);
    EXPECT_FLOAT_EQ(v.y, 3.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST_F(Rigidbodies, ThrownRightAfterPlacementFliesFromTheNewPlace)
{
    // As a gem is popped: created, placed, pushed, all in one frame.
    Rigidbody& body = Ball({0, 0, 0});
    body.GetTransform().SetPosition({10, 2, 0});
    body.AddForce({7, 3, 0}, ForceMode::Impulse);
    engine.Frame(0.02f);
    Vec3 p = body.GetTransform().Position();
    EXPECT_NEAR(p.x, 10.0f + 7.0f * 0.02f, 1e-4f);
    EXPECT_GT(p.y, 2.0f);
    EXPECT_LT(body.Velocity().y, 3.0f); // gravity took its share
}

TEST_F(Rigidbodies, MoveToPositionEachStepEndsWhereItWasSent)
{
    Ground();
    class Steerer : public Component
    {
    public:
        Vec3 sent;
        int steps = 0;
        void FixedUpdate() override
        {
            auto* body = GetComponent<Rigidbody>();
            body->SetVelocity({});
            ++steps;
            sent = GetTransform().Position() + Vec3{0.04f, 0, 0.03f};
            body->MovePosition(sent);
        }
    };
    Rigidbody& body = Ball({0, 0.25f, 0});
    body.SetFreezeRotation(true);
    auto& steer = body.GetGameObject().AddComponent<Steerer>();
    engine.Frames(60);
    ASSERT_EQ(steer.steps, 50);
    Vec3 p = body.GetTransform().Position();
    EXPECT_NEAR(p.x, steer.sent.x, 1e-5f);
    EXPECT_NEAR(p.z, steer.sent.z, 1e-5f);
    EXPECT_NEAR(p.y, 0.25f, 0.01f); // resting on the ground all the way
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
}

TEST_F(Rigidbodies, KinematicBodyEndsExactlyWhereItWasSent)
{
    GameObject& mower = Mower(*engine, {0, 0, 0});
    auto& driver = mower.AddComponent<Driver>();
    driver.step = {0.1f, 0, -0.05f};
    engine.Frames(30); // 25 steps
    Vec3 p = mower.GetTransform().Position();
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.z, -1.25f, 1e-4f);
    EXPECT_FLOAT_EQ(mower.GetComponent<Rigidbody>()->Position().x, p.x);
}

TEST_F(Rigidbodies, ContinuousForceAcceleratesByForceOverMass)
{
    class Pusher : public Component
    {
    public:
        void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({4, 0, 0}); }
    };
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.GetGameObject().AddComponent<Pusher>();
    engine.Frames(30); // 25 steps of 0.02 s at 2 units/s^2
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.5f * 2.0f * 0.5f * 0.5f, 0.02f);
}

TEST_F(Rigidbodies, FallingBodyComesToRestOnTheGround)
{
    Ground();
    Rigidbody& body = Ball({0, 2, 0});
    engine.Frames(180);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
}

TEST_F(Rigidbodies, TeleportingThroughTheTransformKeepsTheBodyInStep)
{
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    engine.Frame(0.02f);
    body.GetTransform().SetPosition({0, 0, 5});
    EXPECT_FLOAT_EQ(body.Position().z, 5.0f);
    engine.Frame(0.02f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(body.GetTransform().Position().z, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 1.0f);
}

TEST_F(Rigidbodies, ABodyAtRestSleepsAndEveryCallThatMovesItWakesIt)
{
    struct Case
    {
        const char* call;
        void (*wake)(Rigidbody&);
    };
    const Case cases[] = {
        {"SetVelocity",
         [](Rigidbody& b) {
             b.SetVelocity({2, 0, 0});
         }},
        {"AddForce",
         [](Rigidbody& b) {
             b.AddForce({1, 0, 0}, ForceMode::Impulse);
         }},
        {"SetAngularVelocity",
         [](Rigidbody& b) {
             b.SetAngularVelocity({0, 0, -8});
         }},
        {"a transform teleport",
         [](Rigidbody& b) {
             b.GetTransform().SetPosition(b.GetTransform().Position() + Vec3{0, 1, 0});
         }},
        {"MovePosition",
         [](Rigidbody& b) {
             b.MovePosition(b.GetTransform().Position() + Vec3{0, 1, 0});
         }},
    };
    Ground();
    float z = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        Rigidbody& body = SleepingBall(z += 3.0f);
        EXPECT_EQ(body.Velocity(), Vec3()) << "a sleeping body does not creep";
        const Vec3 rest = body.GetTransform().Position();
        EXPECT_EQ(std::count(PhysicsSystem::Get().World().MovedBodies().begin(),
                             PhysicsSystem::Get().World().MovedBodies().end(), body.WorldId()),
                  0)
            << "the step leaves a sleeping body where it lies";
        c.wake(body);
        engine.Frames(6);
        EXPECT_FALSE(body.IsSleeping());
        EXPECT_GT((body.GetTransform().Position() - rest).Length(), 0.01f) << "it moves again";
    }
}

TEST_F(Rigidbodies, AMovingKinematicBodyWakesASleepingOneAndPushesItAlong)
{
    Ground();
    Rigidbody& ball = SleepingBall();
    GameObject& pusher = engine->CreateObject("Pusher");
    pusher.GetTransform().SetPosition({-1.5f, 0.25f, 0});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    pusher.AddComponent<Driver>().step = {0.05f, 0, 0};
    engine.Frames(90); // 75 steps: 3.75 units, through where the ball lay
    EXPECT_GT(ball.GetTransform().Position().x, 1.0f) << "pushed ahead of the kinematic body";
}

TEST_F(Rigidbodies, ASleepingBodyFallsWhenWhatItRestsOnGoes)
{
    GameObject& ground = Ground();
    Rigidbody& ball = SleepingBall();
    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    engine.Frames(30);
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

} // namespace
