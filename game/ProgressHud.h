#pragma once
#include "platform/core/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Platform::UI
{
class RectTransform;
class Text;
} // namespace Platform::UI

namespace Pellora
{

class BreakObjectManager;
class GameManager;

/// The live progress bar of the HUD: the share of the field's grass already
/// cut (a fill that grows from the left, and its percentage) and the player's
/// place among the four mowers right now ("#2"). Updated every frame; reads the
/// field builder's counts and the game flow controller's scores, changes nothing.
class ProgressHud : public Platform::Component
{
public:
    /// First frame: takes the game flow controller and the field builder.
    void Start() override;
    /// Every frame: recomputes the share and the place and updates what changed.
    void Update() override;

    /// The share of the grass cut that is shown (0..1; -1 before the first frame).
    float ShownShare() const { return m_shownShare; }
    /// The place that is shown (1..4; 0 before the first frame).
    int ShownPlace() const { return m_shownPlace; }

    static void Describe(Platform::TypeBuilder<ProgressHud>& t);

private:
    Platform::Handle<Platform::UI::RectTransform> m_fill;
    Platform::Handle<Platform::UI::Text> m_percentText;
    Platform::Handle<Platform::UI::Text> m_placeText;
    Platform::Handle<GameManager> m_gameManager;
    Platform::Handle<BreakObjectManager> m_field;
    float m_shownShare = -1.0f;
    int m_shownPlace = 0;
};

} // namespace Pellora
