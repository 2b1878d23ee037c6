#pragma once
// A scratch asset folder for scene and template files a test writes by hand.
#include "platform/core/engine/Engine.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/Holder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ReliabilityTests
{

class BadSceneData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::Holder::Register();
        std::filesystem::create_directories(m_dir.Path() / "Templates");
        std::filesystem::create_directories(m_dir.Path() / "Scenes");
        Platform::Assets::SetRoot(m_dir.Path().string());
    }
    void TearDown() override
    {
        Platform::Assets::ClearCache();
        Platform::Assets::SetRoot(PELLORA_ASSET_DIR);
    }
    /// Writes Templates/<name>.json and forgets the cached templates.
    void WriteTemplate(const std::string& name, const std::string& json)
    {
        TestSupport::TempDir::Write(m_dir.File("Templates/" + name + ".json"), json);
        Platform::Assets::ClearCache();
    }
    void WriteScene(const std::string& name, const std::string& json)
    {
        TestSupport::TempDir::Write(m_dir.File("Scenes/" + name + ".json"), json);
    }
    /// Destroys what a load built, so the next case starts from an empty scene.
    void DestroyAll(const Platform::SceneLoader::Result& r)
    {
        for (Platform::GameObject* root : r.roots)
            engine->Destroy(*root);
        engine->CleanUp();
    }

    TestSupport::TempDir m_dir{"pellora-bad-scene"};
    TestSupport::TestEngine engine;
};

} // namespace ReliabilityTests
