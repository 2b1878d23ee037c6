// --check-data refuses field data that the game would refuse or work round
// at run time, with the scene, the builder and the pattern's rectangle named.
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using TestSupport::RunPellora;
using TestSupport::TempDir;

namespace
{

void Replace(const std::string& path, const std::string& from, const std::string& to)
{
    std::string text = TempDir::Read(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << path << " any more";
    TempDir::Write(path, text.replace(at, from.size(), to));
}

} // namespace

TEST(FieldCheckCli, CheckDataRefusesABadSpacingAndANamelessRectangle)
{
    TempDir dir("pellora-field-check");
    const std::string assets = dir.File("assets");
    std::filesystem::copy(PELLORA_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    Replace(assets + "/Scenes/Game.json", R"("m_space": [1, 1])", R"("m_space": [-1, 1])");
    Replace(assets + "/Templates/Level2.json", R"({"name": "Flowers", "position": [0, 0, 18])",
            R"({"position": [0, 0, 18])");

    auto r = RunPellora("--check-data", "PELLORA_ASSETS=" + assets);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(
        r.output.find("check-data: Scenes/Game.json: BreakObjectManager: m_space must be a finite number "
                      "greater than 0 on both axes (it is (-1, 1))"),
        std::string::npos)
        << r.output;
    // The two variant scenes share the patterns, so each names the rectangle too.
    for (const char* scene : {"Game", "GameBlade", "GameFencer"})
        EXPECT_NE(
            r.output.find(std::string("check-data: Scenes/") + scene +
                          ".json: BreakObjectManager: Templates/Level2.json: rectangle 5 (no name) at (0, 0, "
                          "18), size (4, 2): has no name"),
            std::string::npos)
            << scene << ": " << r.output;
}
