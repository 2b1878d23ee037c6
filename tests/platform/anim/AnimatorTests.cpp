// The animator: damped parameters, IK goals and the IK pass, in a running engine.
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Platform;

namespace
{

// The engine is a member and so already exists when SetUp registers the animation components. The
// registration lets a scene text name Platform.Animator as a type.
class Animation : public ::testing::Test
{
protected:
    void SetUp() override { RegisterAnimComponents(); }
    TestSupport::TestEngine engine;
};

/// Pins both hands during the IK pass, as a mower's driver does, and counts the passes.
class HandPlacer : public Component
{
public:
    int passes = 0;
    std::vector<int> layers;
    uint64_t lastFrame = 0;
    bool twicePerFrame = false;
    void OnAnimatorIK(int layer) override
    {
        // lastFrame starts at 0, which could also be a real frame number, so the first pass is not
        // compared. Once set, twicePerFrame stays set, and a single double pass is enough to be
        // noticed.
        if (passes > 0 && lastFrame == Time::FrameCount())
            twicePerFrame = true;
        lastFrame = Time::FrameCount();
        ++passes;
        layers.push_back(layer);
        auto* a = GetComponent<Animator>();
        // Only the right hand gets weights. The left hand gets a position without one, and the
        // feet are left alone, so their weights can be checked for the default of 0.
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
        a->SetIKPosition(AvatarIKGoal::RightHand, GetTransform().Position() + Vec3{0.3f, 1, 0.5f});
        a->SetIKRotation(AvatarIKGoal::RightHand, Quat::Euler(0, 30, 0));
        a->SetIKPosition(AvatarIKGoal::LeftHand, GetTransform().Position() + Vec3{-0.3f, 1, 0.5f});
    }
};

TEST_F(Animation, DampedFloatApproachesItsTargetAtTheDampingTimesPace)
{
    // Two animators with a parameter of the same name show that each keeps its own value.
    GameObject& o = engine->CreateObject("Mower");
    Animator& quick = o.AddComponent<Animator>();
    GameObject& p = engine->CreateObject("Other");
    Animator& slow = p.AddComponent<Animator>();
    float previous = 0.0f;
    for (int step = 1; step <= 50; ++step)
    {
        // The arguments after the name are the target, the damping time and the time step. Both
        // animators take the same steps of 0.02 s, and the one with five times the damping time
        // has to lag behind.
        quick.SetFloat("Speed", 1.0f, 0.1f, 0.02f);
        slow.SetFloat("Speed", 1.0f, 0.5f, 0.02f);
        float v = quick.GetFloat("Speed");
        // By step 25 half a second has passed, five damping times, and the value is close to its
        // target. From there on it may stand still but not fall.
        if (step < 25)
        {
            EXPECT_GT(v, previous) << "step " << step; // rises without jumping there
        }
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.0f + 1e-4f);
        EXPECT_LT(slow.GetFloat("Speed"), v);
        previous = v;
        if (step == 1)
        {
            // The first step covers a fifth of the damping time and must not jump towards the
            // target.
            EXPECT_LT(v, 0.2f);
        }
    }
    EXPECT_NEAR(quick.GetFloat("Speed"), 1.0f, 0.01f); // a second is ten damping times
    // Easing back down to 0 works the same way.
    for (int step = 0; step < 50; ++step)
        quick.SetFloat("Speed", 0.0f, 0.1f, 0.02f);
    EXPECT_NEAR(quick.GetFloat("Speed"), 0.0f, 0.01f);
    // Without damping the value is set at once; unknown names read 0.
    quick.SetFloat("Speed", 0.7f);
    EXPECT_FLOAT_EQ(quick.GetFloat("Speed"), 0.7f);
    EXPECT_FLOAT_EQ(quick.GetFloat("NoSuchParameter"), 0.0f);
}

/// Fails in every IK pass.
class JammedHands : public Component
{
public:
    void OnAnimatorIK(int) override { throw std::runtime_error("hands jammed"); }
};

