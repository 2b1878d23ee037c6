// The fenced field keeps a walking character's centre inside it; a scene
// without one keeps nothing in.
#include "game/field/FieldBounds.h"
#include "tests/support/GameTestWorld.h"

using namespace Platform;
using Pellora::FieldBounds;

namespace
{

class FenceBounds : public GameTests::GameWorld
{
protected:
    void SetUp() override
    {
        // The fence stands at x 100, not at the origin, so bounds that forgot their object's
        // position would fail here. It spans 95 to 105 in x and -3 to 3 in z.
        Load({R"({ "name": "Field", "position": [100, 0, 0], "components": [
                   { "type": "Pellora.FieldBounds", "m_size": [10, 6] } ] })"});
        Frame();
    }
};

} // namespace

TEST_F(FenceBounds, KeepAWalkingCharactersCentreInsideAndASceneWithoutOneKeepsEverything)
{
    struct Case
    {
        Vec3 wanted, kept;
    };
    const float in = 5.0f - FieldBounds::BODY_MARGIN; // half of 10 less the margin
    // A point inside comes back unchanged, height included. The last point is out on both axes,
    // and each is pulled in on its own: 80 to the low x side, -9 to the low z side.
    const Case cases[] = {{{101, 0.3f, 1}, {101, 0.3f, 1}},
                          {{120, 0, 0}, {100 + in, 0, 0}},
                          {{80, 0, -9}, {100 - in, 0, -(3.0f - FieldBounds::BODY_MARGIN)}}};
    for (const Case& c : cases)
    {
        const Vec3 kept = FieldBounds::KeepInside(c.wanted);
        EXPECT_NEAR(Vec3::Distance(kept, c.kept), 0.0f, 1e-4f) << c.wanted.x << ", " << c.wanted.z;
    }
    Unload();
    EXPECT_EQ(FieldBounds::Current(), nullptr) << "the bounds went with their scene";
    // KeepInside is static and must cope with there being no current bounds.
    EXPECT_EQ(FieldBounds::KeepInside({500, 0, 500}), Vec3(500, 0, 500));
}
