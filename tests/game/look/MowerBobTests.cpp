// The mowers' rumble on an animation clip, driven by the animator's "Speed" as
// the mower templates drive it.
#include "game/look/MowerBob.h"

#include "tests/support/AnimationClipRig.h"

using namespace Platform;

namespace
{

class MowerBobTest : public TestSupport::AnimationClipRig
{
protected:
    // The kind is registered after the base class has set up and before the test body runs, which
    // looks it up by name.
    void SetUp() override
    {
        AnimationClipRig::SetUp();
        Pellora::MowerBob::Register();
    }
};

TEST_F(MowerBobTest, AMowerBobsMoreWhenItsSpeedIsHighAndLeansBackUnderWay)
{
    const std::optional<ClipKind> bob = AnimationClip::FindKind("MowerBob");
    ASSERT_TRUE(bob) << "the scene data's name for it";
    Mower m = MakeMower(*bob);

    // The idle range is measured first because it is the yardstick for driving: an idle range of
    // 0.01 would require more than 0.02 at full speed.
    m.animator->SetFloat("Speed", 0.0f);
    float idle = HeightRange(*m.body, 60);
    EXPECT_LT(Quat::Angle(m.body->LocalRotation(), Quat::Identity()), 0.01f) << "level at rest";
    m.animator->SetFloat("Speed", 1.0f);
    float driving = HeightRange(*m.body, 60);
    EXPECT_GT(idle, 0.0f) << "an idling engine still shakes a little";
    EXPECT_GT(driving, idle * 2.0f);
    EXPECT_LT(driving, 0.2f) << "a bob, not a jump";
    EXPECT_NEAR(m.body->LocalPosition().y, 0.5f, 0.05f) << "around its resting height";
    const Vec3 nose = m.body->LocalRotation() * Vec3::Forward();
    // The height of the unit forward vector is the sine of the pitch, so 0.03 asks for a lean of
    // about 1.7 degrees.
    EXPECT_GT(nose.y, 0.03f) << "the nose lifts: it leans back under way";
}

} // namespace
