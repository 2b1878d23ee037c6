// Scenery that stands between the camera and a mower fades while it covers the
// mower and comes back once the view is clear; the rest stays as built.
#include "game/camera/PropFader.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/render/components/MeshRenderer.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::PropFader;

TEST(PropFader, OnlyWhatStandsBetweenTheEyeAndTheTargetCovers)
{
    const Vec3 eye{0, 10, -10};
    const Vec3 target{0, 1, 0};
    // The line of sight passes 0.37 from this point, well within the radius of 1; the next point
    // is 4 to the side and clears it.
    EXPECT_TRUE(PropFader::Covers(eye, target, {0, 5, -5}, 1.0f)) << "on the line of sight";
    EXPECT_FALSE(PropFader::Covers(eye, target, {4, 5, -5}, 1.0f)) << "beside it";
    // This point is only 1.26 from the line if it is drawn on past the target, less than the
    // radius of 2.5, so the line has to end at the target. The next point tests the same at the
    // eye's end.
    EXPECT_FALSE(PropFader::Covers(eye, target, {0, 0, 3}, 2.5f)) << "behind the target";
    EXPECT_FALSE(PropFader::Covers(eye, target, {0, 12, -12}, 2.5f)) << "behind the eye";
    EXPECT_FALSE(PropFader::Covers(eye, eye, {0, 10, -10}, 1.0f)) << "no line of sight at all";
}

TEST(PropFader, ATreeInFrontOfAMowerFadesWhileItCoversItAndComesBackAsBuilt)
{
    TestSupport::TestEngine engine;
    NpcTests::LoadObjects(R"({ "name": "Camera", "position": [0, 6, -14], "rotation": [20, 0, 0],
            "components": [ { "type": "Platform.Camera" } ] },
        { "name": "Mower", "tag": "Player", "position": [0, 0, 0] },
        { "name": "Stage", "components": [ { "type": "Pellora.PropFader", "m_fadeTime": 0.1 } ], "children": [
            { "name": "Props", "children": [
                { "name": "Tree", "position": [0, 0, -6], "scale": [2, 2, 2],
                  "components": [ { "type": "Platform.MeshRenderer", "m_mesh": "Tree" } ] },
                { "name": "Rock", "position": [12, 0, -6],
                  "components": [ { "type": "Platform.MeshRenderer", "m_mesh": "Rock",
                                    "m_color": [0.8, 0.8, 0.8, 1] } ] } ] } ] })");
    // The frames have to outlast the fade time of 0.1; at 60 frames a second, twelve of them take
    // 0.2 s.
    engine.Frames(12);
    auto* fader = GameObject::Find("Stage")->GetComponent<PropFader>();
    ASSERT_EQ(fader->PropCount(), 2u);
    MeshRenderer* tree = GameObject::Find("Stage/Props/Tree")->GetComponent<MeshRenderer>();
    MeshRenderer* rock = GameObject::Find("Stage/Props/Rock")->GetComponent<MeshRenderer>();
    EXPECT_NEAR(tree->Color().a, 0.3f, 1e-4f) << "the tree hides the mower";
    EXPECT_EQ(tree->Material(), MaterialKind::Transparent);
    EXPECT_EQ(rock->Color().a, 1.0f) << "the rock beside it is left alone";
    EXPECT_EQ(rock->Material(), MaterialKind::Lit);

    // The camera stays where it is, so the line of sight swings to the left and now passes the
    // tree at about 5 units, seen from above.
    GameObject::Find("Mower")->GetTransform().SetPosition({-15, 0, 5});
    engine.Frames(12);
    // Compared exactly, unlike the faded value: the fade has to end on the alpha the tree was
    // built with, not just near it.
    EXPECT_EQ(tree->Color().a, 1.0f);
    EXPECT_EQ(tree->Material(), MaterialKind::Lit) << "drawn opaque again once the view is clear";
}
