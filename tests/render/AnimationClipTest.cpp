/*
 * Checks the clip kinds and the hand IK component by running engine frames and reading transforms
 * and text alpha afterwards. Each test builds a small hierarchy, sets values on the animator or
 * the clip, advances a counted number of frames and compares the result with a bound or a
 * tolerance. Frame counts stand for time at 60 frames a second, so 30 frames are half a second.
 */
#include "platform/render/AnimationClip.h"

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/HandIK.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/TextMesh.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;

namespace
{

class AnimationClipTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so these registrations are repeated within one
    // process and must tolerate that.
    void SetUp() override
    {
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        RegisterAnimComponents();
    }

    // A mower root with an animator and a "Body" child carrying the clip.
    struct Mower
    {
        Animator* animator;
        Transform* body;
        AnimationClip* clip;
    };
    // The animator sits on the root and the clip on its child, so the bob and pop tests also show
    // that a clip obeys an animator above it.
    Mower MakeMower(ClipKind kind)
    {
        GameObject& root = GameObject::Create("Mower");
        Animator& animator = root.AddComponent<Animator>();
        GameObject& body = GameObject::Create("Body");
        body.GetTransform().SetParent(&root.GetTransform());
        // The tests measure motion from this height: the bob stays around 0.5 and the pop ends 1.0
        // above it.
        body.GetTransform().SetLocalPosition({0, 0.5f, 0});
        AnimationClip& clip = body.AddComponent<AnimationClip>();
        clip.SetKind(kind);
        return {&animator, &body.GetTransform(), &clip};
    }

    // Highest minus lowest local height of `t` over `frames` frames.
    float HeightRange(Transform& t, int frames)
    {
        // Both bounds start far outside the heights in use, so the first frame replaces them. With
        // zero frames the result would be -2e9.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame();
            lo = std::min(lo, t.LocalPosition().y);
            hi = std::max(hi, t.LocalPosition().y);
        }
        return hi - lo;
    }

    TestSupport::TestEngine engine;
};

TEST_F(AnimationClipTest, AMowerBobsMoreWhenItsSpeedIsHigh)
{
    Mower m = MakeMower(ClipKind::MowerBob);
    m.animator->SetFloat("Speed", 0.0f);
    float idle = HeightRange(*m.body, 60);
    m.animator->SetFloat("Speed", 1.0f);
    float driving = HeightRange(*m.body, 60);
    EXPECT_GT(idle, 0.0f) << "an idling engine still shakes a little";
    EXPECT_GT(driving, idle * 2.0f);
    EXPECT_LT(driving, 0.2f) << "a bob, not a jump";
    EXPECT_NEAR(m.body->LocalPosition().y, 0.5f, 0.05f) << "around its resting height";
}

TEST_F(AnimationClipTest, AScorePopIsHiddenUntilItsAnimatorStartsThenRisesAndFades)
{
    Mower m = MakeMower(ClipKind::ScorePop);
    TextMesh& text = m.body->GetGameObject().AddComponent<TextMesh>();
    text.SetText("+1");
    m.animator->SetEnabled(false);
    engine.Frames(3);
    EXPECT_EQ(m.body->LocalScale().x, 0.0f);

    m.animator->SetEnabled(true);
    engine.Frames(12); // 0.2 s
    EXPECT_GT(m.body->LocalScale().x, 0.9f);
    EXPECT_GT(text.Color().a, 0.9f);
    // 12 + 80 = 92 frames, about 1.53 s since the animator was enabled.
    engine.Frames(80); // past 1.5 s
    EXPECT_NEAR(m.body->LocalPosition().y, 0.5f + 1.0f, 0.05f);
    EXPECT_LT(text.Color().a, 0.05f);
}

TEST_F(AnimationClipTest, AHandGoesToItsIkGoalByTheGoalsWeight)
{
    GameObject& root = GameObject::Create("Mower");
    Animator& animator = root.AddComponent<Animator>();
    GameObject& hand = GameObject::Create("RightHand");
    hand.GetTransform().SetParent(&root.GetTransform());
    hand.GetTransform().SetLocalPosition({0.3f, 1.0f, 0});
    hand.AddComponent<HandIK>().SetGoal(AvatarIKGoal::RightHand);
    // No goal weight has been set yet, so the hand must stay where its transform puts it.
    engine.Frame();
    EXPECT_EQ(hand.GetTransform().Position(), (Vec3{0.3f, 1.0f, 0}));

    animator.SetIKPosition(AvatarIKGoal::RightHand, {1.3f, 1.0f, 2.0f});
    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    engine.Frame();
    Vec3 p = hand.GetTransform().Position();
    EXPECT_NEAR(p.x, 1.3f, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);

    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
    engine.Frame();
    // Halfway from the rest pose, not from the last frame: (0.3 + 1.3) / 2 = 0.8. Blending from
    // the previous result would leave x at 1.3.
    EXPECT_NEAR(hand.GetTransform().Position().x, 0.8f, 1e-4f);
    EXPECT_NEAR(hand.GetTransform().Position().z, 1.0f, 1e-4f);
}

TEST_F(AnimationClipTest, ASpinTurnsAtItsRateWithoutAnAnimator)
{
    GameObject& gem = GameObject::Create("Gem");
    AnimationClip& clip = gem.AddComponent<AnimationClip>();
    clip.SetKind(ClipKind::Spin);
    clip.SetFrequency(0.5f); // half a turn per second
    engine.Frames(30);
    // Half a second at half a turn per second is 90 degrees. One frame at this rate is 3 degrees,
    // so the tolerance of 2 still catches a clip that runs one frame off.
    EXPECT_NEAR(Quat::Angle(gem.GetTransform().LocalRotation(), Quat::Identity()), 90.0f, 2.0f);
}

} // namespace
