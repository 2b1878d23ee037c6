/*
 * Checks that material property blocks store values by property id and kind, and that a sprite
 * renderer lets such a block override its texture. Names are turned into integer ids first, and
 * the id and name overloads reach the same entry. The renderer copies a block when it is set and
 * copies it out again when asked, so later changes to the caller's block don't reach it.
 */
#include "platform/core/engine/Engine.h"
#include "platform/ui/MaterialPropertyBlock.h"
#include "platform/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace Platform;
using Platform::UI::MaterialPropertyBlock;
using Platform::UI::SpriteRenderer;
using Platform::UI::TextureRef;

TEST(MaterialPropertyBlock, PropertyIdsAreStablePerNameAndDistinctAcrossNames)
{
    const int mainTex = MaterialPropertyBlock::PropertyToID("_MainTex");
    EXPECT_EQ(MaterialPropertyBlock::PropertyToID("_MainTex"), mainTex);
    EXPECT_NE(MaterialPropertyBlock::PropertyToID("_Color"), mainTex);
    EXPECT_NE(mainTex, 0);
    EXPECT_EQ(MaterialPropertyBlock::PropertyName(mainTex), "_MainTex");
    // An id that belongs to no name gives an empty string.
    EXPECT_EQ(MaterialPropertyBlock::PropertyName(-3), "");
}

TEST(MaterialPropertyBlock, ValuesAreKeptPerIdAndKind)
{
    const int mainTex = MaterialPropertyBlock::PropertyToID("_MainTex");
    const int other = MaterialPropertyBlock::PropertyToID("_DetailTex");
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetTexture(mainTex, {"Textures/A"});
    block.SetTexture("_MainTex", {"Textures/B"}); // same property by name: replaces
    // The float shares its id with the texture but is stored separately, so neither replaces the
    // other.
    block.SetFloat(mainTex, 2.5f);
    EXPECT_EQ(block.GetTexture(mainTex), TextureRef{"Textures/B"});
    // Reading a texture that was never set gives an empty reference, so HasTexture is the way to
    // ask whether one is there.
    EXPECT_TRUE(block.GetTexture(other).IsEmpty());
    EXPECT_FALSE(block.HasTexture(other));
    EXPECT_FLOAT_EQ(block.GetFloat(mainTex), 2.5f);
    EXPECT_FALSE(block.HasVector(mainTex));
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasTexture(mainTex));
}

TEST(SpriteRenderer, DrawsTheOverrideTextureOnlyWhileOneIsSet)
{
    Engine engine;
    SpriteRenderer& renderer = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
    renderer.SetSprite({"Textures/Leaf"});
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Leaf"});

    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", {"Textures/Gold"});
    block.SetVector(MaterialPropertyBlock::PropertyToID("_Color"), Vec4(1, 0, 0, 1));
    renderer.SetPropertyBlock(block);
    block.Clear(); // the renderer keeps its own copy
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Gold"});
    // The override changes only what MainTexture reports; the assigned sprite stays, ready to be
    // used again.
    EXPECT_EQ(renderer.Sprite(), TextureRef{"Textures/Leaf"});

    MaterialPropertyBlock readBack;
    readBack.SetFloat(MaterialPropertyBlock::PropertyToID("_Stale"), 1.0f);
    renderer.GetPropertyBlock(readBack); // overwrites, does not merge
    EXPECT_FALSE(readBack.HasFloat(MaterialPropertyBlock::PropertyToID("_Stale")));
    EXPECT_EQ(readBack.GetVector(MaterialPropertyBlock::PropertyToID("_Color")), Vec4(1, 0, 0, 1));

    MaterialPropertyBlock empty;
    // An empty texture under _MainTex counts as no override, so MainTexture falls back to the
    // sprite.
    empty.SetTexture("_MainTex", {});
    renderer.SetPropertyBlock(empty);
    EXPECT_EQ(renderer.MainTexture(), TextureRef{"Textures/Leaf"});
}
