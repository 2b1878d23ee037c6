#pragma once
// A test engine that draws: the offscreen GL context of OffscreenGl attached to
// the render system, a screen of WIDTH x HEIGHT pixels, and frames read back as images.
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/gpu/Renderer.h"
#include "platform/render/gpu/Screenshot.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/window/Window.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace PlatformTest
{

/// A test engine whose render system draws into the offscreen context.
class RenderedScene : public OffscreenGl
{
protected:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 320;

    void SetUp() override
    {
        Platform::RegisterRenderComponents();
        Platform::UI::RegisterUiComponents();
        OpenGl(WIDTH, HEIGHT);
        if (IsSkipped() || HasFatalFailure())
            return;
        m_engine.emplace();
        Platform::Screen::SetSize(WIDTH, HEIGHT);
        Platform::UI::EventSystem::Reset();
        Render().AttachRenderer(m_renderer.get());
        Render().SetViewport(WIDTH, HEIGHT);
    }

    void TearDown() override
    {
        if (m_engine)
            Render().AttachRenderer(nullptr);
        m_engine.reset();
        Platform::UI::EventSystem::Reset();
        CloseGl();
    }

    Platform::RenderSystem& Render() { return (*m_engine)->GetSystem<Platform::RenderSystem>(); }

    /// Runs one frame as the window loop does and reads it back.
    Platform::Image Frame()
    {
        Platform::RenderStats::Reset();
        m_engine->Frame();
        Render().FinishFrame();
        return Platform::Screenshot::Capture(WIDTH, HEIGHT);
    }

    /// A camera `height` above the origin, looking down at 45 degrees towards +z.
    Platform::GameObject& MakeCamera(float height = 6.0f)
    {
        Platform::GameObject& o = Platform::GameObject::Create("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({0, height, -height});
        o.GetTransform().LookAt({0, 0, 0});
        auto& camera = o.AddComponent<Platform::Camera>();
        camera.SetBackgroundColor({0, 0, 0, 1});
        return o;
    }

    Platform::MeshRenderer& MakeMesh(const std::string& name, const std::string& mesh,
                                     Platform::Vec3 position, Platform::Rgba color,
                                     Platform::MaterialKind kind = Platform::MaterialKind::Unlit,
                                     Platform::Vec3 scale = Platform::Vec3::One())
    {
        Platform::GameObject& o = Platform::GameObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<Platform::MeshRenderer>();
        r.SetMesh(mesh);
        r.SetColor(color);
        r.SetMaterial(kind);
        return r;
    }

    std::optional<TestSupport::TestEngine> m_engine;
};

} // namespace PlatformTest
