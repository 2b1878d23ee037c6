#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <vector>

namespace Platform
{
class GameObject;
}
namespace Platform::UI
{
class Button;
class Image;
class Text;
} // namespace Platform::UI

namespace Pellora
{

/// The mower colours in the settings panel: one swatch per colour, the one worn
/// ringed, a locked one dimmed with the stars it needs ("★4"), and the stars
/// earned so far. A tap on an unlocked swatch puts that colour on the mower.
/// Sits in the settings panel.
class ColourPicker : public Platform::Component
{
public:
    /// One colour's control.
    struct Swatch
    {
        Platform::Handle<Platform::UI::Button> button;
        Platform::Handle<Platform::UI::Image> fill;
        Platform::Handle<Platform::GameObject> ring;
        Platform::Handle<Platform::UI::Text> lock;
        static void Describe(Platform::TypeBuilder<Swatch>& t);
    };

    /// First frame: listens to the swatches.
    void Start() override;
    /// Every frame it shows: the stars and the colour worn, when they changed.
    void Update() override;

    /// Chooses colour `index` as a tap on its swatch does; false when it is locked.
    bool Pick(int index);

    static void Describe(Platform::TypeBuilder<ColourPicker>& t);

private:
    void Show();

    std::vector<Swatch> m_swatches;
    Platform::Handle<Platform::UI::Text> m_stars;
    uint32_t m_shownChanges = UINT32_MAX;
    int32_t m_shownStars = -1;
};

} // namespace Pellora
