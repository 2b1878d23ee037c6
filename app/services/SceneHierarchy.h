#pragma once
#include <string_view>

namespace Platform
{
class Transform;
}

namespace MirvoLib
{

/// Searches and layer changes over a scene object's subtree.
class SceneHierarchy
{
public:
    /// The first descendant of `root` named `targetName` (or matching that "a/b" path):
    /// direct children first, then each child's subtree in child order. `root` itself is never compared.
    static Platform::Transform* SearchNodeByName(Platform::Transform& root, std::string_view targetName);
    /// Sets the layer of `root`'s object and of every descendant (pre-order).
    static void SetSceneNodeLayerChildren(Platform::Transform& root, int layerNo);
};

} // namespace MirvoLib
