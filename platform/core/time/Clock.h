#pragma once
#include <cstdint>

namespace Platform
{

/// The engine's clocks: game time (scaled, capped per frame), unscaled and real
/// time, and the fixed clock of the physics steps. Read through Time; the
/// engine advances it once a frame and once per physics step.
struct Clock
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    uint64_t renderedFrameCount = 0;
    int captureFramerate = 0;
    bool inFixedStep = false;

    /// Starts a frame whose real length was `realDelta` seconds (a fixed length under a capture frame rate).
    void AdvanceFrame(float realDelta);
    /// Whether the fixed clock is a whole physics step behind the game clock.
    bool FixedStepDue() const;
};

} // namespace Platform
