#pragma once
#include "platform/render/meshes/MeshData.h"

#include <string_view>
#include <vector>

namespace Platform
{

/// The built-in meshes, made in code, by name: primitives ("Cube", "Sphere",
/// "Cylinder", "Cone", "Plane", "Quad") and the game's shapes ("Grass",
/// "GrassCut", "Flower", "MowerBody", "Wheel", "Driver", "Hand", "Gem", "Fence",
/// "Tree", "Rock", "Bush", "BlobShadow"). Ids are small, dense and stable for
/// the run; the CPU data needs no GL context.
class MeshLibrary
{
public:
    static MeshLibrary& Instance();

    /// The id of a mesh by name, or -1 (a scene may name a mesh that does not exist).
    int Find(std::string_view name) const;
    /// The mesh of an id returned by Find or Add.
    const MeshData& Get(int id) const { return m_meshes[static_cast<size_t>(id)]; }
    int Count() const { return static_cast<int>(m_meshes.size()); }
    /// Adds (or replaces, keeping the id) a mesh under its name; returns its id.
    int Add(MeshData mesh);
    /// Bumped whenever a mesh is replaced, so GPU copies know to reload.
    uint64_t Revision() const { return m_revision; }
    /// Names of every mesh, in id order.
    std::vector<std::string> Names() const;

private:
    MeshLibrary();
    std::vector<MeshData> m_meshes;
    uint64_t m_revision = 0;
};

} // namespace Platform
