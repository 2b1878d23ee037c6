/*
 * Runs one ImGui context on the game's own shader and buffers. Create compiles the shader, gathers
 * glyphs from the asset files and uploads the font atlas. Each frame then goes through NewFrame,
 * which feeds input and opens a full-screen window, the GUI calls, and Render, which closes the
 * window and hands the triangles to Draw. m_inFrame records whether that window is open, so that
 * an undrawn frame can be closed later, and s_active lets GUI calls find the layer.
 */
#include "platform/render/gpu/ImGuiLayer.h"

#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/ProcessLifetime.h"
#include "platform/input/InputFrame.h"
#include "platform/render/Font.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/render/gpu/SceneShaders.h"
#include "platform/scene/Assets.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform
{

namespace
{
// Set by Initialize and NewFrame, so the layer that last started a frame holds it; the layer does
// not own itself through it.
ImGuiLayer* s_active = nullptr;

// The GUI font needs every glyph before its atlas is built: take them from the
// texts the game ships (tables, scene and template data) plus the Latin range.
void AddAssetTexts(ImFontGlyphRangesBuilder& builder)
{
    namespace fs = std::filesystem;
    // With an error code these calls report failure instead of throwing: a missing folder is
    // skipped and a failing walk ends early, which only leaves glyphs out.
    std::error_code ec;
    fs::path root(Assets::Root());
    for (const char* folder : {"Text", "Scenes", "Templates"})
    {
        fs::path dir = root / folder;
        if (!fs::is_directory(dir, ec))
            continue;
        for (fs::recursive_directory_iterator it(dir, ec), end; it != end && !ec; it.increment(ec))
        {
            if (!it->is_regular_file(ec))
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            builder.AddText(text.str().c_str());
        }
    }
}
} // namespace

ImGuiLayer* ImGuiLayer::Active()
{
    return s_active && s_active->m_inFrame ? s_active : nullptr;
}

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(std::string* error)
{
    // If Initialize fails, the destructor runs on a half-built layer; it can, because handles not
    // yet created are still null or 0 and are skipped.
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    if (!layer->Initialize(error))
        return nullptr;
    return layer;
}

bool ImGuiLayer::Initialize(std::string* error)
{
    if (!m_program.Build("gui shader", SceneShaders::SPRITE_VERTEX, SceneShaders::SPRITE_FRAGMENT, error))
        return false;
    m_matrixLoc = m_program.Uniform("uMatrix");
    m_textureLoc = m_program.Uniform("uTexture");

    // Kept so that a context already in use is current again when setup ends; the new one stays
    // current only if there was none.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // developer scenes keep no window layout between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();

    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    AddAssetTexts(builder);
    // The atlas keeps a pointer to the ranges until it is built, and a layer may go after statics at exit.
    static ProcessLifetime<ImVector<ImWchar>> rangeStore;
    ImVector<ImWchar>& ranges = rangeStore.Get();
    // BuildRanges appends and ends with a zero, and the store outlives a layer. Without clearing,
    // a second layer's ranges would stand behind the first one's terminator and be ignored.
    ranges.clear();
    builder.BuildRanges(&ranges);
    std::string path = Font::DefaultPath();
    if (std::filesystem::exists(path))
        m_font = io.Fonts->AddFontFromFileTTF(path.c_str(), FONT_SIZE, nullptr, ranges.Data);
    if (!m_font)
    {
        Log::Warning("ImGuiLayer: the game font " + path +
                     " is missing; the GUI uses ImGui's own Latin font");
        ImFontConfig config;
        config.SizePixels = FONT_SIZE;
        m_font = io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The GL texture name travels as ImGui's texture id through the draw commands, and Draw casts
    // it back.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(m_fontTexture)));

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // The colour is four packed bytes; normalising turns 255 into 1.0 for the shader.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    // The sprite shader's mode attribute stays at 0 (a plain texture) for the GUI.
    glDisableVertexAttribArray(3);
    glVertexAttrib1f(3, 0.0f);
    // The vertex array records the index buffer binding, so this must come before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBindVertexArray(0);
    ImGui::SetCurrentContext(previous ? previous : m_context);
    s_active = this;
    return true;
}

ImGuiLayer::~ImGuiLayer()
{
    // Another layer may have become active since; destroying an older one must not clear it.
    if (s_active == this)
        s_active = nullptr;
    if (m_context)
    {
        // Begin and NewFrame need their matching ends before the context goes, and both act on the
        // current context, so ours is selected first.
        if (m_inFrame)
        {
            ImGui::SetCurrentContext(m_context);
            ImGui::End();
            ImGui::EndFrame();
        }
        ImGui::DestroyContext(m_context);
    }
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
    if (m_vbo)
        glDeleteBuffers(1, &m_vbo);
    if (m_ibo)
        glDeleteBuffers(1, &m_ibo);
    if (m_fontTexture)
        glDeleteTextures(1, &m_fontTexture);
}

void ImGuiLayer::NewFrame(int width, int height, float deltaTime, const InputFrame& input)
{
    ImGui::SetCurrentContext(m_context);
    s_active = this;
    if (m_inFrame)
    {
        // The last frame was never drawn (no overlay pass ran): close it before starting anew.
        ImGui::End();
        ImGui::EndFrame();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui needs a step above zero, so a zero or negative one, as in a paused frame, counts as
    // 1/60 second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    // The GUI measures from the top-left corner; the frame's positions are bottom-up.
    bool touching = !input.touches.empty();
    Vec2 pointer = touching ? input.touches.front().position : input.mousePosition;
    // PointerForHover runs before the coordinates are read and may replace them with the last
    // touch. In a window 600 high, a pointer at y 590 becomes 10 from the top.
    io.MousePos = PointerForHover(touching, pointer, input)
                      ? ImVec2(pointer.x, static_cast<float>(height) - pointer.y)
                      : ImVec2(-FLT_MAX, -FLT_MAX); // the GUI's "no pointer": nothing is hovered
    bool down = input.mouseHeld[0] || input.mouseDown[0] || touching;
    // Ends the one-frame hold set below: the frame after a quick click reports the button up even
    // if a new press has begun, so the two do not merge into one long press.
    if (m_releaseNextFrame)
    {
        down = false;
        m_releaseNextFrame = false;
    }
    // A click shorter than a frame (down and up together) is held for one frame so it still counts.
    if (input.mouseDown[0] && input.mouseUp[0])
        m_releaseNextFrame = true;
    io.MouseDown[0] = down;
    io.MouseDown[1] = input.mouseHeld[1];
    io.MouseWheel = input.mouseScrollWheel;
    ImGui::NewFrame();
    m_inFrame = true;
    // Restarting at 0 gives a widget the same id each frame as long as the calls before it stay
    // the same; an extra widget earlier shifts all later ids.
    m_widgetCounter = 0;
    // One full-screen, see-through window receives every OnGUI widget.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##OnGUI", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
}

bool ImGuiLayer::PointerForHover(bool touching, Vec2& pointer, const InputFrame& input)
{
    // Compared before m_lastMouse is overwritten; the first call has nothing to compare with and
    // so never counts as movement.
    const bool mouseMoved = m_mouseKnown && input.mousePosition != m_lastMouse;
    m_mouseKnown = true;
    m_lastMouse = input.mousePosition;
    if (touching)
    {
        m_pointer = Pointer::Finger;
        m_lastTouch = pointer;
        return true;
    }
    if (m_pointer == Pointer::Finger)
    {
        // The frame a finger lifts still points where it was, so its press counts; then it hovers nothing.
        m_pointer = Pointer::Lifted;
        pointer = m_lastTouch;
        return true;
    }
    // Where the mouse already was when the window opened is nobody's choice: a button under it would
    // show highlighted with nothing done. It counts once the mouse moves or presses.
    const bool pressed = input.mouseDown[0] || input.mouseHeld[0] || input.mouseDown[1] || input.mouseHeld[1];
    // Mouse then holds while the mouse rests, until the next touch. After a finger lifts, the
    // following frames return false here until the mouse moves or presses.
    if (mouseMoved || pressed)
        m_pointer = Pointer::Mouse;
    return m_pointer == Pointer::Mouse;
}

void ImGuiLayer::Render()
{
    if (!m_inFrame)
        return;
    ImGui::SetCurrentContext(m_context);
    ImGui::End();
    ImGui::Render();
    // Cleared before drawing, so Active returns nullptr from here on and a second Render does
    // nothing.
    m_inFrame = false;
    if (ImDrawData* data = ImGui::GetDrawData(); data && data->CmdListsCount > 0)
        Draw(*data);
}

void ImGuiLayer::Draw(ImDrawData& data)
{
    // An empty display, as with a minimised window, would divide by zero in the matrix.
    float w = data.DisplaySize.x, h = data.DisplaySize.y;
    if (w <= 0.0f || h <= 0.0f)
        return;
    m_program.Use();
    // Column by column, maps top-left pixels to clip space. At 800 by 600, (0, 0) goes to (-1, 1)
    // and (800, 600) to (1, -1).
    const float ortho[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    glUniformMatrix4fv(m_matrixLoc, 1, GL_FALSE, ortho);
    glUniform1i(m_textureLoc, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: a half-transparent pixel over an
    // opaque one gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The matrix flips y and with it the triangles' winding, and the GUI lies over the scene, so
    // neither culling nor depth may drop it.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glBindVertexArray(m_vao);
    for (int n = 0; n < data.CmdListsCount; ++n)
    {
        // Indices count from their own list's first vertex, so both buffers are replaced together
        // for each list. The backend does not announce vertex offsets to ImGui; if it did, each
        // command's VtxOffset would have to be applied here too.
        const ImDrawList* list = data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer)
        {
            if (cmd.UserCallback)
                continue;
            ImVec4 clip = cmd.ClipRect;
            // An empty rectangle shows nothing, and a negative size is an error for glScissor.
            if (clip.z <= clip.x || clip.w <= clip.y)
                continue;
            // GL measures the scissor box from the bottom: with h 600, a clip from y 100 to 150
            // starts at 450 and is 50 high.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(h - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
            ++RenderStats::Instance().drawCalls;
        }
    }
    // Left on, it would cut later draws and clears to the last command's rectangle. Blending,
    // culling and depth testing stay as set above, so the next pass must choose its own.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace Platform
