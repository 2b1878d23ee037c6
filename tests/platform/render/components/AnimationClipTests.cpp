/*
 * Runs animation clips through whole engine frames and checks the transforms they leave behind:
 * built-in motions, one registered by the test, and hands pulled to IK goals. A clip takes its
 * drive from an animator parameter divided by its reference, or from how fast its carrier turns,
 * and lays the motion over the rest pose. The IK pass has to follow the clips within a frame,
 * since a hand may be pinned to a part that a clip moves. Expected values assume 60 frames a
 * second.
 */
#include "platform/render/components/AnimationClip.h"

#include "platform/render/components/Camera.h"
#include "platform/render/components/HandIK.h"
#include "platform/render/components/TextMesh.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/AnimationClipRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace
{

using AnimationClipTest = TestSupport::AnimationClipRig;

// A motion of the test's own: rises by the amplitude times the drive, and
// counts its frames in the phase the clip keeps for it.
void Rise(ClipMotionFrame& frame)
{
    // The position arrives as the rest pose each frame, so adding to it does not build up, whereas
    // the phase carries over.
    frame.position.y += frame.amplitude * frame.drive;
    frame.phase += 1.0f;
    frame.scale = frame.scale * (1.0f + frame.phase * 0.01f);
}

TEST_F(AnimationClipTest, AMotionAddedByNameIsReadFromSceneDataAndPlaysWithItsDrive)
{
    // The motion is registered before the scene is loaded, because the loader resolves m_clip by
    // name and reports a name it does not know.
    const ClipKind rise = AnimationClip::AddMotion("TestRise", &Rise);
    EXPECT_GE(static_cast<int>(rise), BUILTIN_CLIP_KINDS);
    EXPECT_EQ(AnimationClip::AddMotion("TestRise", &Rise), rise) << "added again, the same kind";
    EXPECT_EQ(AnimationClip::FindKind("TestRise"), rise);
    EXPECT_EQ(AnimationClip::FindKind("Walk"), ClipKind::Walk);
    EXPECT_FALSE(AnimationClip::FindKind("NoSuchMotion"));

    const char* scene = R"({ "objects": [
        { "name": "Mower", "components": [
            { "type": "Platform.Animator", "m_parameters": [ { "name": "Speed", "value": 2.0 } ] } ],
          "children": [ { "name": "Body", "components": [
            { "type": "Platform.AnimationClip", "m_clip": "TestRise", "m_reference": 4.0, "m_amplitude": 0.2 } ] } ] },
        { "name": "Typo", "components": [ { "type": "Platform.AnimationClip", "m_clip": "TestRize" } ] } ] })";
    SceneLoader::Result result = SceneLoader::LoadSceneText("clips.json", scene);
    // A bad clip name is reported without stopping the load: the Body object from the same scene
    // is found and animated below.
    ASSERT_EQ(result.errors.size(), 1u) << "the unknown name, and nothing else";
    EXPECT_NE(result.errors[0].find("TestRize"), std::string::npos) << result.errors[0];
    EXPECT_NE(result.errors[0].find("TestRise"), std::string::npos) << "the added names are offered";

    Transform& body = GameObject::Find("Body")->GetTransform();
    engine.Frames(10);
    // Drive is Speed 2.0 over reference 4.0, so 0.5, and the height is 0.2 x 0.5 = 0.1. Summed
    // over the ten frames it would have reached 1.0.
    EXPECT_NEAR(body.LocalPosition().y, 0.2f * 0.5f, 1e-6f) << "laid over the rest pose, not summed up";
    // Ten frames bring the phase to 10, and 1 + 10 x 0.01 = 1.1.
    EXPECT_NEAR(body.LocalScale().x, 1.1f, 1e-5f) << "the phase is kept from frame to frame";
}

