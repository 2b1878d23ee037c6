/*
 * Recolours a label whenever the change counter of MowerColours differs from the one last applied.
 * Plate and text keep their own alpha.
 */
#include "game/rewards/UIMowerColour.h"

#include "game/hud/ReadableInk.h"
#include "game/rewards/MowerColours.h"
#include "platform/core/objects/GameObject.h"
#include "platform/render/components/TextMesh.h"

using namespace Platform;

namespace Pellora
{

void UIMowerColour::Describe(TypeBuilder<UIMowerColour>& t)
{
    t.Field("m_part", &UIMowerColour::m_part).EnumNames({"Plate", "Text"});
}

void UIMowerColour::Update()
{
    if (m_shown == MowerColours::Changes())
        return;
    TextMesh* text = GetGameObject().GetComponent<TextMesh>();
    if (!text)
        return;
    // Noted only once a TextMesh is found: a label without one tries again next frame.
    m_shown = MowerColours::Changes();
    const Rgba colour = MowerColours::Colour(MowerColours::Chosen());
    const Rgba plate = text->PlateColor();
    if (m_part == Part::Plate)
    {
        text->SetPlateColor({colour.r, colour.g, colour.b, plate.a});
        const Rgba ink = ReadableInk::InkOn(colour);
        text->SetColor({ink.r, ink.g, ink.b, text->Color().a});
        return;
    }
    // The plate lets a little of the lawn through: measure against the lightest it gets.
    constexpr Rgba LIGHT_GRASS{0.66f, 0.86f, 0.46f, 1.0f};
    const float through = 1.0f - plate.a;
    // Blends from the plate towards the grass by the share that shows through: a black plate with
    // alpha 0.8 gives 0.132, 0.172, 0.092. The result is opaque, as the blend already accounts for
    // the plate's alpha.
    const Rgba ground{plate.r + (LIGHT_GRASS.r - plate.r) * through,
                      plate.g + (LIGHT_GRASS.g - plate.g) * through,
                      plate.b + (LIGHT_GRASS.b - plate.b) * through, 1.0f};
    const Rgba tint = ReadableInk::TintOn(colour, ground);
    text->SetColor({tint.r, tint.g, tint.b, text->Color().a});
}

} // namespace Pellora
