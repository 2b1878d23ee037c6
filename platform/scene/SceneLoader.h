#pragma once
#include "platform/core/data/DataNode.h"
#include "platform/core/data/TemplateRef.h"

#include <functional>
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
        std::vector<std::string> errors;   ///< each names the file, the object path and the field
        std::vector<std::string> warnings; ///< what is ignored without harm (unknown top-level keys)
        bool built = false;                ///< false when the text is no scene file: nothing was built
    };

    /// Loads a scene file's objects into the active scene. `beforeBuild` runs once the
    /// text has parsed as a scene file, before its first object is made (the scene
    /// manager clears the old scene there, so a broken file keeps it).
    static Result LoadSceneText(std::string_view file, std::string_view text,
                                const std::function<void()>& beforeBuild = {});
    /// Builds one copy of a template under `parent`; its problems are logged once per scene.
    static GameObject* InstantiateTemplate(const TemplateAsset& asset, Transform* parent,
                                           const struct Vec3* position, const struct Quat* rotation);
    /// Builds one copy of a template under `parent` without waking it; its
    /// problems go to `errors` instead of the log (the template copier's prototypes).
    static GameObject* BuildTemplateUnwoken(const TemplateAsset& asset, Transform* parent,
                                            std::vector<std::string>& errors);

    /// Checks a scene or template file without keeping anything: builds it
    /// in a scratch engine and reports every problem. Used by --check-data.
    static std::vector<std::string> CheckSceneFile(std::string_view assetPath,
                                                   std::vector<std::string>* warnings = nullptr);
    static std::vector<std::string> CheckTemplateFile(std::string_view assetPath);
};

} // namespace Platform
