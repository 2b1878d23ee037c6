#pragma once
// A small field for the computer mower tests, written as scene data: ground
// for the navigation mesh, grass and flower tiles on the tile layer, computer
// mowers with agent, search sphere and blade, and a game flow controller.
#include "main/AllComponents.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/math/Vec3.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace NpcTests
{

inline constexpr int TILE_LAYER = 8;
inline constexpr unsigned TILE_MASK = 1u << TILE_LAYER;

/// Counts physics steps, so a test knows how many ran in a frame.
class StepCounter : public Platform::Component
{
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
    static void Register() { Platform::ComponentRegistry::Instance().Add<StepCounter>("Tests.StepCounter"); }
};

inline std::string Num(float v)
{
    std::string s = std::to_string(v);
    return s;
}

inline std::string Vec(Platform::Vec3 v)
{
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}

/// One tile: a 1 x 0.4 x 1 trigger on the tile layer, tagged "Grass", that stays cut.
inline std::string Tile(const std::string& name, Platform::Vec3 at, bool flower = false)
{
    return R"({ "name": ")" + name + R"(", "tag": "Grass", "layer": )" + std::to_string(TILE_LAYER) +
           R"(, "position": )" + Vec(at) + R"(,
      "components": [
        { "type": "Platform.BoxCollider", "m_isTrigger": true, "m_size": [1, 0.4, 1], "m_center": [0, 0.2, 0] },
        { "type": "Pellora.GrassObj", "m_type": ")" +
           (flower ? "Flower" : "Normal") + R"(", "m_normal": "Normal", "m_broken": "Broken",
          "m_collider": { "object": ".", "component": "Platform.BoxCollider" }, "m_score": 1, "m_isRespawn": false } ],
      "children": [ { "name": "Normal" }, { "name": "Broken", "active": false } ] })";
}

/// A gem as a computer mower's sensor sees one: a trigger tagged "Gem" (no pick-up behaviour).
inline std::string GemAt(const std::string& name, Platform::Vec3 at)
{
    return R"({ "name": ")" + name + R"(", "tag": "Gem", "position": )" + Vec(at) + R"(,
      "components": [ { "type": "Platform.SphereCollider", "m_isTrigger": true, "m_radius": 0.3 } ] })";
}

/// A computer mower facing +z (or `yaw` degrees from it) with a search sphere of `searchRange`.
inline std::string Mower(const std::string& name, int id, Platform::Vec3 at, float searchRange = 5.0f,
                         float yaw = 0.0f)
{
    return R"({ "name": ")" + name + R"(", "tag": "NPC", "position": )" + Vec(at) + R"(, "rotation": [0, )" +
           Num(yaw) + R"(, 0],
      "components": [
        { "type": "Platform.Rigidbody", "m_isKinematic": true, "m_useGravity": false },
        { "type": "Platform.NavMeshAgent", "m_speed": 4, "m_angularSpeed": 720, "m_acceleration": 40,
          "m_radius": 0.4 },
        { "type": "Platform.Animator", "m_parameters": [ { "name": "Speed", "value": 0 } ] },
        { "type": "Pellora.NpcObj", "m_id": )" +
           std::to_string(id) + R"(, "m_speed": 4, "m_searchRange": )" + Num(searchRange) + R"(,
          "m_sphereCollider": { "object": "Search", "component": "Platform.SphereCollider" },
          "m_layerMask": )" +
           std::to_string(TILE_MASK) +
           R"(, "m_wheel": "Wheel" } ],
      "children": [
        { "name": "Search", "components": [
            { "type": "Platform.SphereCollider", "m_isTrigger": true, "m_radius": )" +
           Num(searchRange) + R"( },
            { "type": "Pellora.NpcSensor", "m_npcObj": ".." } ] },
        { "name": "Blade", "tag": "Cutter", "position": [0, 0.2, 0.6], "components": [
            { "type": "Platform.BoxCollider", "m_isTrigger": true, "m_size": [0.8, 0.4, 0.4] } ] },
        { "name": "Wheel" } ] })";
}

/// Something that cuts like a mower's blade but belongs to no mower.
inline std::string LooseBlade(const std::string& name, Platform::Vec3 at)
{
    return R"({ "name": ")" + name + R"(", "position": )" + Vec(at) + R"(,
      "components": [ { "type": "Platform.Rigidbody", "m_isKinematic": true, "m_useGravity": false } ],
      "children": [ { "name": "Edge", "tag": "Cutter", "components": [
          { "type": "Platform.BoxCollider", "m_isTrigger": true, "m_size": [0.6, 0.4, 0.6] } ] } ] })";
}

/// The scene: ground of `half` units each way round the origin, the game flow controller, a step counter.
inline std::string Scene(const std::vector<std::string>& objects, float half = 20.0f)
{
    std::string text = R"({ "objects": [
    { "name": "GameManager", "components": [ { "type": "Pellora.GameManager" },
                                             { "type": "Tests.StepCounter" } ] },
    { "name": "Ground", "position": [0, -0.5, 0], "components": [
        { "type": "Platform.BoxCollider", "m_size": [)" +
                       Num(2 * half) + ", 1, " + Num(2 * half) + R"(] },
        { "type": "Platform.NavMeshSurface", "m_layerMask": 1, "m_agentRadius": 0.4 } ] })";
    for (const std::string& o : objects)
        text += ",\n    " + o;
    text += "\n] }";
    return text;
}

/// Registers what the scenes use and loads one; fails the test on any loader error.
inline void Load(const std::string& text)
{
    Pellora::RegisterAllComponents();
    StepCounter::Register();
    Platform::SceneLoader::Result r = Platform::SceneLoader::LoadSceneText("Scenes/Test.json", text);
    for (const std::string& e : r.errors)
        ADD_FAILURE() << e;
}

/// The same for a scene given as its list of objects only.
inline void LoadObjects(const std::string& objects)
{
    Load("{ \"objects\": [" + objects + "] }");
}

} // namespace NpcTests
