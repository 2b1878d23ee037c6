/*
 * Walks a transform's subtree by recursion, either to find a node by name or to set one layer
 * throughout.
 */
#include "app/services/SceneHierarchy.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"

namespace MirvoLib
{

Platform::Transform* SceneHierarchy::SearchNodeByName(Platform::Transform& root, std::string_view targetName)
{
    // Checked before going deeper, so a direct child wins over a node of the same name below an
    // earlier sibling.
    if (Platform::Transform* direct = root.Find(targetName))
        return direct;
    for (Platform::Transform* child : root.Children())
        if (Platform::Transform* found = SearchNodeByName(*child, targetName))
            return found;
    return nullptr;
}

void SceneHierarchy::SetSceneNodeLayerChildren(Platform::Transform& root, int layerNo)
{
    root.GetGameObject().SetLayer(layerNo);
    for (Platform::Transform* child : root.Children())
        SetSceneNodeLayerChildren(*child, layerNo);
}

} // namespace MirvoLib
