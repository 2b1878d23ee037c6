#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>

namespace Pellora
{

/// Gives a world label of the player (its name or its score) the colour of
/// the player's mower (MowerColours): a name's plate takes the colour with an
/// ink that reads on it; a score on its dark plate takes the colour lightened
/// just enough to read. Follows a new choice at once. Sits on the label.
class UIMowerColour : public Platform::Component
{
public:
    enum class Part : int32_t
    {
        Plate, ///< the plate takes the colour, the text an ink that reads on it
        Text,  ///< the text takes the colour, readable on the plate
    };

    /// Every frame: a changed choice (and the first frame).
    void Update() override;

    static void Describe(Platform::TypeBuilder<UIMowerColour>& t);

private:
    Part m_part = Part::Plate;
    uint32_t m_shown = UINT32_MAX;
};

} // namespace Pellora
