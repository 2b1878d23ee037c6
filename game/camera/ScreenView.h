#pragma once
#include "platform/core/objects/Handle.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <vector>

namespace Platform
{
class Camera;
class GameObject;
class Transform;
} // namespace Platform

namespace Pellora
{

class BreakObjectManager;

/// What the game camera shows on the screen, at the screen's size and below
/// the HUD bar at the top: the standing grass, the gems, the player's
/// character, the rivals and the HUD's cue towards grass out of view. It answers only for
/// what is on the screen, so a pilot that plays as a person sees the field
/// through it and through nothing else; the HUD's grass guide asks it what is
/// in view. Reads the field's grid of standing grass for the tiles in the
/// camera's footprint only; headless runs see what a 720 x 1280 window would.
class ScreenView
{
public:
    /// Share of the screen's height at the top that the HUD bar covers (110 of 1280 canvas units).
    static constexpr float HUD_SHARE = 110.0f / 1280.0f;
    /// Height above its origin at which a tile or a gem counts as seen (the middle of the blades).
    static constexpr float SEEN_HEIGHT = 0.3f;

    /// One look at the screen: where things are, as a person reads them off it.
    struct Glance
    {
        float time = -1.0f; ///< game time of the look; negative before the first
        bool sawSelf = false;
        Platform::Vec3 self; ///< the player's character, while it is on the screen
        std::vector<Platform::Vec3> grass;
        std::vector<Platform::Vec3> gems;
        std::vector<Platform::Vec3> rivals; ///< the computer mowers on the screen
        bool cueShown = false;              ///< the HUD's arrow towards grass out of view
        Platform::Vec2 cue;                 ///< the way it points on the screen (a unit vector, y up)
        Platform::Mat4 clip;                ///< world to clip space as the screen stood for the look
        float width = 0.0f;                 ///< the screen's size then, in pixels
        float height = 0.0f;

        /// Whether `world` was on the screen below the HUD bar at this look: a spot a person was looking
        /// at, whatever stood there.
        bool Showed(Platform::Vec3 world) const;
        /// Whether a rival on the screen was within `distance` + `margin` of `world` on the ground:
        /// nearer to it than somebody `distance` away, or about as near.
        bool RivalWithin(Platform::Vec3 world, float distance, float margin) const;
    };

    /// Takes the main camera as it stands now; false (and nothing shows) without one.
    bool Update();
    /// Whether `world` is on the screen below the HUD bar, in front of the camera.
    bool Shows(Platform::Vec3 world) const;
    /// Where `world` lands on the screen in pixels (origin bottom-left); `inFront` says whether it is
    /// in front of the camera.
    Platform::Vec2 ScreenPoint(Platform::Vec3 world, bool& inFront) const;
    /// Whether any standing grass tile shows.
    bool ShowsGrass() const;
    /// What the screen shows now; `self` is the player's character (seen only while on the screen).
    void Look(const Platform::Transform* self, float now, Glance& glance);

private:
    /// Whether `world` lands on a screen of `width` x `height` below the HUD bar, through `clip`.
    static bool ShowsThrough(const Platform::Mat4& clip, float width, float height, Platform::Vec3 world);
    /// The box on the ground (x, z) that holds every ground point on the screen.
    bool Footprint(Platform::Vec2& min, Platform::Vec2& max) const;
    template <class Visit> void ForEachGrassShown(Visit&& visit) const;

    Platform::Mat4 m_clip; ///< world to clip space, taken by Update
    Platform::Mat4 m_unclip;
    float m_width = 0.0f;
    float m_height = 0.0f;
    bool m_hasCamera = false;
    Platform::Handle<BreakObjectManager> m_field;
    std::vector<Platform::GameObject*> m_found; ///< the gem search, kept for its room
};

} // namespace Pellora
