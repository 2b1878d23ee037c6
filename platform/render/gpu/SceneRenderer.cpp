/*
 * Turns a frame's bucketed instances into instanced draw calls. Draw clears the target, gathers
 * the queue's instances into one shared buffer, sets the uniforms, then walks the sorted batch
 * list, switching blend state and drawing each batch from its slice of that buffer. GPU meshes are
 * made when a batch first needs them and are dropped together when the mesh library's revision
 * changes. Initialize must succeed before Draw, because it supplies the program, the uniform
 * locations and the instance buffer. The batch list points into the caller's queue, so the queue
 * must stay unchanged until Draw returns.
 */
#include "platform/render/gpu/SceneRenderer.h"

#include "platform/render/RenderStats.h"
#include "platform/render/gpu/GlApi.h"
#include "platform/render/gpu/SceneShaders.h"
#include "platform/render/gpu/ShaderUniforms.h"
#include "platform/render/meshes/MaterialLibrary.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <algorithm>
#include <cstddef>

namespace Platform
{

struct SceneRenderer::GpuMesh
{
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    bool twoSided = false;

    // Needs the context current; names still at 0 were not generated and are skipped.
    ~GpuMesh()
    {
        if (vao)
            glDeleteVertexArrays(1, &vao);
        if (vertexBuffer)
            glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer)
            glDeleteBuffers(1, &indexBuffer);
    }
};

namespace
{
// Rows of the model matrix at 3..5, the instance colour at 6 (see the mesh shader).
constexpr GLuint LOC_POSITION = 0, LOC_NORMAL = 1, LOC_COLOR = 2, LOC_ROW0 = 3;

// Decides both the sorting in UploadInstances and the state in SetMaterial, so a blended kind must
// be listed here to be drawn late and without depth writes.
bool IsBlended(MaterialKind kind)
{
    return kind == MaterialKind::Transparent || kind == MaterialKind::Additive;
}

} // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer()
{
    m_meshes.clear();
    if (m_instanceBuffer)
        glDeleteBuffers(1, &m_instanceBuffer);
}

bool SceneRenderer::Initialize(std::string* error)
{
    if (!m_program.Build("mesh shader", SceneShaders::MeshVertexSource(), SceneShaders::MeshFragmentSource(),
                         error))
        return false;
    // A uniform the linker dropped gives -1, which glUniform calls ignore, so missing names need
    // no check.
    m_loc.viewProjection = m_program.Uniform("uViewProjection");
    m_loc.cameraPosition = m_program.Uniform("uCameraPosition");
    m_loc.fogRange = m_program.Uniform("uFogRange");
    m_loc.material = m_program.Uniform("uMaterial");
    m_loc.time = m_program.Uniform("uTime");
    m_loc.lit = m_program.Uniform("uLit");
    m_loc.lightDirection = m_program.Uniform("uLightDirection");
    m_loc.lightColor = m_program.Uniform("uLightColor");
    m_loc.ambientSky = m_program.Uniform("uAmbientSky");
    m_loc.ambientGround = m_program.Uniform("uAmbientGround");
    m_loc.fogColor = m_program.Uniform("uFogColor");
    // Only the name is made here; UploadInstances gives it storage.
    glGenBuffers(1, &m_instanceBuffer);
    return true;
}

