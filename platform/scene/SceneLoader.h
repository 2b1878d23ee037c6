#pragma once
#include "platform/core/TemplateRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class GameObject;
class Transform;

/// Builds scene objects from scene and template data (JSON). All objects of a
/// file are created and their fields filled first, then references resolve,
/// then components wake, so Awake sees a complete file.
class SceneLoader
{
public:
    struct Result
    {
        std::vector<GameObject*> roots;
        std::vector<std::string> errors; ///< each names the file, the object path and the field
    };

    /// Loads a scene file's objects into the active scene.
    static Result LoadSceneText(std::string_view file, std::string_view text);
    /// Builds one copy of a template under `parent`.
    static GameObject* InstantiateTemplate(const TemplateAsset& asset, Transform* parent,
                                           const struct Vec3* position, const struct Quat* rotation);
    /// Builds one copy of a template under `parent` without waking it; its
    /// problems go to `errors` instead of the log (the template copier's prototypes).
    static GameObject* BuildTemplateUnwoken(const TemplateAsset& asset, Transform* parent,
                                            std::vector<std::string>& errors);

    /// Checks a scene or template file without keeping anything: builds it
    /// in a scratch engine and reports every problem. Used by --check-data.
    static std::vector<std::string> CheckSceneFile(std::string_view assetPath);
    static std::vector<std::string> CheckTemplateFile(std::string_view assetPath);
};

} // namespace Platform
