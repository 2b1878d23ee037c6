#pragma once
// The game scene's pieces as small scene-data fixtures: the app's services
// (save store, fader) on a headless engine with an empty data folder, the
// test templates of tests/game/data/assets, and helpers that write the scene
// objects the tests put together.
#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/VibrationService.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace GameTests
{

inline constexpr int TILE_LAYER = 8;
inline constexpr unsigned TILE_MASK = 1u << TILE_LAYER;

/// The test templates and scenes (tests/game/data/assets).
inline std::string DataRoot()
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "game" / "data" / "assets")
        .string();
}

inline std::string Vec(Platform::Vec3 v)
{
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

inline std::string Quoted(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", \"" : "\"") + items[i] + "\"";
    return out + "]";
}

/// The field builder with the test tiles and the given patterns (template names under Templates/).
inline std::string Field(const std::vector<std::string>& patterns, const std::string& grass = "TestGrass")
{
    std::vector<std::string> paths;
    for (const std::string& p : patterns)
        paths.push_back("Templates/" + p);
    return R"({ "name": "BreakObjectManager", "components": [ { "type": "Pellora.BreakObjectManager",
        "m_breakObjDatas": ["Templates/)" +
           grass + R"(", "Templates/TestFlower"], "m_space": [1, 1],
        "m_patternObj": )" +
           Quoted(paths) + R"(, "m_layerMask": )" + std::to_string(TILE_MASK) + " } ] }";
}

/// The game flow controller, with the player's mower if there is one called "Player".
inline std::string Game(bool withPlayer = false)
{
    return std::string(R"({ "name": "GameManager", "components": [ { "type": "Pellora.GameManager")") +
           (withPlayer ? R"(, "m_player": { "object": "/Player", "component": "Pellora.PlayerObj" })" : "") +
           " } ] }";
}

/// A mower root (tag "Player" or "NPC") with a kinematic body and a blade of `bladeRadius` at its centre.
/// A computer mower gets an NpcObj with `npcId` (it does not drive: it has no agent).
inline std::string Mower(const std::string& name, const std::string& tag, Platform::Vec3 at,
                         float bladeRadius = 0.3f, int npcId = 0)
{
    std::string npc =
        tag == "NPC" ? R"(, { "type": "Pellora.NpcObj", "m_id": )" + std::to_string(npcId) + " }" : "";
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + Vec(at) + R"(,
      "components": [ { "type": "Platform.Rigidbody", "m_isKinematic": true, "m_useGravity": false })" +
           npc + R"( ],
      "children": [ { "name": "Blade", "tag": "Cutter", "components": [
          { "type": "Platform.SphereCollider", "m_isTrigger": true, "m_radius": )" +
           std::to_string(bladeRadius) + " } ] } ] }";
}

inline std::string Objects(const std::vector<std::string>& objects)
{
    std::string text = "{ \"objects\": [";
    for (size_t i = 0; i < objects.size(); ++i)
        text += (i ? ",\n" : "\n") + objects[i];
    return text + "\n] }";
}

/// A headless engine with the app's services and the test assets; one per test.
class GameWorld : public ::testing::Test
{
protected:
    GameWorld() : m_dir("pellora-game")
    {
        Pellora::RegisterAllComponents();
        Platform::Assets::SetRoot(DataRoot());
        Platform::Application::SetPersistentDataPath(m_dir.Path().string());
        Platform::EventLog::ClearLines();
        Platform::VibrationService::ClearRequests();
        engine = std::make_unique<TestSupport::TestEngine>();
        BaseSystem::SystemManager::Create();
    }
    ~GameWorld() override
    {
        engine.reset();
        Platform::Assets::SetRoot(PELLORA_ASSET_DIR);
    }

    /// Loads a scene made of these objects; any loader error fails the test.
    void Load(const std::vector<std::string>& objects)
    {
        Platform::SceneLoader::Result r =
            Platform::SceneLoader::LoadSceneText("Scenes/Test.json", Objects(objects));
        for (const std::string& e : r.errors)
            ADD_FAILURE() << e;
    }
    /// Destroys the scene's objects (the app's services stay), so another scene can be loaded.
    void Unload()
    {
        (*engine)->DestroySceneObjects();
        Platform::EventLog::ClearLines();
    }
    void Frame(float delta = TestSupport::TestEngine::FRAME) { engine->Frame(delta); }
    void Frames(int count, float delta = TestSupport::TestEngine::FRAME) { engine->Frames(count, delta); }
    /// Runs frames until `done` holds or `seconds` of game time have passed; returns whether it held.
    template <class Done> bool RunUntil(Done&& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    MirvoLib::LocalSaveData& Save() { return *MirvoLib::LocalSaveData::instance(); }
    Pellora::GameManager& GameFlow() { return *Pellora::GameManager::Instance(); }
    Pellora::BreakObjectManager& Builder() { return *Pellora::BreakObjectManager::Instance(); }

    /// The tiles below the field builder, in creation order.
    static std::vector<Pellora::GrassObj*> Tiles()
    {
        return Pellora::BreakObjectManager::Instance()
            ->GetGameObject()
            .GetComponentsInChildren<Pellora::GrassObj>();
    }
    /// Lines of the event log that carry this event name.
    static std::vector<std::string> Events(const std::string& name)
    {
        std::vector<std::string> out;
        for (const std::string& line : Platform::EventLog::Lines())
            if (line.find("\"event\":\"" + name + "\"") != std::string::npos)
                out.push_back(line);
        return out;
    }

    TestSupport::TempDir m_dir;
    std::unique_ptr<TestSupport::TestEngine> engine;
};

} // namespace GameTests
