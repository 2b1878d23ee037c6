// The scene variants of "Game" with the fencer or the blade in place of the
// player's mower must stay in step with "Game" itself.
#include "platform/scene/Assets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace
{

// A missing file gives a null value, and malformed text a discarded one, because parse is told not
// to throw. Neither is an object, so the caller's is_object check catches both.
nlohmann::json SceneFile(const std::string& name)
{
    auto text = Platform::Assets::ReadFile("Scenes/" + name + ".json");
    if (!text)
        return {};
    return nlohmann::json::parse(*text, nullptr, false);
}

struct Variant
{
    const char* scene;
    const char* templatePath;
    const char* component;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Variant. A failing case is then printed by its scene name.
void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.scene;
}

} // namespace

class GameSceneVariants : public ::testing::TestWithParam<Variant>
{
};

TEST_P(GameSceneVariants, MatchesGameExceptForThePlayerCharacter)
{
    const Variant& v = GetParam();
    nlohmann::json game = SceneFile("Game");
    nlohmann::json variant = SceneFile(v.scene);
    ASSERT_TRUE(game.is_object() && variant.is_object()) << v.scene;
    const auto& a = game["objects"];
    const auto& b = variant["objects"];
    const std::string remedy = std::string(" differs from Game.json; run scripts/make_scene_variants.py");
    // Objects are paired by index, so the sizes have to agree before the loop uses an index of one
    // array on the other.
    ASSERT_EQ(a.size(), b.size()) << v.scene << remedy;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const std::string name = a[i].value("name", "");
        ASSERT_EQ(name, b[i].value("name", "")) << v.scene << remedy;
        if (name == "Player")
        {
            EXPECT_EQ(b[i].value("template", ""), v.templatePath);
            EXPECT_EQ(b[i].value("position", nlohmann::json()), a[i].value("position", nlohmann::json()))
                << "the stand-in starts where the mower does";
            // Stops the test here when the count is wrong, since the next line reads element 0.
            ASSERT_EQ(b[i]["components"].size(), 1u);
            EXPECT_EQ(b[i]["components"][0].value("type", ""), v.component);
            continue;
        }
        // A copy of Game's object is edited into what the variant should hold, and then the whole
        // object is compared, so an unplanned difference in its fields fails.
        nlohmann::json expected = a[i];
        if (name == "GameManager")
            for (auto& c : expected["components"])
                c.erase("m_player");
        // The stand-ins' rivals mow the field from the fence in; the rest of their curve is Game's.
        if (name == "Rivals")
            for (auto& c : expected["components"])
                for (auto& step : c["m_levels"])
                    step["outward"] = 4.0;
        EXPECT_EQ(b[i], expected) << v.scene << ": object '" << name << "'" << remedy;
    }
}

// The scene name becomes the suffix of the test name, as in ".../GameFencer", so it may hold only
// letters, digits and underscores and must differ between variants.
INSTANTIATE_TEST_SUITE_P(
    Variants, GameSceneVariants,
    ::testing::Values(Variant{"GameFencer", "Templates/FencerPlayer", "Pellora.PlayerFencerObj"},
                      Variant{"GameBlade", "Templates/BladePlayer", "Pellora.RotatingBladePlObj"}),
    [](const auto& testInfo) { return std::string(testInfo.param.scene); });