// The slot number is the mesh id, so ids must not be negative. Asking for id 5 with an empty table
// grows it to six slots, five of them null until used. Growing moves only the pointers, so a
// returned reference lasts until a revision change clears the table.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(int meshId)
{
    const MeshLibrary& library = MeshLibrary::Instance();
    if (library.Revision() != m_meshRevision)
    {
        // A mesh was replaced: drop every GPU copy; they reload on use.
        m_meshes.clear();
        m_meshRevision = library.Revision();
    }
    auto index = static_cast<size_t>(meshId);
    if (m_meshes.size() <= index)
        m_meshes.resize(index + 1);
    if (m_meshes[index])
        return *m_meshes[index];

    const MeshData& data = library.Get(meshId);
    auto mesh = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &mesh->vao);
    glGenBuffers(1, &mesh->vertexBuffer);
    glGenBuffers(1, &mesh->indexBuffer);
    // From here to the unbind, the vertex array records the attribute layout and the index buffer,
    // so DrawBatch only has to bind the array again.
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(LOC_POSITION);
    glVertexAttribPointer(LOC_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(LOC_NORMAL);
    glVertexAttribPointer(LOC_NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(LOC_COLOR);
    glVertexAttribPointer(LOC_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // This binding belongs to the vertex array, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
    // The 16-bit indices must match GL_UNSIGNED_SHORT in DrawBatch; a mesh can therefore address
    // at most 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh->indexCount = static_cast<GLsizei>(data.indices.size());
    mesh->twoSided = data.twoSided;
    // Instance attributes: pointers are set per batch in DrawBatch.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Locations 3 to 6 advance once per instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i)
    {
        glEnableVertexAttribArray(LOC_ROW0 + i);
        glVertexAttribDivisor(LOC_ROW0 + i, 1);
    }
    // Unbinding keeps a later index buffer binding from changing this mesh.
    glBindVertexArray(0);
    m_meshes[index] = std::move(mesh);
    return *m_meshes[index];
}

void SceneRenderer::Draw(const RenderCamera& camera, const RenderLighting& lighting, const RenderQueue& queue,
                         int width, int height, float time)
{
    m_lastDrawCalls = 0;
    // Clearing comes before the empty check, so a frame without instances still gets its
    // background.
    Clear(camera, width, height);
    const size_t total = UploadInstances(queue);
    if (total == 0)
        return;
    // glUniform calls write to the current program, so this must precede both uniform steps.
    m_program.Use();
    SetFrameUniforms(camera, lighting, time);
    SetAddedMaterialUniforms();

    glEnable(GL_DEPTH_TEST);
    // A fragment at equal depth passes, so of two coplanar surfaces the later one shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed and the view flips z, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    for (const auto& [batch, start] : m_drawOrder)
    {
        SetMaterial(batch->kind);
        DrawBatch(*batch, start);
    }
    glBindVertexArray(0);
    // The last batch may have been blended; depth writes, blending and culling are put back so
    // that its state does not leak into later drawing. The depth test stays on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    RenderStats::Instance().instances += static_cast<int>(total);
    RenderStats::Instance().culled += static_cast<int>(queue.CulledCount());
    m_drawOrder.clear(); // it points into this frame's queue
}

void SceneRenderer::Clear(const RenderCamera& camera, int width, int height)
{
    glViewport(0, 0, width, height);
    GLbitfield clearBits = 0;
    if (camera.clearColorBuffer)
    {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        clearBits |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth)
    {
        // glClear obeys the depth mask: with writes off, the depth buffer would keep its old
        // contents.
        glDepthMask(GL_TRUE);
        clearBits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearBits)
        glClear(clearBits);
}

size_t SceneRenderer::UploadInstances(const RenderQueue& queue)
{
    // Every batch's instances go into one buffer, uploaded once per frame.
    size_t total = 0;
    // The first pass only counts, so that the buffer is sized before the second pass fills it.
    queue.ForEachBatch([&](const RenderQueue::Batch& b) { total += b.instances.size(); });
    m_drawOrder.clear();
    if (total == 0)
        return 0;
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    size_t bytes = total * sizeof(InstanceData);
    // Grows at least twofold and never shrinks, so a slowly rising count seldom changes the size.
    // At 64 bytes an instance, 100 instances from empty give 6400 bytes; 101 then need 6464, and
    // the capacity becomes 12800.
    if (bytes > m_instanceCapacity)
        m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
    // Passing null gives the buffer new storage, so the driver need not wait for earlier draws
    // that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    queue.ForEachBatch(
        [&](const RenderQueue::Batch& b)
        {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(InstanceData)),
                            static_cast<GLsizeiptr>(b.instances.size() * sizeof(InstanceData)),
                            b.instances.data());
            // The offset counts instances, not bytes; DrawBatch does the conversion.
            m_drawOrder.emplace_back(&b, offset);
            offset += b.instances.size();
        });
    // Opaque kinds first, blended ones last, whatever their place in the enumeration.
    auto drawOrder = [](MaterialKind kind)
    { return (IsBlended(kind) ? MAX_MATERIAL_KINDS : 0) + static_cast<int>(kind); };
    // Adding MAX_MATERIAL_KINDS lifts blended kinds above the opaque ones as long as kind values
    // stay below it. The stable sort keeps first-use order among batches of the same kind.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(),
                     [&](const auto& a, const auto& b)
                     { return drawOrder(a.first->kind) < drawOrder(b.first->kind); });
    return total;
}

