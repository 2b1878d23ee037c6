#pragma once
#include <string_view>

namespace Pellora
{

/// The game's shared constants (a holder of names, no behaviour).
class CommonDefines
{
public:
    /// Seconds of a short fade-out between screens.
    static constexpr float FADE_OUT_TIME = 0.2f;
    static constexpr std::string_view GAME_VERSION = "0.1";
    /// The portrait reference resolution that the game and system canvases scale from.
    static constexpr float GAME_CANVAS_WIDTH = 720.0f;
    static constexpr float GAME_CANVAS_HEIGHT = 1280.0f;
};

} // namespace Pellora
