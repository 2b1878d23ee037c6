#pragma once
// A scene for the characters that stand in for the player's mower: the game
// flow controller and a joystick on a canvas, stepped one physics step a frame.
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Joystick.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport
{

class JoystickScene : public ::testing::Test
{
protected:
    static constexpr float STEP = 0.02f;

    void SetUp() override { Platform::Time::SetFixedDeltaTime(STEP); }
    /// The game flow controller, "/Canvas/Joystick", and `objects` (scene data objects, comma-separated).
    void Load(const std::string& objects)
    {
        NpcTests::LoadObjects(R"(
            { "name": "GameManager", "components": [ { "type": "Pellora.GameManager" } ] },
            { "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
                { "name": "Joystick", "components": [ { "type": "Platform.UI.RectTransform" },
                                                      { "type": "Platform.UI.Joystick" } ] } ] },
            )" + objects);
        stick = Platform::GameObject::Find("Canvas/Joystick")->GetComponent<Platform::UI::Joystick>();
    }
    /// One frame that runs exactly one physics step.
    void Step() { engine.Frame(STEP); }

    TestEngine engine;
    Platform::UI::Joystick* stick = nullptr;
};

} // namespace TestSupport
