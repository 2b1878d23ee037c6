#include "platform/input/InputSystem.h"

#include "platform/input/ScriptedInput.h"

namespace Platform
{

InputSystem::InputSystem() : m_backend(std::make_unique<ScriptedInput>())
{
}

InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame()
{
    m_backend->Poll(m_frame);
}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend)
{
    m_backend = backend ? std::move(backend) : std::make_unique<ScriptedInput>();
    // A new source starts from nothing held: stale touches or buttons of the old one would never end.
    m_frame = InputFrame{};
}

ScriptedInput& InputSystem::UseScripted()
{
    if (auto* scripted = dynamic_cast<ScriptedInput*>(m_backend.get()))
        return *scripted;
    SetBackend(std::make_unique<ScriptedInput>());
    return static_cast<ScriptedInput&>(*m_backend);
}

} // namespace Platform
