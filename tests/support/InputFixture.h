#pragma once
// A started application frame on a 1080 × 1920 phone held upright, with
// scripted input: the system manager and its services exist, nothing has run.
#include "app/SystemManager.h"
#include "app/input/InputManager.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace TestSupport
{

class InputFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;

    void SetUp() override
    {
        Platform::Screen::SetSize(WIDTH, HEIGHT);
        Platform::Screen::SetCurrentResolution(WIDTH, HEIGHT);
        Platform::Screen::SetOrientation(Platform::DeviceOrientation::Portrait);
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        Platform::Application::SetPersistentDataPath(m_dir.Path().string());
        BaseSystem::SystemManager::Create();
        ASSERT_NE(BaseSystem::InputManager::instance(), nullptr);
    }
    void TearDown() override
    {
        Platform::Application::SetPlatform(Platform::RuntimePlatform::LinuxDesktop);
        Platform::Screen::SetSize(720, 1280);
        Platform::Screen::SetCurrentResolution(720, 1280);
        Platform::Screen::SetOrientation(Platform::DeviceOrientation::Portrait);
    }

    BaseSystem::InputManager& Manager() { return *BaseSystem::InputManager::instance(); }

    /// A point given in top-left screen pixels, as the platform reports it (bottom-left origin).
    static Platform::Vec2 P(float x, float yFromTop) { return {x, static_cast<float>(HEIGHT) - yFromTop}; }
    static Platform::Touch T(int finger, Platform::TouchPhase phase, float x, float yFromTop)
    {
        return {finger, phase, P(x, yFromTop)};
    }

    /// Runs one frame with these touches.
    void Step(std::initializer_list<Platform::Touch> touches)
    {
        Platform::Input::Scripted().PushTouches(std::vector<Platform::Touch>(touches));
        m_engine.Frame();
    }
    /// Runs one frame with this scripted state.
    void Step(const Platform::ScriptedFrame& frame)
    {
        Platform::Input::Scripted().PushFrame(frame);
        m_engine.Frame();
    }

    TempDir m_dir{"pellora-input"};
    TestEngine m_engine;
};

} // namespace TestSupport
