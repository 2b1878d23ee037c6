#include "game/field/FieldDataCheck.h"

#include "game/field/BreakObjectManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

#include <optional>

using namespace Platform;

namespace Pellora
{

namespace
{
/// Scenes are loaded into a scene id of their own, away from anything running.
constexpr int SCRATCH_SCENE_OFFSET = 2000;
} // namespace

std::vector<std::string> FieldDataCheck::Run()
{
    std::vector<std::string> problems;
    Engine& engine = Engine::Current();
    for (const std::string& name : SceneManager::SceneNames())
    {
        const std::string file = "Scenes/" + name + ".json";
        // A file that cannot be read or parsed is the scene check's to report.
        std::optional<std::string> text = Assets::ReadFile(file);
        if (!text)
            continue;
        const int sceneId = engine.ActiveSceneId();
        engine.SetActiveSceneId(sceneId + SCRATCH_SCENE_OFFSET);
        const SceneLoader::Result loaded = SceneLoader::LoadSceneText(file, *text);
        for (GameObject* root : loaded.roots)
            for (BreakObjectManager* field : root->GetComponentsInChildren<BreakObjectManager>(true))
                for (const std::string& problem : field->CheckData())
                    problems.push_back(file + ": " + field->Name() + ": " + problem);
        for (GameObject* root : loaded.roots)
            engine.Destroy(*root);
        engine.CleanUp();
        engine.SetActiveSceneId(sceneId);
    }
    return problems;
}

} // namespace Pellora
