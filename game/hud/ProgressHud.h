#pragma once
#include "platform/core/data/ComponentRegistry.h"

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
/// cut (a fill that grows from the left, and its percentage), the player's
/// place among the four mowers right now ("#2") and the level being played
/// ("LV 4", counted from 1). Updated every frame; reads the field builder's
/// counts and level and the game flow controller's scores, changes nothing.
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
    /// The level that is shown, counted from 1 (0 before the field builder is known).
    int32_t ShownLevel() const { return m_shownLevel; }

    static void Describe(Platform::TypeBuilder<ProgressHud>& t);

private:
    Platform::Handle<Platform::UI::RectTransform> m_fill;
    Platform::Handle<Platform::UI::Text> m_percentText;
    Platform::Handle<Platform::UI::Text> m_placeText;
    Platform::Handle<Platform::UI::Text> m_levelText;
    /// Key of the level caption in the localised table; "{0}" is the level.
    std::string m_levelTextId = "HUD_LEVEL";
    /// The caption while the table lacks the key.
    std::string m_levelFormat = "LV {0}";
    Platform::Handle<GameManager> m_gameManager;
    Platform::Handle<BreakObjectManager> m_field;
    float m_shownShare = -1.0f;
    int m_shownPlace = 0;
    int32_t m_shownLevel = 0;
    bool m_levelFromTable = false;
};

} // namespace Pellora
