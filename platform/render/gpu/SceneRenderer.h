#pragma once
#include "platform/render/RenderView.h"
#include "platform/render/gpu/RenderQueue.h"
#include "platform/render/gpu/ShaderProgram.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform
{

/// Draws a RenderQueue with one instanced draw call per batch: opaque batches
/// first, then the blended ones. Owns the GPU copies of the built-in meshes
/// (uploaded on first use). Needs a current GL ES 3.0 context.
class SceneRenderer
{
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders; false (with the reason) when the context cannot run them.
    bool Initialize(std::string* error);
    /// Sets the viewport and clears as the camera asks, then draws every batch.
    /// The added material kinds set their own uniforms first (MaterialShader::setUniforms).
    void Draw(const RenderCamera& camera, const RenderLighting& lighting, const RenderQueue& queue, int width,
              int height, float time);
    /// Draw calls issued by the last Draw.
    int LastDrawCalls() const { return m_lastDrawCalls; }

private:
    struct GpuMesh;
    GpuMesh& MeshFor(int meshId);
    /// Sets the viewport and clears what the camera asks to.
    void Clear(const RenderCamera& camera, int width, int height);
    /// Uploads every batch's instances into the one instance buffer and lists
    /// the batches in draw order (opaque first); the instance count.
    size_t UploadInstances(const RenderQueue& queue);
    void SetFrameUniforms(const RenderCamera& camera, const RenderLighting& lighting, float time);
    /// Each added material kind's own uniforms, for this frame.
    void SetAddedMaterialUniforms();
    /// Blending, depth writes and the shading switches of one material kind.
    void SetMaterial(MaterialKind kind);
    void DrawBatch(const RenderQueue::Batch& batch, size_t instanceOffset);

    ShaderProgram m_program;
    std::vector<std::unique_ptr<GpuMesh>> m_meshes;
    unsigned int m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;
    /// This frame's batches in draw order, each with its first instance in the buffer; kept for reuse.
    std::vector<std::pair<const RenderQueue::Batch*, size_t>> m_drawOrder;
    int m_lastDrawCalls = 0;
    /// Where the added material kinds' uniforms are in the program, looked up once.
    std::unordered_map<std::string, int> m_addedUniforms;
    uint64_t m_meshRevision = 0;

    struct Locations
    {
        int viewProjection = -1, cameraPosition = -1, fogRange = -1, material = -1, time = -1, lit = -1,
            lightDirection = -1, lightColor = -1, ambientSky = -1, ambientGround = -1, fogColor = -1;
    } m_loc;
};

} // namespace Platform
