/*
 * Shows the mower colours as swatches and passes taps on to MowerColours, which holds the stars
 * and the choice. Start connects each button to Pick, and Pick asks MowerColours to make the
 * choice and then redraws. Update polls for changes made elsewhere and calls Show, which redraws
 * every swatch from the current state.
 */
#include "game/rewards/ColourPicker.h"

#include "game/hud/HudText.h"
#include "game/rewards/MowerColours.h"
#include "platform/core/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Pellora
{

namespace
{
/// A locked colour shows this much of itself.
constexpr float LOCKED_ALPHA = 0.3f;
} // namespace

void ColourPicker::Swatch::Describe(TypeBuilder<Swatch>& t)
{
    t.Field("button", &Swatch::button);
    t.Field("fill", &Swatch::fill);
    t.Field("ring", &Swatch::ring);
    t.Field("lock", &Swatch::lock);
}

void ColourPicker::Describe(TypeBuilder<ColourPicker>& t)
{
    t.Field("m_swatches", &ColourPicker::m_swatches);
    t.Field("m_stars", &ColourPicker::m_stars);
}

void ColourPicker::Start()
{
    // The listeners hold a handle and check it on each tap, rather than relying on a bare this.
    Handle<ColourPicker> self(this);
    for (size_t i = 0; i < m_swatches.size(); ++i)
        if (UI::Button* button = m_swatches[i].button.Get())
            button->onClick().AddListener(
                [self, i]
                {
                    if (ColourPicker* picker = self.Get())
                        picker->Pick(static_cast<int>(i));
                });
    Show();
}

bool ColourPicker::Pick(int index)
{
    const bool chosen = MowerColours::Choose(index);
    // Redraws after a refusal too, so the swatches match the stored state either way.
    Show();
    return chosen;
}

void ColourPicker::Update()
{
    // Both are compared because earning a star does not raise Changes().
    if (m_shownChanges != MowerColours::Changes() || m_shownStars != MowerColours::Stars())
        Show();
}

void ColourPicker::Show()
{
    // Noting the values drawn here keeps Update quiet until one of them differs.
    m_shownChanges = MowerColours::Changes();
    m_shownStars = MowerColours::Stars();
    if (UI::Text* stars = m_stars.Get())
        stars->SetText(HudText::Format("\u2605 {0}", m_shownStars));
    const int chosen = MowerColours::Chosen();
    for (size_t i = 0; i < m_swatches.size(); ++i)
    {
        const Swatch& swatch = m_swatches[i];
        const int index = static_cast<int>(i);
        const bool unlocked = MowerColours::IsUnlocked(index);
        if (UI::Image* fill = swatch.fill.Get())
        {
            const Rgba c = MowerColours::Colour(index);
            // The colour's own alpha is replaced: 1 when unlocked, LOCKED_ALPHA when not.
            fill->SetColor({c.r, c.g, c.b, unlocked ? 1.0f : LOCKED_ALPHA});
        }
        if (GameObject* ring = swatch.ring.Get())
            ring->SetActive(index == chosen);
        if (UI::Text* lock = swatch.lock.Get())
            lock->SetText(unlocked ? std::string()
                                   : HudText::Format("\u2605{0}", MowerColours::StarsFor(index)));
        // This only stops taps; a direct Pick of a locked colour is refused by
        // MowerColours::Choose.
        if (UI::Button* button = swatch.button.Get())
            button->SetInteractable(unlocked);
    }
}

} // namespace Pellora
