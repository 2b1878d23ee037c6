#pragma once
// A headless engine with the render and animation components, and a mower-like
// rig to play clips on: a root with an animator and a "Body" child carrying the clip.
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/components/AnimationClip.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport
{

class AnimationClipRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::RegisterRenderComponents();
        Platform::RegisterAnimComponents();
    }

    struct Mower
    {
        Platform::Animator* animator;
        Platform::Transform* body;
        Platform::AnimationClip* clip;
    };
    /// The body rests 0.5 above the root.
    Mower MakeMower(Platform::ClipKind kind)
    {
        Platform::GameObject& root = Platform::GameObject::Create("Mower");
        Platform::Animator& animator = root.AddComponent<Platform::Animator>();
        Platform::GameObject& body = Platform::GameObject::Create("Body");
        body.GetTransform().SetParent(&root.GetTransform());
        body.GetTransform().SetLocalPosition({0, 0.5f, 0});
        Platform::AnimationClip& clip = body.AddComponent<Platform::AnimationClip>();
        clip.SetKind(kind);
        return {&animator, &body.GetTransform(), &clip};
    }

    /// Highest minus lowest local height of `t` over `frames` frames.
    float HeightRange(Platform::Transform& t, int frames)
    {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame();
            lo = std::min(lo, t.LocalPosition().y);
            hi = std::max(hi, t.LocalPosition().y);
        }
        return hi - lo;
    }

    TestEngine engine;
};

} // namespace TestSupport
