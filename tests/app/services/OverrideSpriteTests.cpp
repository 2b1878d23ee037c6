/*
 * Checks a component that makes a sprite renderer draw another texture while the sprite assigned
 * to it stays as it was. The tests build objects under a local Engine, set an override, run a
 * frame and compare MainTexture, which is what gets drawn, with Sprite, which is what was
 * assigned. The override reaches the renderer's property block in the late pass of a frame, so a
 * renderer read before RunFrame still shows the old texture. Two helper components act in the
 * ordinary Update step, which puts a change or a competing write ahead of that late pass within
 * one frame.
 */
#include "app/services/OverrideSprite.h"

#include "app/AppComponents.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/MaterialPropertyBlock.h"
#include "platform/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

using BaseSystem::OverrideSprite;
using namespace Platform;
using Platform::UI::MaterialPropertyBlock;
using Platform::UI::SpriteRenderer;
using Platform::UI::TextureRef;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

/// Changes the override in its own per-frame step, once, in the frame it is told to.
class SwapInUpdate : public Component
{
public:
    Handle<OverrideSprite> target;
    TextureRef texture;
    // Stays false through the first frame, so that the test can see the first texture drawn before
    // the swap is made.
    bool armed = false;
    void Update() override
    {
        if (armed && target)
            target->SetOverrideTexture(texture);
        // Cleared even when there was no target, so one arming leads to one call at most.
        armed = false;
    }
};

/// Sets a per-renderer value directly on the renderer in its per-frame step.
class DirectWrite : public Component
{
public:
    Handle<SpriteRenderer> renderer;
    void Update() override
    {
        if (!renderer)
            return;
        // This block carries _MainTex and no tint, so the tint checked at the end of the test has
        // to survive a write that does not mention it.
        MaterialPropertyBlock block;
        block.SetTexture("_MainTex", {"Textures/Intruder"});
        renderer->SetPropertyBlock(block);
    }
};

} // namespace

TEST(OverrideSprite, DrawsTheReplacementFromTheFirstLatePassAndLeavesTheSpriteAlone)
{
    Engine engine;
    GameObject& gem = GameObject::Create("Gem");
    SpriteRenderer& renderer = gem.AddComponent<SpriteRenderer>();
    renderer.SetSprite({"Textures/Gem"});
    // A second object with the same sprite: an override written to something both renderers share,
    // and not to the one renderer, would show here.
    SpriteRenderer& neighbour = GameObject::Create("OtherGem").AddComponent<SpriteRenderer>();
    neighbour.SetSprite({"Textures/Gem"});

    OverrideSprite& over = gem.AddComponent<OverrideSprite>();
    over.SetOverrideTexture({"Textures/GemGold"});
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Gem"}); // not applied before the late pass

    engine.RunFrame(FRAME);
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/GemGold"});
    EXPECT_EQ(renderer.Sprite(), TextureRef{"Textures/Gem"});
    EXPECT_EQ(neighbour.MainTexture(), TextureRef{"Textures/Gem"});
    EXPECT_FALSE(neighbour.HasPropertyBlock());
    EXPECT_EQ(over.overrideTexture(), TextureRef{"Textures/GemGold"});
}

TEST(OverrideSprite, ASetterCalledBeforeTheCreationStepStillTakesEffect)
{
    Engine engine;
    GameObject& gem = GameObject::Create("Gem");
    gem.SetActive(false); // components wake at the first activation
    OverrideSprite& over = gem.AddComponent<OverrideSprite>();
    // The object is still inactive, so the component has not woken yet and must hold the texture
    // until the first late pass after activation.
    over.SetOverrideTexture({"Textures/Early"});
    // Looked up before activation, which shows that the renderer is there as soon as the override
    // is added and does not wait for the creation step.
    SpriteRenderer* renderer = gem.GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr) << "the override brings its own renderer when the object has none";

    gem.SetActive(true);
    engine.RunFrame(FRAME);
    EXPECT_EQ(renderer->MainTexture(), TextureRef{"Textures/Early"});
}

