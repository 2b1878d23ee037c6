// Rigid bodies in real scenes: impulses, forces, move-to-position, gravity.
#include "platform/physics/Physics.h"
#include "tests/support/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace PhysicsTest;

namespace
{

// Each test gets its own engine. A test builds bodies through the helpers, advances the engine by
// frames, then reads the result back from the body or its transform.
class Rigidbodies : public ::testing::Test
{
protected:
    void SetUp() override { RegisterPhysicsComponents(); }

    // The box is 1 high and centred at -0.5, so its top face lies at y = 0. A ball of radius 0.25
    // therefore rests with its centre at 0.25.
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

    TestSupport::TestEngine engine;
};

TEST_F(Rigidbodies, ImpulseGivesItsVelocityAtOnce)
{
    Rigidbody& body = Ball({0, 3, 0});
    // With a mass of 1 the impulse equals the velocity change. The velocity is read before any
    // frame has run, so it must not wait for the next step.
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
    // One step at 7 units/s covers 0.14, so x must be 10.14. A body still standing at its creation
    // point would end near 0.14.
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
            // Clearing the velocity each step keeps gravity's pull from building up from one step
            // to the next, so the requested move decides where the body goes.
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
    // 60 frames at 1/60 s make one second, which is 50 steps of 0.02 s. At 0.04 per step in x that
    // gives the 2.0 expected below.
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
    // 25 steps of 0.1 and -0.05 add up to 2.5 in x and -1.25 in z.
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
    // Half of a t squared is 0.25 for a = 2 and t = 0.5. Summing in steps lands slightly off that,
    // for example at 0.26 when velocity is updated before position, hence the wide tolerance.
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
    // Read before the next frame, so the body has to take over a transform change at once. The
    // following step then adds 1 x 0.02 in x from the new place, with the velocity kept.
    EXPECT_FLOAT_EQ(body.Position().z, 5.0f);
    engine.Frame(0.02f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(body.GetTransform().Position().z, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 1.0f);
}

} // namespace
