#pragma once
#include "platform/render/meshes/MeshData.h"

#include <string_view>
#include <vector>

namespace Platform
{

/// Makes one mesh, named by its MeshBuilder.
using MeshRecipe = MeshData (*)();

/// The meshes made in code, by name: the engine's primitives ("Cube",
/// "Sphere", "Cylinder", "Cone", "Plane", "Quad", "BlobShadow") and the shapes
/// a game adds from its recipes at start-up (a field's tiles, a vehicle, a
/// tree). Recipes are made when the library is first looked in, all of them in
/// the order added, so a run that draws nothing (headless) makes none. Ids are
/// small, dense and stable for the run; the CPU data needs no GL context.
class MeshLibrary
{
public:
    static MeshLibrary& Instance();

    /// The id of a mesh by name, or -1 (a scene may name a mesh that does not exist).
    int Find(std::string_view name) const;
    /// The mesh of an id returned by Find or by Add(MeshData).
    const MeshData& Get(int id) const { return m_meshes[static_cast<size_t>(id)]; }
    /// Meshes made so far: every id handed out is below it.
    int Count() const { return static_cast<int>(m_meshes.size()); }
    /// Adds a recipe, made with the others at the first look. A recipe added
    /// before changes nothing (registration may run more than once).
    void Add(MeshRecipe recipe);
    /// Adds (or replaces, keeping the id) a mesh under its name; returns its id.
    int Add(MeshData mesh);
    /// Bumped whenever a mesh is replaced, so GPU copies know to reload.
    uint64_t Revision() const { return m_revision; }
    /// Names of every mesh, in id order.
    std::vector<std::string> Names() const;

private:
    MeshLibrary();
    /// Makes the recipes not made yet, in the order added.
    void MakeRecipes() const;
    /// Adds or replaces a made mesh.
    int Insert(MeshData mesh) const;
    /// The id of a made mesh, or -1.
    int IndexOf(std::string_view name) const;

    // Made on first look, hence mutable: to a caller the library holds every recipe's mesh.
    mutable std::vector<MeshData> m_meshes;
    mutable size_t m_madeRecipes = 0;
    mutable uint64_t m_revision = 0;
    std::vector<MeshRecipe> m_recipes;
};

} // namespace Platform
