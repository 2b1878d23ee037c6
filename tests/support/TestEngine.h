/*
 * Puts the process-wide log, application and random state into a known start before the engine is
 * built, then drops the engine and clears the scene manager's shared state afterwards.
 */
#pragma once
// A headless engine for tests: one per test, fixed 1/60 s frames.
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/scene/SceneManager.h"

#include <memory>

namespace TestSupport
{

class TestEngine
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    TestEngine()
    {
        Platform::Log::SetEchoToStderr(false);
        Platform::Application::SetHeadless(true);
        Platform::Application::ClearQuitRequest();
        // Reseeding here starts the random sequence at the same point whatever ran earlier in the
        // process.
        Platform::Random::InitState(1);
        m_engine = std::make_unique<Platform::Engine>();
    }
    ~TestEngine()
    {
        // Reset by hand because members die after this body, which would leave the engine alive
        // during the scene manager's reset.
        m_engine.reset();
        Platform::SceneManager::ResetForTests();
        Platform::Log::SetEchoToStderr(true);
    }

    Platform::Engine& operator*() { return *m_engine; }
    Platform::Engine* operator->() { return m_engine.get(); }
    void Frames(int count, float delta = FRAME) { m_engine->RunFrames(count, delta); }
    void Frame(float delta = FRAME) { m_engine->RunFrame(delta); }

private:
    std::unique_ptr<Platform::Engine> m_engine;
};

} // namespace TestSupport
