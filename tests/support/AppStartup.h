#pragma once
// The whole application frame started as the hook starts it, on a headless
// engine with a given screen size and an empty data folder.
#include "app/SystemManager.h"
#include "platform/core/runtime/Screen.h"
#include "tests/support/SaveFileFixture.h"
#include "tests/support/TestEngine.h"

#include <memory>

namespace TestSupport
{

class AppStartupFixture : public SaveFileFixture
{
protected:
    /// Sets the screen and runs the start-up sequence (no frame yet).
    BaseSystem::SystemManager& Start(int width = 1080, int height = 2340)
    {
        Platform::Screen::SetSize(width, height);
        m_engine = std::make_unique<TestEngine>();
        return BaseSystem::SystemManager::Create();
    }
    void TearDown() override
    {
        m_engine.reset();
        SaveFileFixture::TearDown();
    }
    TestEngine& Engine() { return *m_engine; }

    std::unique_ptr<TestEngine> m_engine;
};

} // namespace TestSupport
