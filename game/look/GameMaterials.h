#pragma once
#include "platform/render/meshes/MaterialKind.h"

namespace Pellora
{

/// The game's own material kinds, with their shader code:
/// - "Grass": lit, and bent away from the points the grass sway publishes (the
///   shader globals "_Positions", "_PositionArray"; GrassController) and by a light wind;
/// - "Mown": lit flat ground of short grass, the cut view of a tile: it keeps
///   the world's axes whatever the tile's turn, each tile a shade apart from its
///   neighbours, finely speckled.
class GameMaterials
{
public:
    /// Most "_Positions" entries the grass reads; more are ignored.
    static constexpr int MAX_SWAY_POSITIONS = 16;
    /// How far a point bends the grass, the furthest push and the wind's sway (world units).
    static constexpr float SWAY_RADIUS = 1.4f;
    static constexpr float SWAY_PUSH = 0.45f;
    static constexpr float SWAY_WIND = 0.035f;

    /// Adds the kinds to the engine's MaterialLibrary (once; later calls change
    /// nothing). Before the renderer starts.
    static void Register();
    /// The kinds as the engine numbers them (registering first if nothing has).
    static Platform::MaterialKind Grass();
    static Platform::MaterialKind Mown();
};

} // namespace Pellora
