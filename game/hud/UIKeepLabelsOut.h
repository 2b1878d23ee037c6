#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

/// Keeps the labels that stand in the world (the mowers' names and scores, the
/// "+N") off a HUD element: while the element shows, no world label is drawn
/// over its rectangle and one coming near it fades. Sits on the HUD bar, the
/// ranking panel and the settings panel; it follows the element wherever the
/// screen puts it (a notch's padding, another window size).
class UIKeepLabelsOut : public Platform::Component
{
public:
    /// After the HUD has been laid out: hands this frame's rectangle to the renderer.
    void LateUpdate() override;
};

} // namespace Pellora