TEST(OverrideSprite, AChangeDuringAFrameShowsInThatFrame)
{
    Engine engine;
    GameObject& gem = GameObject::Create("Gem");
    SpriteRenderer& renderer = gem.AddComponent<SpriteRenderer>();
    OverrideSprite& over = gem.AddComponent<OverrideSprite>();
    over.SetOverrideTexture({"Textures/First"});
    SwapInUpdate& swap = GameObject::Create("Swapper").AddComponent<SwapInUpdate>();
    swap.target = over;
    swap.texture = {"Textures/Second"};
    engine.RunFrame(FRAME);
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/First"});

    // In the second frame Update sets the new texture and the late pass then draws it. An override
    // applied just once, in the first frame, would still show Textures/First here, and one applied
    // before Update would lag by a frame.
    swap.armed = true;
    engine.RunFrame(FRAME);
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Second"});
}

TEST(OverrideSprite, KeepsEarlierRendererValuesAndOverwritesLaterDirectOnes)
{
    Engine engine;
    GameObject& gem = GameObject::Create("Gem");
    SpriteRenderer& renderer = gem.AddComponent<SpriteRenderer>();
    const int tint = MaterialPropertyBlock::PropertyToID("_Tint");
    MaterialPropertyBlock before;
    before.SetVector(tint, Vec4(0.5f, 0.5f, 1, 1));
    // The tint must be on the renderer before the override is added, since the test is about
    // values that were there first.
    renderer.SetPropertyBlock(before);

    OverrideSprite& over = gem.AddComponent<OverrideSprite>();
    over.SetOverrideTexture({"Textures/Mine"});
    // The writer puts Textures/Intruder on the renderer during Update; the late pass of the same
    // frame comes after it, so Textures/Mine wins.
    GameObject::Create("Writer").AddComponent<DirectWrite>().renderer = renderer;
    engine.RunFrame(FRAME);

    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Mine"});
    EXPECT_EQ(renderer.PropertyBlock().GetVector(tint), Vec4(0.5f, 0.5f, 1, 1));
}

TEST(OverrideSprite, AnEmptyTextureLeavesTheSpriteVisible)
{
    Engine engine;
    GameObject& gem = GameObject::Create("Gem");
    SpriteRenderer& renderer = gem.AddComponent<SpriteRenderer>();
    renderer.SetSprite({"Textures/Gem"});
    gem.AddComponent<OverrideSprite>(); // nothing from the scene data
    engine.RunFrame(FRAME);
    // The block has a _MainTex entry even though no override was given, so the next check matters:
    // the sprite must still be drawn, not an empty texture.
    EXPECT_TRUE(renderer.PropertyBlock().HasTexture(MaterialPropertyBlock::PropertyToID("_MainTex")));
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Gem"});
}

TEST(OverrideSprite, TakesItsTextureFromSceneData)
{
    Engine engine;
    // The scene text names its components by strings, so the application's own types are
    // registered before it is loaded.
    BaseSystem::RegisterAppComponents();
    const auto loaded = SceneLoader::LoadSceneText("Sprites.json", R"({"objects": [
        {"name": "Gem", "components": [
            {"type": "Platform.SpriteRenderer", "m_sprite": "Textures/Gem", "m_sortingOrder": 3},
            {"type": "BaseSystem.OverrideSprite", "m_texture": "Textures/GemGold"}]},
        {"name": "Broken", "components": [
            {"type": "BaseSystem.OverrideSprite", "m_texture": 12}]}]})");
    // A number in m_texture costs one error, not the object: both roots are loaded, and the
    // message names the field and the scene.
    ASSERT_EQ(loaded.roots.size(), 2u);
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].find("m_texture"), std::string::npos) << loaded.errors[0];
    EXPECT_NE(loaded.errors[0].find("Sprites.json"), std::string::npos) << loaded.errors[0];

    engine.RunFrame(FRAME);
    SpriteRenderer* renderer = loaded.roots[0]->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingOrder(), 3);
    EXPECT_EQ(renderer->Sprite(), TextureRef{"Textures/Gem"});
    EXPECT_EQ(renderer->MainTexture(), TextureRef{"Textures/GemGold"});
    SpriteRenderer* added = loaded.roots[1]->GetComponent<SpriteRenderer>();
    ASSERT_NE(added, nullptr) << "the broken one still works, with a renderer of its own";
    EXPECT_TRUE(added->MainTexture().IsEmpty());
}
