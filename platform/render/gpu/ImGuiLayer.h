#pragma once
#include "platform/math/Vec2.h"
#include "platform/render/gpu/ShaderProgram.h"

#include <memory>
#include <string>

struct ImFont;
struct ImGuiContext;
struct ImDrawData;

namespace Platform
{

struct InputFrame;

/// Dear ImGui for the immediate-mode GUI passes (OnGUI) of the developer
/// scenes: its own context, fed from the frame's input (mouse, or the first
/// finger) and drawn with our GLES shaders, so no desktop-GL backend is
/// involved. The font is the game font with the glyphs of the asset texts.
/// Needs a current GL context.
class ImGuiLayer
{
public:
    /// Pixel size the GUI font is rasterised at; other sizes scale from it.
    static constexpr float FONT_SIZE = 32.0f;

    static std::unique_ptr<ImGuiLayer> Create(std::string* error);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Starts a GUI frame over the whole framebuffer (before the OnGUI callbacks).
    void NewFrame(int width, int height, float deltaTime, const InputFrame& input);
    /// Ends the frame and draws what the OnGUI callbacks built.
    void Render();
    bool InFrame() const { return m_inFrame; }
    ImFont* Font() const { return m_font; }
    /// The layer inside a frame, which GUI calls draw into; nullptr outside a GUI pass.
    static ImGuiLayer* Active();
    /// A fresh id for the next widget of this pass (widgets are told apart by call order).
    int NextWidgetId() { return m_widgetCounter++; }

private:
    ImGuiLayer() = default;
    bool Initialize(std::string* error);
    void Draw(ImDrawData& data);
    /// Whether the GUI should see the pointer this frame (for hovering and pressing); may move
    /// `pointer` to where a finger just lifted.
    bool PointerForHover(bool touching, Vec2& pointer, const InputFrame& input);

    ImGuiContext* m_context = nullptr;
    ImFont* m_font = nullptr;
    ShaderProgram m_program;
    int m_matrixLoc = -1;
    int m_textureLoc = -1;
    unsigned int m_vao = 0, m_vbo = 0, m_ibo = 0, m_fontTexture = 0;
    bool m_inFrame = false;
    bool m_releaseNextFrame = false;
    /// What last pointed at the GUI.
    enum class Pointer
    {
        None,   ///< neither moved nor pressed since the window opened
        Mouse,  ///< the mouse moved or pressed
        Finger, ///< a finger is down
        Lifted, ///< the last finger lifted (a finger does not hover)
    };
    Pointer m_pointer = Pointer::None;
    bool m_mouseKnown = false;
    Vec2 m_lastMouse;
    Vec2 m_lastTouch;
    int m_widgetCounter = 0;
};

} // namespace Platform
