#pragma once

namespace Platform
{

/// How the navigation mesh is built: the agent it is made for and the voxel size.
struct NavMeshSettings
{
    float agentRadius = 0.5f; ///< walkable area keeps this far from walls and obstacles
    float agentHeight = 2.0f; ///< free height an agent needs
    float maxClimb = 0.4f;    ///< highest step an agent walks up
    float maxSlope = 45.0f;   ///< steepest walkable ground, degrees
    float cellSize = 0.3f;    ///< voxel width; coarsened for big fields so a build stays fast
    float cellHeight = 0.2f;  ///< voxel height

    /// Every field takes part: the mesh cache reuses a mesh only for equal settings.
    bool operator==(const NavMeshSettings&) const = default;
};

} // namespace Platform