TEST_F(AnimationClipTest, AScorePopIsHiddenUntilItsAnimatorStartsThenRisesAndFades)
{
    Mower m = MakeMower(ClipKind::ScorePop);
    TextMesh& text = m.body->GetGameObject().AddComponent<TextMesh>();
    text.SetText("+1");
    m.animator->SetEnabled(false);
    engine.Frames(3);
    // While the animator is disabled the pop is hidden by a scale of zero, with its object still
    // active.
    EXPECT_EQ(m.body->LocalScale().x, 0.0f);

    m.animator->SetEnabled(true);
    engine.Frames(12); // 0.2 s
    EXPECT_GT(m.body->LocalScale().x, 0.9f);
    EXPECT_GT(text.Color().a, 0.9f);
    // With the 12 frames before, this makes 92 frames, about 1.53 s, just beyond the end of the
    // motion.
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
    engine.Frame();
    // No weight has been set yet, so the hand keeps the place given by its parent and local
    // position.
    EXPECT_EQ(hand.GetTransform().Position(), (Vec3{0.3f, 1.0f, 0}));

    animator.SetIKPosition(AvatarIKGoal::RightHand, {1.3f, 1.0f, 2.0f});
    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    engine.Frame();
    Vec3 p = hand.GetTransform().Position();
    EXPECT_NEAR(p.x, 1.3f, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);

    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
    engine.Frame();
    // Half weight lands midway between the unposed hand and the goal: x is 0.3 + 0.5 x (1.3 - 0.3)
    // = 0.8, and z is 0.5 x 2.0 = 1.0. The blend starts from the hand's own pose, not from where
    // the last frame left it.
    EXPECT_NEAR(hand.GetTransform().Position().x, 0.8f, 1e-4f);
    EXPECT_NEAR(hand.GetTransform().Position().z, 1.0f, 1e-4f);
}

/// Pins the right hand to a target during the IK pass, as a mower's driver does.
class GripHolder : public Component
{
public:
    Handle<Transform> grip;
    void OnAnimatorIK(int) override
    {
        // The animator is looked up on this same object, so the component has to be added to the
        // one that carries it.
        Animator* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        // The grip is read here, inside the IK pass, and not earlier in the frame; a position
        // taken before the clips ran would leave the hand a frame behind.
        a->SetIKPosition(AvatarIKGoal::RightHand, grip->Position());
    }
};

TEST_F(AnimationClipTest, AHandPinnedToAPartThatAClipMovesStaysOnItInEveryFrame)
{
    // The grip rides on a bouncing body and a steering wheel that turns with
    // the mower: the IK pass must read where this frame's clips put it.
    Mower m = MakeMower(ClipKind::Walk);
    m.animator->SetFloat("Speed", 1.0f);
    GameObject& steering = GameObject::Create("Steering");
    steering.GetTransform().SetParent(m.body);
    steering.GetTransform().SetLocalPosition({0, 0.4f, 0.3f});
    AnimationClip& steer = steering.AddComponent<AnimationClip>();
    steer.SetKind(ClipKind::Steer);
    steer.SetAmplitude(50.0f);
    steer.SetReference(240.0f);
    GameObject& grip = GameObject::Create("Grip");
    grip.GetTransform().SetParent(&steering.GetTransform());
    grip.GetTransform().SetLocalPosition({0.15f, 0, 0});
    GameObject& root = m.animator->GetGameObject();
    root.AddComponent<GripHolder>().grip = &grip.GetTransform();
    GameObject& hand = GameObject::Create("RightHand");
    // The hand hangs from the root, not from the body or the wheel, so nothing but the IK goal can
    // carry it along with the grip.
    hand.GetTransform().SetParent(&root.GetTransform());
    hand.AddComponent<HandIK>().SetGoal(AvatarIKGoal::RightHand);

    Vec3 first;
    float moved = 0.0f;
    for (int frame = 0; frame < 90; ++frame)
    {
        root.GetTransform().Rotate(Vec3::Up(), 3.0f); // turning at 180 degrees per second
        engine.Frame();
        const Vec3 at = hand.GetTransform().Position();
        ASSERT_LT((at - grip.GetTransform().Position()).Length(), 1e-5f) << "frame " << frame;
        // Measured in the root's space, which takes out the turning of the whole mower and leaves
        // the movement of the body and wheel. At 180 degrees a second the wheel settles near 180 /
        // 240 x 50 = 37.5 degrees.
        if (frame == 0)
            first = root.GetTransform().InverseTransformPoint(at);
        moved = std::max(moved, (root.GetTransform().InverseTransformPoint(at) - first).Length());
    }
    EXPECT_GT(moved, 0.05f) << "the hand goes round with the steering wheel";
}

