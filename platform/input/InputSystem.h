#pragma once
#include "platform/core/engine/EngineSystem.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputFrame.h"

#include <memory>

namespace Platform
{

class ScriptedInput;

/// Holds this frame's input. At the start of every frame (before any component
/// runs) it polls the active backend; everyone reads the result through Input.
/// Until a device backend is installed, a ScriptedInput is active, so headless
/// runs and tests get well-defined empty frames.
class InputSystem : public EngineSystem
{
public:
    InputSystem();
    ~InputSystem() override;

    /// Before every other system: the frame's input must be in place first.
    int Order() const override { return -1000; }
    /// Polls the active backend into this frame's state.
    void BeginFrame() override;

    /// Replaces the active backend (the window installs the device backend); null restores a ScriptedInput.
    void SetBackend(std::unique_ptr<InputBackend> backend);
    InputBackend& Backend() const { return *m_backend; }
    /// The active backend as a ScriptedInput, installing a fresh one if another kind is active.
    ScriptedInput& UseScripted();

    /// The state polled at the start of this frame.
    const InputFrame& Frame() const { return m_frame; }

private:
    std::unique_ptr<InputBackend> m_backend;
    InputFrame m_frame;
};

} // namespace Platform
