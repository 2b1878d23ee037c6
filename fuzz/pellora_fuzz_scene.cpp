// Arbitrary bytes as a scene file and as a template file. Must hold: no crash
// or hang; every problem is reported with the file it comes from; whatever
// was built is gone again after the scene's objects are destroyed.
#include "fuzz/FuzzSupport.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/ObjectId.h"
#include "platform/core/runtime/Application.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/Holder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace Platform;

namespace
{
// The template a fuzzed scene may refer to; the fuzzed bytes themselves are
// also reachable as "Templates/Fuzz", so a template can refer to itself.
constexpr std::string_view CRATE = R"({ "name": "Crate", "tag": "Crate", "layer": 3,
  "components": [ { "type": "Tests.Holder", "m_count": 2, "m_self": ".", "m_lid": "Lid" } ],
  "children": [ { "name": "Lid", "position": [0, 1, 0] } ] })";

void CheckNamesAFile(const std::string& line)
{
    FuzzSupport::Check(line.find(".json") != std::string::npos, "a problem without its file: " + line);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    Application::SetHeadless(true);
    TestSupport::Holder::Register();
    std::string root = FuzzSupport::ScratchDir() + "/assets";
    FuzzSupport::WriteFile(root + "/Templates/Crate.json", CRATE);
    Assets::SetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const uint32_t liveBefore = ObjectTable::LiveCount();
    {
        auto engine = std::make_unique<Engine>();
        FuzzSupport::WriteFile(Assets::PathOf("Templates/Fuzz.json"), text);
        Assets::ClearCache();

        LogCapture log;
        SceneLoader::Result scene = SceneLoader::LoadSceneText("Scenes/Fuzz.json", text);
        for (const std::string& e : scene.errors)
            CheckNamesAFile(e);
        engine->RunFrames(2);

        if (TemplateRef fuzzTemplate = Assets::LoadTemplate("Templates/Fuzz"))
            Instantiate(fuzzTemplate, nullptr);
        engine->RunFrames(1);
        for (const LogCapture::Line& line : log.Lines())
            if (line.level != LogLevel::Info)
                CheckNamesAFile(line.text);

        engine->DestroySceneObjects();
        engine->CleanUp();
        FuzzSupport::Check(engine->ObjectCount() == 0, "scene objects outlive DestroySceneObjects");
    }
    FuzzSupport::Check(ObjectTable::LiveCount() == liveBefore, "engine objects outlive their engine");
    return 0;
}
