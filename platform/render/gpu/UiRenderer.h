#pragma once

namespace Platform
{

class Renderer;

/// Draws the UI data model over the 3D view: every root screen-space canvas,
/// lowest sort order first (the system canvas at 100 comes last, on top), and
/// inside each canvas its objects in hierarchy order, later siblings on top.
/// Images show their sprite (TextureCache) tinted by their colour, texts are
/// set with the game font at their size times the canvas scale, and every
/// alpha is multiplied by the canvas groups above. A scroll view clips its
/// content to its viewport.
class UiRenderer
{
public:
    /// One overlay pass: the UI of the current scene and the persistent canvases.
    static void Draw(Renderer& renderer, int width, int height);
};

} // namespace Platform
