#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/RectF.h"

#include <string>
#include <vector>

namespace BaseSystem
{
class InputManager;
}

namespace Pellora
{

class GLDrawTest;

/// Input sample: a marker under every finger on the screen and a panel that
/// dumps the input manager's state; a recognised flick goes to GLDrawTest as line 0.
class SampleInput : public Platform::Component
{
public:
    /// Font size of the dump.
    static constexpr int FONT_SIZE = 24;
    /// Markers are drawn at this multiple of the marker texture's pixel size.
    static constexpr float MARKER_SCALE = 5.0f;

    /// Where the markers go (top-left screen pixels): one per finger whose latest sample is not
    /// Illegal, centred on it, `markerWidth` × `markerHeight` pixels of texture scaled by MARKER_SCALE.
    static std::vector<Platform::RectF> MarkerRects(const BaseSystem::InputManager& input, int markerWidth,
                                                    int markerHeight);
    /// The dump text: flick, pinch and every finger's latest sample. A flick is also handed to
    /// `lines` (when set) as line 0, y turned upward on a `screenHeight`-pixel screen.
    static std::string DumpText(const BaseSystem::InputManager& input, GLDrawTest* lines, int screenHeight);

    /// Draws the markers and the dump.
    void OnGUI() override;

    static void Describe(Platform::TypeBuilder<SampleInput>& t);

private:
    /// Texture path of the finger marker.
    std::string m_touchImage;
    Platform::Handle<GLDrawTest> m_glDrawTest;
};

} // namespace Pellora
