// Drawing between physics steps: an object moved in 50 Hz steps, drawn at 60 Hz.
#include "platform/render/components/PoseSmoothing.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/components/Camera.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform;

namespace
{

/// Moves its object in physics steps only, as the mowers move: `velocity` units
/// a second and `turn` degrees per step about up.
class StepMover : public Component
{
public:
    void FixedUpdate() override
    {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + velocity * Time::DeltaTime());
        if (turn != 0.0f)
            t.SetRotation(Quat::AngleAxis(turn, Vec3::Up()) * t.Rotation());
    }
    Vec3 velocity;
    float turn = 0.0f;
};

class PoseSmoothingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRenderComponents();
        Application::SetUpdatesVisuals(true);
    }
    struct Body
    {
        Transform* root;
        Transform* child;
        StepMover* mover;
        PoseSmoothing* smoothing;
    };
    Body MakeBody(float maxTurnSpeed = 0.0f)
    {
        GameObject& root = GameObject::Create("Body");
        PoseSmoothing& smoothing = root.AddComponent<PoseSmoothing>();
        if (maxTurnSpeed > 0.0f)
            smoothing.SetMaxTurnSpeed(maxTurnSpeed);
        StepMover& mover = root.AddComponent<StepMover>();
        GameObject& child = GameObject::Create("Seat");
        child.GetTransform().SetParent(&root.GetTransform());
        child.GetTransform().SetLocalPosition({0, 1, 0.5f});
        return {&root.GetTransform(), &child.GetTransform(), &mover, &smoothing};
    }

    TestSupport::TestEngine engine;
};

} // namespace

TEST_F(PoseSmoothingTest, AStepMovedBodyIsDrawnFurtherOnEveryFrameAndItsChildrenGoWithIt)
{
    Body b = MakeBody();
    b.mover->velocity = {3, 0, 0};
    engine.Frames(10);
    int unmovedFrames = 0;
    float lastSimulated = b.root->Position().x;
    float lastDrawn = PoseSmoothing::DrawnPositionOf(*b.root).x;
    std::vector<float> advances;
    for (int i = 0; i < 120; ++i)
    {
        engine.Frame();
        const float simulated = b.root->Position().x;
        const float drawn = PoseSmoothing::DrawnPositionOf(*b.root).x;
        unmovedFrames += simulated == lastSimulated ? 1 : 0;
        advances.push_back(drawn - lastDrawn);
        lastSimulated = simulated;
        lastDrawn = drawn;
        // The seat rides along: one unit up and half a unit ahead of the drawn root.
        const Vec3 seat = PoseSmoothing::DrawnPositionOf(*b.child);
        EXPECT_NEAR(seat.x, drawn, 1e-4f);
        EXPECT_NEAR(seat.y, 1.0f, 1e-5f);
        EXPECT_NEAR(seat.z, 0.5f, 1e-5f);
        // Drawing runs behind the simulation by less than one step, never ahead of it.
        EXPECT_LE(drawn, simulated + 1e-5f);
        EXPECT_GE(drawn, simulated - 3.0f * Time::FixedDeltaTime() - 1e-4f);
    }
    EXPECT_GE(unmovedFrames, 15) << "60 frames a second over 50 steps: every sixth frame has no step";
    // 3 units a second at 60 frames a second: 0.05 a frame, every frame alike.
    for (float advance : advances)
        EXPECT_NEAR(advance, 0.05f, 1e-3f);
}

TEST_F(PoseSmoothingTest, AnObjectPlacedOutsideTheStepsIsDrawnWhereItIsAtOnce)
{
    Body b = MakeBody();
    b.mover->velocity = {3, 0, 0};
    engine.Frames(10);
    b.root->SetPosition({-20, 0, 5});
    engine.Frame(0.001f); // a frame without a physics step sees the new place
    EXPECT_EQ(PoseSmoothing::DrawnPositionOf(*b.root), b.root->Position());
    engine.Frames(5);
    EXPECT_LT(std::fabs(PoseSmoothing::DrawnPositionOf(*b.root).x - b.root->Position().x), 0.1f)
        << "no slide back from the old place";
}

TEST_F(PoseSmoothingTest, ATurnSpeedLimitKeepsASnappingHeadingSmoothOnScreenAndItCatchesUp)
{
    Body b = MakeBody(720.0f);
    b.mover->turn = 40.0f; // 40 degrees a step: 2000 degrees a second of snapping steering
    float largest = 0.0f;
    Quat last = PoseSmoothing::DrawnRotationOf(*b.root);
    for (int i = 0; i < 30; ++i)
    {
        engine.Frame();
        const Quat drawn = PoseSmoothing::DrawnRotationOf(*b.root);
        largest = std::max(largest, Quat::Angle(last, drawn));
        last = drawn;
        // The seat turns about the drawn root, not the simulated one.
        const Vec3 seat = PoseSmoothing::DrawnPositionOf(*b.child) - PoseSmoothing::DrawnPositionOf(*b.root);
        const Vec3 expected = drawn * Vec3{0, 1, 0.5f};
        EXPECT_NEAR((seat - expected).Length(), 0.0f, 1e-3f);
    }
    EXPECT_LE(largest, 12.0f + 0.01f) << "720 degrees a second is 12 a frame";
    EXPECT_GT(largest, 11.0f);

    b.mover->turn = 0.0f;
    engine.Frames(60);
    EXPECT_LT(Quat::Angle(PoseSmoothing::DrawnRotationOf(*b.root), b.root->Rotation()), 0.1f)
        << "once the steering holds, the drawn heading reaches it";
}

TEST_F(PoseSmoothingTest, TheCameraViewsFromItsDrawnPlaceAndHeadlessRunsDrawTheSimulatedPose)
{
    GameObject& cameraObject = GameObject::Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<PoseSmoothing>();
    cameraObject.AddComponent<StepMover>().velocity = {0, 0, 6};
    engine.Frames(7);
    const Vec3 drawn = PoseSmoothing::DrawnPositionOf(cameraObject.GetTransform());
    ASSERT_NE(drawn, cameraObject.GetTransform().Position());
    // A point straight ahead of the drawn camera sits in the middle of the screen.
    const Vec3 ahead = camera.WorldToScreenPoint(drawn + Vec3{0, 0, 10});
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);

    Application::SetUpdatesVisuals(false);
    EXPECT_EQ(PoseSmoothing::DrawnPositionOf(cameraObject.GetTransform()),
              cameraObject.GetTransform().Position());
    Application::SetUpdatesVisuals(true);
}
