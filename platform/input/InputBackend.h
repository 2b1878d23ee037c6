#pragma once

namespace Platform
{

struct InputFrame;

/// A source of input: device events (the SDL backend) or a script (ScriptedInput).
/// The input system polls the active backend once, at the start of every frame.
class InputBackend
{
public:
    virtual ~InputBackend() = default;
    /// Writes this frame's state into `frame`, every field of it. On entry `frame`
    /// still holds the previous frame's state, so a backend can carry values over.
    virtual void Poll(InputFrame& frame) = 0;
};

} // namespace Platform
