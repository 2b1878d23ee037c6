/*
 * Keeps code-made meshes in a vector whose index is the id, filled lazily from a list of function
 * pointers. Constructing the library only queues the built-in shapes; Find, Names and
 * Add(MeshData) first run what is still queued, while Get and Count read the vector as it stands.
 * Insert then lets the mesh's name decide between a new slot and an old one.
 */
#include "platform/render/meshes/MeshLibrary.h"

#include "platform/render/meshes/MeshBuilder.h"

#include <algorithm>

namespace Platform
{

namespace
{

// Alpha 1: the renderer's colour tints it.
constexpr Rgba TINT_WHITE{1, 1, 1, 1};

MeshData MakeCube()
{
    MeshBuilder b("Cube");
    b.AddBox({}, Vec3::One(), TINT_WHITE);
    return b.Build();
}

MeshData MakeSphere()
{
    MeshBuilder b("Sphere");
    b.AddSphere({}, 0.5f, 8, 12, TINT_WHITE);
    return b.Build();
}

MeshData MakeCylinder()
{
    MeshBuilder b("Cylinder");
    b.AddCylinder({0, -0.5f, 0}, 0.5f, 1.0f, 16, TINT_WHITE);
    return b.Build();
}

MeshData MakeCone()
{
    MeshBuilder b("Cone");
    b.AddCone({0, -0.5f, 0}, 0.5f, 1.0f, 16, TINT_WHITE);
    return b.Build();
}

MeshData MakePlane()
{
    MeshBuilder b("Plane");
    // b - a = (0, 0, 1) and c - a = (1, 0, 1) give the normal (0, 1, 0): this corner order faces
    // up.
    b.AddQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, TINT_WHITE);
    return b.Build();
}

// Faces -z: seen from a camera that looks along +z, like a sheet of paper held up.
MeshData MakeQuad()
{
    MeshBuilder b("Quad");
    b.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, TINT_WHITE);
    return b.Build();
}

MeshData MakeBlobShadow()
{
    MeshBuilder b("BlobShadow");
    b.AddDisc({}, 0.5f, 16, TINT_WHITE);
    return b.Build();
}

} // namespace

MeshLibrary& MeshLibrary::Instance()
{
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary()
{
    for (MeshRecipe recipe :
         {MakeCube, MakeSphere, MakeCylinder, MakeCone, MakePlane, MakeQuad, MakeBlobShadow})
        Add(recipe);
}

void MeshLibrary::MakeRecipes() const
{
    // The counter moves on before the recipe runs, so a recipe that looks in the library itself
    // goes on to the next one instead of calling itself again.
    while (m_madeRecipes < m_recipes.size())
        Insert(m_recipes[m_madeRecipes++]());
}

int MeshLibrary::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < m_meshes.size(); ++i)
        if (m_meshes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int MeshLibrary::Find(std::string_view name) const
{
    MakeRecipes();
    return IndexOf(name);
}

void MeshLibrary::Add(MeshRecipe recipe)
{
    if (std::find(m_recipes.begin(), m_recipes.end(), recipe) == m_recipes.end())
        m_recipes.push_back(recipe);
}

int MeshLibrary::Add(MeshData mesh)
{
    // Queued recipes go first: `mesh` can then replace one of the same name, rather than be
    // overwritten when that recipe runs later.
    MakeRecipes();
    return Insert(std::move(mesh));
}

int MeshLibrary::Insert(MeshData mesh) const
{
    int existing = IndexOf(mesh.name);
    if (existing >= 0)
    {
        m_meshes[static_cast<size_t>(existing)] = std::move(mesh);
        ++m_revision;
        return existing;
    }
    // Growing the vector may move its storage, so a reference from Get must not be kept across an
    // Add.
    m_meshes.push_back(std::move(mesh));
    return static_cast<int>(m_meshes.size() - 1);
}

std::vector<std::string> MeshLibrary::Names() const
{
    MakeRecipes();
    std::vector<std::string> names;
    for (const MeshData& m : m_meshes)
        names.push_back(m.name);
    return names;
}

} // namespace Platform
