// The follow camera and the grass sway's shader globals, in small scenes.
#include "game/camera/CameraManager.h"
#include "game/sway/GrassController.h"
#include "main/AllComponents.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/time/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using Pellora::CameraManager;
using Pellora::GrassController;

namespace
{

// The shader globals are static, so they are cleared before and after a test and no count or
// position leaks into the next one. Despite its name, _PositionArray holds the number of valid
// entries, as a float, and _Positions holds the entries themselves.
class SwayScene : public ::testing::Test
{
protected:
    void SetUp() override { ShaderGlobals::Clear(); }
    void TearDown() override { ShaderGlobals::Clear(); }
    void Load(const std::string& objects) { NpcTests::LoadObjects(objects); }
    static float Count() { return ShaderGlobals::GetGlobalFloat("_PositionArray"); }
    static std::span<const Vec4> Positions() { return ShaderGlobals::GetGlobalVectorArray("_Positions"); }

    TestSupport::TestEngine engine;
};

} // namespace

TEST_F(SwayScene, TheCameraKeepsItsWorldOffsetAndNeverTurnsWithTheMower)
{
    Load(R"({ "name": "Mower", "position": [2, 0, -5] },
            { "name": "Camera", "components": [ { "type": "Pellora.CameraManager", "m_player": "/Mower",
              "m_offset": [0, 16, -11], "m_lookOffset": [0, 0, 3] } ] })");
    Transform& mower = GameObject::Find("Mower")->GetTransform();
    Transform& camera = CameraManager::Instance()->GetTransform();
    engine.Frames(3);
    // The mower at (2, 0, -5) plus the offset (0, 16, -11) gives (2, 16, -16). The look point is
    // the mower plus (0, 0, 3), which is (2, 0, -2).
    EXPECT_NEAR(Vec3::Distance(camera.Position(), Vec3(2, 16, -16)), 0.0f, 1e-4f);
    Vec3 aim = (Vec3(2, 0, -2) - camera.Position()).Normalized();
    // Both vectors have length 1, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(Vec3::Dot(camera.Forward(), aim), 1.0f, 1e-5f) << "aimed at the look point";
    Quat view = camera.Rotation();

    // The mower travels 12 units in x and 8 in z while it turns 1000 degrees in all, which leaves
    // it 280 degrees from its first heading. An offset taken in the mower's own space would swing
    // the camera around it and fail the checks below.
    for (int i = 0; i < 40; ++i)
    {
        mower.SetPosition(mower.Position() + Vec3(0.3f, 0, 0.2f));
        mower.Rotate(Vec3::Up(), 25.0f);
        engine.Frame();
    }
    engine.Frames(2); // a frame may run no physics step; the next one catches up
    EXPECT_NEAR(Vec3::Distance(camera.Position() - mower.Position(), Vec3(0, 16, -11)), 0.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(camera.Rotation(), view), 0.0f, 0.05f) << "a pure translation keeps the view";
}

TEST_F(SwayScene, TheCameraKeepsItsLastViewWhenTheMowerIsGone)
{
    Load(R"({ "name": "Mower", "position": [0, 0, 0] },
            { "name": "Camera", "components": [ { "type": "Pellora.CameraManager", "m_player": "/Mower",
              "m_offset": [0, 10, -10], "m_lookOffset": [0, 0, 0] } ] })");
    engine.Frames(3);
    Transform& camera = CameraManager::Instance()->GetTransform();
    Vec3 before = camera.Position();
    Destroy(*GameObject::Find("Mower"));
    engine.Frames(3);
    // An exact comparison: with its target destroyed the camera must not move at all, neither
    // towards the origin nor by a last small step.
    EXPECT_EQ(camera.Position(), before);
}

TEST_F(SwayScene, ThePositionCountIsZeroWithNoTaggedObjectAndTheArrayKeepsItsLastPositions)
{
    // With grassNumber 0 nothing is scattered. No interactionTag is given, so the walker being
    // counted also shows that the tag defaults to Player.
    Load(R"({ "name": "Sway", "components": [ { "type": "Pellora.GrassController", "grassNumber": 0 } ] },
            { "name": "Walker", "tag": "Player", "position": [1, 0, 2] })");
    engine.Frame();
    EXPECT_FLOAT_EQ(Count(), 1.0f);
    ASSERT_EQ(Positions().size(), 4u) << "the whole array is published";
    EXPECT_EQ(Positions()[0], Vec4(1, 0.5f, 2, 0)) << "raised by half a unit";

    Destroy(*GameObject::Find("Walker"));
    engine.Frames(2);
    // The count alone tells how many entries are current. Entry 0 still holds the destroyed
    // walker's position, so whoever reads the array has to stop at the count.
    EXPECT_FLOAT_EQ(Count(), 0.0f);
    ASSERT_EQ(Positions().size(), 4u);
    EXPECT_EQ(Positions()[0], Vec4(1, 0.5f, 2, 0)) << "the last position stays in entry 0";
}