TEST_F(AnimationClipTest, ParameterDrivenMotionsFollowTheirDrive)
{
    // Roll: turns per second = frequency x parameter / reference, about x.
    struct RollCase
    {
        float speed;
        float degreesInHalfASecond;
    };
    // At speed 2.5 the drive is 2.5 / 5 = 0.5, so one turn per second becomes half a turn, and 30
    // frames give a quarter turn, 90 degrees. The cases stop at 180 because the angle between two
    // rotations goes no higher.
    for (RollCase c : {RollCase{0.0f, 0.0f}, RollCase{2.5f, 90.0f}, RollCase{5.0f, 180.0f}})
    {
        SCOPED_TRACE(c.speed);
        Mower m = MakeMower(ClipKind::Roll);
        m.clip->SetReference(5.0f);
        m.clip->SetFrequency(1.0f);
        m.animator->SetFloat("Speed", c.speed);
        engine.Frames(30);
        Quat turned = m.body->LocalRotation();
        EXPECT_NEAR(Quat::Angle(turned, Quat::Identity()), c.degreesInHalfASecond, 1.0f);
        // The angle alone says nothing about the axis. The right vector stays put only if the turn
        // was about x.
        Vec3 axle = turned * Vec3::Right();
        EXPECT_NEAR(axle.x, 1.0f, 1e-4f) << "a wheel turns about its axle";
        // Each case builds a new mower, so the finished one is switched off before the next
        // begins.
        m.animator->GetGameObject().SetActive(false);
    }

    // Walk: no bounce standing, a bounce of about the amplitude at full drive.
    Mower walker = MakeMower(ClipKind::Walk);
    walker.clip->SetAmplitude(0.08f);
    walker.clip->SetFrequency(3.0f);
    walker.animator->SetFloat("Speed", 0.0f);
    EXPECT_NEAR(HeightRange(*walker.body, 60), 0.0f, 1e-6f);
    EXPECT_NEAR(walker.body->LocalPosition().y, 0.5f, 1e-6f);
    walker.animator->SetFloat("Speed", 1.0f);
    EXPECT_NEAR(HeightRange(*walker.body, 60), 0.08f, 0.01f);
    EXPECT_GE(walker.body->LocalPosition().y, 0.5f - 1e-6f) << "it bounces up from the ground, never into it";
}

TEST_F(AnimationClipTest, SteeringFollowsTheTurnBothWaysAndComesBackWhenTheTurnEnds)
{
    Mower m = MakeMower(ClipKind::Steer);
    m.clip->SetAmplitude(50.0f);
    m.clip->SetReference(240.0f);
    Transform& root = m.animator->GetTransform();
    // Signed steering angle about the part's own up axis.
    auto steered = [&]
    {
        // Turning the forward vector and taking atan2 of x over z keeps the sign, which
        // Quat::Angle would lose; the factor converts radians to degrees.
        Vec3 f = m.body->LocalRotation() * Vec3::Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    };
    struct Case
    {
        float degreesPerFrame;
        float expected;
    };
    // 2 degrees a frame is 120 per second, half of full lock; 8 a frame is past full lock.
    for (Case c : {Case{2.0f, 25.0f}, Case{-2.0f, -25.0f}, Case{8.0f, 50.0f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE(c.degreesPerFrame);
        for (int i = 0; i < 60; ++i)
        {
            root.Rotate(Vec3::Up(), c.degreesPerFrame);
            engine.Frame();
        }
        EXPECT_NEAR(steered(), c.expected, 1.0f);
    }
}

TEST_F(AnimationClipTest, AScorePopFacesTheCameraWhateverCarriesIt)
{
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 20, -15});
    camera.GetTransform().LookAt({0, 0, 0});
    Mower m = MakeMower(ClipKind::ScorePop);
    m.animator->GetTransform().SetRotation(Quat::Euler(0, 135, 0)); // a mower driving toward the camera
    engine.Frames(20);
    // World rotations are compared: with the carrier turned by 135 degrees, the clip must cancel
    // its parent's rotation to match the camera.
    EXPECT_LT(Quat::Angle(m.body->Rotation(), camera.GetTransform().Rotation()), 0.1f);
    // The rise of one unit takes 1.5 s, or 90 frames, so after 20 frames it stands 20/90 above the
    // rest height of 0.5.
    EXPECT_NEAR(m.body->LocalPosition().y, 0.5f + 20.0f / 90.0f, 0.02f) << "it rises in its carrier's up";
}

TEST_F(AnimationClipTest, ASpinTurnsAtItsRateWithoutAnAnimator)
{
    GameObject& gem = GameObject::Create("Gem");
    AnimationClip& clip = gem.AddComponent<AnimationClip>();
    clip.SetKind(ClipKind::Spin);
    clip.SetFrequency(0.5f); // half a turn per second
    engine.Frames(30);
    // Half a turn per second for 30 frames, half a second, is a quarter turn.
    EXPECT_NEAR(Quat::Angle(gem.GetTransform().LocalRotation(), Quat::Identity()), 90.0f, 2.0f);
}

} // namespace