TEST_F(Animation, AFailingIKHandlerIsLoggedAndTheObjectsOtherHandlersStillRun)
{
    // The registered name is what the log message calls the component, so the text expected below
    // depends on it.
    ComponentRegistry::Instance().Add<JammedHands>("Tests.JammedHands");
    GameObject& mower = engine->CreateObject("Mower");
    mower.AddComponent<Animator>();
    mower.AddComponent<JammedHands>();
    HandPlacer& hands = mower.AddComponent<HandPlacer>();
    LogCapture log;
    engine.Frames(3);
    // Three passes in three frames show that the exception of the other handler did not end the
    // pass for the object.
    EXPECT_EQ(hands.passes, 3);
    // One error per frame: the failing handler is called again the next time instead of being
    // dropped after its first failure.
    EXPECT_EQ(log.Count(LogLevel::Error, "OnAnimatorIK of Tests.JammedHands on 'Mower' failed: hands jammed"),
              3);
}

TEST_F(Animation, IKPassRunsOncePerFrameOnTheAnimatorsObjectOnly)
{
    GameObject& mower = engine->CreateObject("Mower");
    // Away from the origin, so that goals given in world space differ from local ones: the right
    // hand is expected at x = 2 + 0.3 and the left at z = 3 + 0.5.
    mower.GetTransform().SetPosition({2, 0, 3});
    mower.AddComponent<Animator>();
    HandPlacer& hands = mower.AddComponent<HandPlacer>();
    GameObject& bystander = engine->CreateObject("Bystander");
    HandPlacer& other = bystander.AddComponent<HandPlacer>(); // no animator on its object

    engine.Frames(5);
    EXPECT_EQ(hands.passes, 5);
    EXPECT_FALSE(hands.twicePerFrame);
    EXPECT_EQ(hands.layers, (std::vector<int>(5, 0)));
    EXPECT_EQ(other.passes, 0);

    Animator& a = *mower.GetComponent<Animator>();
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(a.GetIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(a.GetIKPosition(AvatarIKGoal::RightHand).x, 2.3f);
    EXPECT_FLOAT_EQ(a.GetIKPosition(AvatarIKGoal::LeftHand).z, 3.5f);
    EXPECT_NEAR(Quat::Angle(a.GetIKRotation(AvatarIKGoal::RightHand), Quat::Euler(0, 30, 0)), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);

    // A disabled animator runs no IK pass; a disabled handler is skipped.
    a.SetEnabled(false);
    engine.Frames(2);
    EXPECT_EQ(hands.passes, 5);
    // The animator goes back on before the handler goes off. Otherwise the unchanged count could
    // still be the animator's doing.
    a.SetEnabled(true);
    hands.SetEnabled(false);
    engine.Frames(2);
    EXPECT_EQ(hands.passes, 5);
}

TEST_F(Animation, ClockRunsWhileEnabledAndRestartsOnEnable)
{
    // The animator starts disabled, so the clock can be seen standing still before it first runs.
    const char* scene = R"({ "objects": [
        { "name": "ScoreText", "components": [
            { "type": "Platform.Animator", "m_controller": "AddScore", "m_enabled": false,
              "m_parameters": [ { "name": "Speed", "value": 0.5 } ] } ] } ] })";
    SceneLoader::Result result = SceneLoader::LoadSceneText("test.json", scene);
    // The message is built only when the check fails, so errors[0] is not read from an empty list.
    ASSERT_TRUE(result.errors.empty()) << result.errors[0];
    Animator& a = *GameObject::Find("ScoreText")->GetComponent<Animator>();
    EXPECT_EQ(a.Controller(), "AddScore");
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(a.Enabled());
    engine.Frames(6);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.0f);
    a.SetEnabled(true);
    engine.Frames(30);
    // 30 frames of 1/60 s make 0.5 s. The six frames spent disabled before them add nothing.
    EXPECT_NEAR(a.StateTime(), 0.5f, 1e-4f);
    a.SetEnabled(false);
    engine.Frames(3);
    a.SetEnabled(true);
    engine.Frames(6);
    // Six frames of 1/60 s since the second enable. A clock that had merely paused would show 0.6
    // here.
    EXPECT_NEAR(a.StateTime(), 0.1f, 1e-4f);
}

} // namespace