TEST_F(SwayScene, MoreTaggedObjectsThanTheArrayHoldsPublishOnlyTheFirstFour)
{
    std::string objects = R"({ "name": "Sway", "components": [ { "type": "Pellora.GrassController",
                               "grassNumber": 0, "interactionTag": "NPC" } ] })";
    // Makes M0 to M5 at x = 0 to 5. The array has room for M0 to M3, so the x values read back
    // below also show that the first ones in the scene are kept.
    for (int i = 0; i < 6; ++i)
        objects += R"(, { "name": "M)" + std::to_string(i) + R"(", "tag": "NPC", "position": [)" +
                   std::to_string(i) + ", 0, 0] }";
    // It does carry a tag, Player, which is not the interactionTag asked for. Its position must
    // not show up among the entries.
    objects += R"(, { "name": "NotTagged", "tag": "Player", "position": [9, 9, 9] })";
    Load(objects);
    engine.Frame();
    EXPECT_FLOAT_EQ(Count(), 4.0f) << "never more than the array holds";
    ASSERT_EQ(Positions().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Positions()[static_cast<size_t>(i)], Vec4(static_cast<float>(i), 0.5f, 0, 0)) << i;
}

TEST_F(SwayScene, TheScatterPlacesEveryCopyInsideTheRectangleUnderItsOwnObject)
{
    // The rectangle is centred on the object at (10, 0, -4): a width of 6 allows x from 7 to 13,
    // and a height of 2, which runs along z, allows z from -5 to -3. The second controller's
    // negative grassNumber has to behave like 0.
    Load(R"({ "name": "Sway", "position": [10, 0, -4], "components": [ { "type": "Pellora.GrassController",
              "grassTemplates": ["Templates/SwayGrass"], "grassNumber": 30, "grassAreaWidth": 6,
              "grassAreaHeight": 2 } ] },
            { "name": "Bare", "components": [ { "type": "Pellora.GrassController", "grassNumber": -2 } ] })");
    GrassController* sway = GameObject::Find("Sway")->GetComponent<GrassController>();
    ASSERT_EQ(sway->Grass().size(), 30u);
    EXPECT_EQ(sway->Ground(), &sway->GetTransform());
    // A single copy may happen to face along z, so one of the 30 turned by more than about 6
    // degrees is enough.
    bool turned = false;
    for (const Handle<GameObject>& g : sway->Grass())
    {
        ASSERT_TRUE(g);
        Transform& t = g->GetTransform();
        EXPECT_EQ(t.Parent(), &sway->GetTransform());
        Vec3 p = t.Position();
        EXPECT_LE(std::abs(p.x - 10.0f), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z + 4.0f), 1.0f + 1e-4f);
        // A copy that leaned to any side would have an up vector with y below 1.
        EXPECT_NEAR(t.Up().y, 1.0f, 1e-5f) << "turned about world up only";
        turned = turned || std::abs(t.Forward().x) > 0.1f;
    }
    EXPECT_TRUE(turned) << "the copies face random ways";

    GrassController* bare = GameObject::Find("Bare")->GetComponent<GrassController>();
    EXPECT_TRUE(bare->Grass().empty());
    EXPECT_EQ(bare->Ground(), &bare->GetTransform()) << "the parent is set even without grass";
}

TEST_F(SwayScene, TheTestPawnIsPushedByTheVirtualAxes)
{
    // Equal to the frame time passed to Frames below, so that frames and physics steps go together
    // one to one.
    Time::SetFixedDeltaTime(0.02f);
    Load(R"({ "name": "Pawn", "components": [
        { "type": "Platform.Rigidbody", "m_mass": 2, "m_useGravity": false },
        { "type": "Pellora.Player", "speed": 4 } ] })");
    // One scripted frame for each of the 50 engine frames, so the push lasts the whole second.
    for (int i = 0; i < 50; ++i)
    {
        ScriptedFrame frame;
        frame.horizontal = 1.0f;
        frame.vertical = -0.5f;
        Input::Scripted().PushFrame(frame);
    }
    engine.Frames(50, 0.02f); // one physics step per frame: 1 s of force
    Vec3 v = GameObject::Find("Pawn")->GetComponent<Rigidbody>()->Velocity();
    // (1, 0, -0.5) x 4 N on 2 kg for about a second.
    EXPECT_NEAR(v.x, 2.0f, 0.1f);
    EXPECT_NEAR(v.z, -1.0f, 0.05f);
    // Gravity is off for this body, and the axes push in x and z alone.
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}