void SceneRenderer::SetFrameUniforms(const RenderCamera& camera, const RenderLighting& lighting, float time)
{
    // The view applies first, then the projection, as the shader multiplies column vectors from
    // the right.
    Mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(m_loc.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(m_loc.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    // The shader applies fog only when the end exceeds the start, so an equal pair turns it off.
    if (lighting.fog)
        glUniform2f(m_loc.fogRange, lighting.fogStart, lighting.fogEnd);
    else
        glUniform2f(m_loc.fogRange, 0.0f, 0.0f);
    // The shader uses this vector in a dot product without normalizing it, so its length would
    // scale the diffuse light.
    Vec3 dir = lighting.direction.Normalized();
    glUniform3f(m_loc.lightDirection, dir.x, dir.y, dir.z);
    glUniform3f(m_loc.lightColor, lighting.color.r * lighting.intensity,
                lighting.color.g * lighting.intensity, lighting.color.b * lighting.intensity);
    glUniform3f(m_loc.ambientSky, lighting.ambientSky.r, lighting.ambientSky.g, lighting.ambientSky.b);
    glUniform3f(m_loc.ambientGround, lighting.ambientGround.r, lighting.ambientGround.g,
                lighting.ambientGround.b);
    glUniform3f(m_loc.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glUniform1f(m_loc.time, time);
}

void SceneRenderer::SetAddedMaterialUniforms()
{
    // The wrapper borrows the location map held by this renderer, so names looked up in one frame
    // are found again in the next.
    ShaderUniforms uniforms(m_program.Id(), m_addedUniforms);
    const int kinds = static_cast<int>(MaterialLibrary::Names().size());
    // Built-in kinds are skipped, and so are added kinds without a callback.
    for (int kind = BUILTIN_MATERIAL_KINDS; kind < kinds; ++kind)
        if (const MaterialShader* shader = MaterialLibrary::Shader(static_cast<MaterialKind>(kind));
            shader && shader->setUniforms)
            shader->setUniforms(uniforms);
}

void SceneRenderer::SetMaterial(MaterialKind kind)
{
    if (IsBlended(kind))
    {
        // Blended surfaces are still depth-tested against opaque ones, but without depth writes
        // they do not hide one another.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // Additive keeps the whole destination: 0.5 on screen plus a source of 0.4 at alpha 0.5
        // gives 0.7. The other branch weights alpha separately, so that a source alpha of 0.5 over
        // an opaque target leaves 0.5 + 0.5 = 1; the colour factors would leave 0.75.
        if (kind == MaterialKind::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
    {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Every other kind is lit, added ones included.
    glUniform1i(m_loc.lit, kind == MaterialKind::Unlit || kind == MaterialKind::Additive ? 0 : 1);
    // The number must equal the one AddedCode writes into the shader's branches.
    glUniform1i(m_loc.material, static_cast<int>(kind));
}

void SceneRenderer::DrawBatch(const RenderQueue::Batch& batch, size_t instanceOffset)
{
    GpuMesh& mesh = MeshFor(batch.mesh);
    // Set both ways, because the previous batch may have left culling in either state.
    if (mesh.twoSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this must come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // GL ES 3.0 has no base-instance draw, so the batch's start goes into the attribute pointers.
    // For a batch starting at instance 10 the base is 640 bytes, and its colour, the fourth
    // vector, lies at 640 + 48 = 688. The loop relies on InstanceData being four packed vectors in
    // location order.
    size_t base = instanceOffset * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(LOC_ROW0 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++m_lastDrawCalls;
    ++RenderStats::Instance().drawCalls;
}

} // namespace Platform
