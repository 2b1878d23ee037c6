// The follow camera on a fenced field: it follows the mower exactly in the
// middle of the field and holds its follow point back near the fences, so the
// screen shows the field and not the ground beyond it.
#include "game/camera/CameraManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/components/Camera.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using Pellora::CameraManager;

namespace
{

constexpr float HALF = 28.5f; // the fence's half size, as in the game scene
constexpr float MARGIN = 2.0f;
constexpr float NEAR_MARGIN = 6.0f;
/// The game scene's field, with the margins above.
const std::string SHIPPED_BOUNDS = R"("m_boundsMin": [-28.5, -28.5], "m_boundsMax": [28.5, 28.5],
    "m_boundsMargin": 2.0, "m_nearMargin": 6.0)";

class CameraBounds : public ::testing::Test
{
protected:
    void SetUp() override { Screen::SetSize(720, 1280); }
    /// The mower and its follow camera, with the field bounds `bounds` (the camera's fields).
    void Load(const std::string& bounds = SHIPPED_BOUNDS)
    {
        NpcTests::LoadObjects(R"({ "name": "Mower", "position": [0, 0, 0] },
            { "name": "Camera", "components": [ { "type": "Platform.Camera", "m_fieldOfView": 50 },
              { "type": "Pellora.CameraManager", "m_player": "/Mower", "m_offset": [0, 26, -18],
                "m_lookOffset": [0, 0, 5], "m_farRow": 0.5, )" +
                              bounds + " } ] }");
    }
    /// Puts the mower at (x, 0, z) and lets the camera follow it.
    void MowerAt(float x, float z)
    {
        GameObject::Find("Mower")->GetTransform().SetPosition({x, 0, z});
        engine.Frames(2);
    }
    static Vec3 CameraPosition() { return CameraManager::Instance()->GetTransform().Position(); }
    static Vec3 OnScreen(Vec3 world)
    {
        return CameraManager::Instance()->GetComponent<Camera>()->WorldToScreenPoint(world);
    }
    /// The ground point seen at the screen's middle row, `fraction` of the way across it.
    static float GroundXAtMiddleRow(float fraction)
    {
        // Bisect along the world x of the middle row's ground line (its depth is the aim's).
        const Camera& camera = *CameraManager::Instance()->GetComponent<Camera>();
        const Vec3 aim = CameraPosition() + camera.GetTransform().Forward() *
                                                (CameraPosition().y / -camera.GetTransform().Forward().y);
        float lo = aim.x - 100.0f, hi = aim.x + 100.0f;
        for (int i = 0; i < 60; ++i)
        {
            const float mid = (lo + hi) * 0.5f;
            (camera.WorldToScreenPoint({mid, 0, aim.z}).x < fraction * 720.0f ? lo : hi) = mid;
        }
        return (lo + hi) * 0.5f;
    }

    TestSupport::TestEngine engine;
};

} // namespace

TEST_F(CameraBounds, InTheMiddleOfTheFieldTheCameraFollowsTheMowerExactly)
{
    Load();
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{5, 0, -8}, Vec3{-12, 0, 3}, Vec3{10, 0, 6}})
    {
        SCOPED_TRACE(at.x);
        MowerAt(at.x, at.z);
        EXPECT_NEAR(Vec3::Distance(CameraPosition(), at + Vec3{0, 26, -18}), 0.0f, 1e-4f);
    }
}

TEST_F(CameraBounds, AtAFenceTheViewShowsAtMostTheMarginBeyondItAndTheMowerStaysOnScreen)
{
    Load();
    struct Case
    {
        const char* where;
        float x, z;
    };
    const Case cases[] = {{"west", -27.5f, 0}, {"east", 27.5f, 0},       {"south", 0, -27.5f},
                          {"north", 0, 27.5f}, {"south-west", -27, -27}, {"north-east", 27, 27}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        MowerAt(c.x, c.z);
        // The middle row's ends lie no further out than the fence plus the margin.
        EXPECT_GE(GroundXAtMiddleRow(0.0f), -HALF - MARGIN - 0.05f);
        EXPECT_LE(GroundXAtMiddleRow(1.0f), HALF + MARGIN + 0.05f);
        // The bottom edge's middle sees no further back than the near margin.
        EXPECT_LE(OnScreen({CameraPosition().x, 0, -HALF - NEAR_MARGIN - 0.05f}).y, 0.5f)
            << "a point further back is below the screen";
        const Vec3 mower = OnScreen({c.x, 0, c.z});
        EXPECT_GT(mower.x, 0.0f);
        EXPECT_LT(mower.x, 720.0f);
        EXPECT_GT(mower.y, 1280.0f * 0.1f) << "clear of the bottom of the screen";
        EXPECT_LT(mower.y, 1280.0f * 0.9f);
    }
}

TEST_F(CameraBounds, WithoutBoundsTheViewAtTheFenceReachesFarPastTheMargin)
{
    Load(R"("m_boundsMargin": 2.0, "m_nearMargin": 6.0)");
    MowerAt(-27.5f, 0);
    EXPECT_LT(GroundXAtMiddleRow(0.0f), -HALF - MARGIN - 2.0f);
}

TEST_F(CameraBounds, AFieldNarrowerThanTheViewIsCentredWhereverTheMowerGoes)
{
    Load(R"("m_boundsMin": [-4, -28.5], "m_boundsMax": [4, 28.5], "m_boundsMargin": 0, "m_nearMargin": 0)");
    for (float x : {-3.5f, 0.0f, 3.5f})
    {
        MowerAt(x, 0);
        EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f) << x;
    }
}

TEST_F(CameraBounds, TheFollowPointMovesSmoothlyAsTheMowerDrivesAlongAndOutOfTheField)
{
    Load();
    // No jumps: a step of the mower never moves the follow point further than the mower went.
    CameraManager& camera = *CameraManager::Instance();
    Vec3 mower{-40, 0, -28};
    Vec3 last = camera.FollowPoint(mower, 720.0f / 1280.0f);
    for (float t = -40.0f; t <= 40.0f; t += 0.25f)
    {
        const Vec3 next{t, 0, t * 0.7f};
        const Vec3 point = camera.FollowPoint(next, 720.0f / 1280.0f);
        EXPECT_LE(Vec3::Distance(point, last), Vec3::Distance(next, mower) + 1e-4f) << t;
        last = point;
        mower = next;
    }
}
