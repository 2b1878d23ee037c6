#pragma once
#include "platform/render/meshes/MeshData.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

/// Makes one mesh, named by its MeshBuilder; run once, when it is added.
using MeshRecipe = MeshData (*)();

/// The meshes made in code, by name: the engine's primitives ("Cube",
/// "Sphere", "Cylinder", "Cone", "Plane", "Quad", "BlobShadow") and the shapes
/// a game adds from its recipes at start-up (a field's tiles, a vehicle, a
/// tree). Ids are small, dense and stable for the run, in the order added; the
/// CPU data needs no GL context.
class MeshLibrary
{
public:
    static MeshLibrary& Instance();

    /// The id of a mesh by name, or -1 (a scene may name a mesh that does not exist).
    int Find(std::string_view name) const;
    /// The mesh of an id returned by Find or Add.
    const MeshData& Get(int id) const { return m_meshes[static_cast<size_t>(id)]; }
    int Count() const { return static_cast<int>(m_meshes.size()); }
    /// Makes and adds the recipe's mesh; returns its id. A recipe added before
    /// is not made again (registration may run more than once).
    int Add(MeshRecipe recipe);
    /// Adds (or replaces, keeping the id) a mesh under its name; returns its id.
    int Add(MeshData mesh);
    /// Bumped whenever a mesh is replaced, so GPU copies know to reload.
    uint64_t Revision() const { return m_revision; }
    /// Names of every mesh, in id order.
    std::vector<std::string> Names() const;

private:
    MeshLibrary();
    std::vector<MeshData> m_meshes;
    /// The recipes added so far, each with the id of its mesh.
    std::vector<std::pair<MeshRecipe, int>> m_recipes;
    uint64_t m_revision = 0;
};

} // namespace Platform
