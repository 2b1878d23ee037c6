// Broken field data in a copy of the shipped game: --check-data's field check
// reports exactly the lines the game logs when it builds that field, and the
// round still plays to its end (an empty field ends it at once).
#include "game/field/FieldDataCheck.h"
#include "game/round/RoundDirector.h"
#include "platform/core/runtime/Log.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using ReliabilityTests::HeadlessGame;
using TestSupport::TempDir;

namespace
{

// The check and the game put different words in front of the same problem. Each prefix is cut off
// before the two are compared, so what remains has to be identical down to the character.
const std::string CHECKED = "Scenes/Game.json: BreakObjectManager: ";
const std::string LOGGED = "BreakObjectManager on 'BreakObjectManager': ";

// One edit to one asset file, with a fragment that at least one line of the check must contain
// afterwards.
struct Breakage
{
    const char* what;
    const char* file;
    std::string from;
    std::string to;
    bool everywhere; ///< every occurrence, not only the first
    const char* says;
};

/// The shipped list of level patterns, as Game.json writes it.
std::string PatternList()
{
    std::string list;
    // The first pass adds no comma, so the result begins "Templates/Level0", "Templates/Level1"
    // and ends with "Templates/Level19", quotes included. It has to match the spacing in Game.json
    // exactly or the search finds nothing.
    for (int i = 0; i < 20; ++i)
        list += (i ? ", " : "") + std::string("\"Templates/Level") + std::to_string(i) + "\"";
    return list;
}

// Has to stay above BREAKAGES, which copies it: objects in one source file are initialised in the
// order they are defined. The text is searched for in Level0.json as it stands.
const std::string FIRST_PATCH = R"({"name": "Grass", "position": [-25, 0, -25], "scale": [4, 1, 4]})";

// The cases cover the spacing, the lists of patterns and templates, and single patches of level 0.
// Removing the grass is the one case that replaces every occurrence, because a single patch still
// named Grass would go on placing tiles.
const Breakage BREAKAGES[] = {
    {"a spacing of 0", "Scenes/Game.json", R"("m_space": [1, 1])", R"("m_space": [0, 1])", false,
     "m_space must be a finite number greater than 0"},
    {"no spacing", "Scenes/Game.json", R"("m_space": [1, 1],)", "", false, "(it is (0, 0))"},
    {"a tiny spacing", "Scenes/Game.json", R"("m_space": [1, 1])", R"("m_space": [1e-9, 1e-9])", false,
     "more than a field holds (40000)"},
    {"no patterns", "Scenes/Game.json", PatternList(), "", false, "m_patternObj holds no level pattern"},
    {"no flower template", "Scenes/Game.json", R"("Templates/GrassTile", "Templates/FlowerTile")",
     R"("Templates/GrassTile")", false, "the flower tile template, is missing"},
    {"an effect for the grass tile", "Scenes/Game.json", R"("Templates/GrassTile", "Templates/FlowerTile")",
     R"("Templates/CutEffect", "Templates/FlowerTile")", false, "has no Pellora.GrassObj"},
    {"a patch far out on x", "Templates/Level0.json", FIRST_PATCH,
     R"({"name": "Grass", "position": [2e7, 0, -25], "scale": [4, 1, 4]})", false,
     "reaches beyond 100000 units"},
    {"a patch at 1e30", "Templates/Level0.json", FIRST_PATCH,
     R"({"name": "Grass", "position": [-25, 0, 1e30], "scale": [4, 1, 4]})", false,
     "reaches beyond 100000 units"},
    {"a huge patch", "Templates/Level0.json", FIRST_PATCH,
     R"({"name": "Grass", "position": [-25, 0, -25], "scale": [1e6, 1, 1e6]})", false,
     "reaches beyond 100000 units"},
    {"a stray patch", "Templates/Level0.json", FIRST_PATCH,
     R"({"name": "Grass", "position": [-25, 0, 30000], "scale": [4, 1, 4]})", false,
     "from the middle of the field"},
    {"no grass", "Templates/Level0.json", R"("name": "Grass")", R"("name": "Gras")", true,
     "places no grass tile"},
    {"a flower without a name", "Templates/Level0.json", R"({"name": "Flowers", "position": [-25.62)",
     R"({"position": [-25.62)", false, "has no name, so it is filled with flowers"},
};

std::string Replaced(std::string text, const Breakage& b)
{
    // This is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    // If nothing is found, the loop is skipped and the text comes back unchanged.
    size_t at = text.find(b.from);
    EXPECT_NE(at, std::string::npos) << b.from << " is not in " << b.file << " any more";
    while (at != std::string::npos)
    {
        text.replace(at, b.from.size(), b.to);
        // The search goes on behind the inserted text, so a replacement that contained the
        // searched text would not be replaced again without end.
        at = b.everywhere ? text.find(b.from, at + b.to.size()) : std::string::npos;
    }
    return text;
}

} // namespace

TEST(BadFieldData, TheCheckReportsWhatTheGameLogsAndTheRoundStillPlays)
{
    for (const Breakage& b : BREAKAGES)
    {
        SCOPED_TRACE(b.what);
        // A new directory for each case keeps one breakage, or a save from an earlier round, out
        // of the next.
        TempDir dir("pellora-bad-field");
        const std::string assets = dir.File("assets");
        std::filesystem::copy(PELLORA_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
        const std::string path = assets + "/" + b.file;
        TempDir::Write(path, Replaced(TempDir::Read(path), b));

        HeadlessGame game(assets, dir.File("data"));
        // The game builds level 0's pattern only; the check looks at all of them.
        std::set<std::string> checked;
        for (const std::string& line : Pellora::FieldDataCheck::Run())
        {
            // rfind with position 0 matches at the start of the line or not at all, so this skips
            // lines of the check that are not about the field builder.
            if (line.rfind(CHECKED, 0) != 0)
                continue;
            const std::string problem = line.substr(CHECKED.size());
            // Problems that name no level file are kept, and so are those of Level0.json. A line
            // starting with Templates/Level12.json, for example, passes neither test and is
            // dropped.
            if (problem.rfind("Templates/Level", 0) != 0 || problem.rfind("Templates/Level0.json", 0) == 0)
                checked.insert(problem);
        }
        // Whatever was logged up to here, the check's run included, must not be counted as said by
        // the game while it builds the field.
        game.ClearLog();

        ASSERT_TRUE(game.LoadScene("Game"));
        ASSERT_TRUE(game.PlayRounds(1)) << "the round never ended";
        std::set<std::string> logged;
        for (const LogCapture::Line& line : game.Log().Lines())
            if (line.text.rfind(LOGGED, 0) == 0)
                logged.insert(line.text.substr(LOGGED.size()));

        // Sets ignore order and repeats, so this compares which problems were named, in both
        // directions: none missed by the check and none invented. Two empty sets would also be
        // equal, which is why the fragment is looked for as well.
        EXPECT_EQ(checked, logged);
        bool said = false;
        for (const std::string& line : checked)
            said = said || line.find(b.says) != std::string::npos;
        EXPECT_TRUE(said) << "no line says \"" << b.says << "\"";
    }
}
