#pragma once
#include "game/camera/ScreenView.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <vector>

namespace Platform::UI
{
class Text;
}

namespace Pellora
{

class GameManager;
class GrassObj;
class UIOffscreenMarker;

/// The way to the last tiles: while the round runs and little grass is left
/// (at most `m_littleLeft` of the starting grass), or no standing grass shows
/// on the screen at all, it points at the screen's edge towards the nearest
/// standing grass out of view that no rival is nearer to (else the nearest of
/// all out of view), from the player's character, keeping to it while it
/// stands out of view unless another is clearly nearer; beside it, how many
/// tiles still stand. The arrow itself is an offscreen marker whose target it
/// sets; the pointing is worked out every frame, headless too, so a pilot can
/// follow the cue as a player follows the arrow. The first one in a scene counts.
class UIGrassGuide : public Platform::Component
{
public:
    /// A new tile takes the arrow over from the one it points at only when it is nearer than this share
    /// of the way to that one.
    static constexpr float KEEP_SHARE = 0.7f;

    /// Creation step: becomes the scene's guide unless another one already is.
    void Awake() override;
    /// First frame: the game flow controller and the player's character.
    void Start() override;
    /// Every frame: now and then the nearest grass out of view; every frame the way to it.
    void Update() override;

    /// The scene's guide, or nullptr.
    static UIGrassGuide* Current();
    /// Whether it points now.
    bool IsPointing() const { return m_pointing; }
    /// The way it points on the screen: a unit vector, y up (zero while it does not point).
    Platform::Vec2 Direction() const { return m_direction; }
    /// Where on the screen's edge it points from (pixels, origin bottom-left): the place a player's eye
    /// goes to, and drags towards.
    Platform::Vec2 EdgePoint() const { return m_edgePoint; }
    /// The tile it points at, or nullptr.
    GrassObj* Target() const;

    static void Describe(Platform::TypeBuilder<UIGrassGuide>& t);

private:
    /// Picks the tile to point at, or none.
    void Choose();
    void Point(GrassObj* tile);

    /// The marker that draws the arrow; its target is set here.
    Platform::Handle<UIOffscreenMarker> m_marker;
    /// The count of standing grass beside the arrow (optional).
    Platform::Handle<Platform::UI::Text> m_countText;
    /// Share of the starting grass at or below which it always points to the grass out of view.
    float m_littleLeft = 0.1f;
    /// Seconds of game time between two choices of the tile.
    float m_chooseInterval = 0.25f;

    Platform::Handle<GameManager> m_game;
    Platform::Handle<Platform::Transform> m_player;
    std::vector<Platform::Handle<Platform::Transform>> m_rivals;
    Platform::Handle<GrassObj> m_target;
    ScreenView m_view;
    float m_nextChoice = 0.0f;
    bool m_pointing = false;
    Platform::Vec2 m_direction;
    Platform::Vec2 m_edgePoint;
    int32_t m_shownCount = -1;
};

} // namespace Pellora
