// Field data the build cannot use as it stands: each problem is one log line
// that names the field or the pattern file and rectangle, the build works
// round it (or leaves the field empty), and the field always becomes ready,
// so the player is never left behind the white cover.
#include "tests/support/GameTestWorld.h"

#include <string>
#include <vector>

using namespace Platform;
using Pellora::BreakObjectManager;
using Pellora::GrassObj;

namespace
{

// Feeds the field builder settings and patterns it cannot fully use, then compares its log lines
// and the tiles that stand with what is expected. FieldWith turns a case into the builder's JSON,
// the game world fixture loads it, and TilesOf counts the result by type. The first test walks a
// table whose rows carry the inputs, the error lines in order and both tile counts, starting from
// an unloaded world for each row. The second test covers a problem that is reported as a warning
// only.
constexpr const char* TILES = R"(["Templates/TestGrass", "Templates/TestFlower"])";
// A spacing entry brings its own trailing comma because FieldWith puts it directly before
// m_patternObj; leaving the entry out therefore still gives valid JSON.
constexpr const char* UNIT_SPACE = R"("m_space": [1, 1],)";
// The name in quotes is the object name FieldWith writes. Change one without the other and the
// filter below drops the builder's lines.
const std::string WHERE = "BreakObjectManager on 'BreakObjectManager': ";

/// A field builder with these tile templates, this m_space entry (or none) and these patterns.
std::string FieldWith(const std::string& tiles, const std::string& space,
                      const std::vector<std::string>& patterns)
{
    std::vector<std::string> paths;
    for (const std::string& p : patterns)
        paths.push_back("Templates/" + p);
    return R"({ "name": "BreakObjectManager", "components": [ { "type": "Pellora.BreakObjectManager",
        "m_breakObjDatas": )" +
           tiles + ", " + space + R"( "m_patternObj": )" + GameTests::Quoted(paths) + R"(, "m_layerMask": )" +
           std::to_string(GameTests::TILE_MASK) + " } ] }";
}

class FieldBuildData : public GameTests::GameWorld
{
protected:
    int TilesOf(GrassObj::GrassType type)
    {
        int n = 0;
        for (GrassObj* tile : Tiles())
            n += tile->Type() == type ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(FieldBuildData, SettingsTheBuildCannotUseAreOneLineEachAndTheFieldStillGetsReady)
{
    struct Case
    {
        const char* what;
        std::string tiles;
        std::string space;
        std::vector<std::string> patterns;
        std::vector<std::string> errors; ///< each builder error line, after the builder's name
        int grass;
        int flowers;
    };
    // One bad axis replaces the spacing on both. For (-1, 2) the valid 2 is dropped as well: at 1
    // unit the 3 by 2 rectangle gives 3 * 2 = 6 tiles, while keeping 2 on the second axis would
    // give only 3.
    const std::string spaceUsed = "; the tiles are placed 1 unit apart";
    // The BadRects row meets two different limits. Rectangle 2 sits at the origin, but half of its
    // 1e+06 side reaches 500000 units out, past 100000. Rectangle 3 stays within 100000, yet lies
    // 50000 from the middle of a field that may be at most 1000 across.
    const Case cases[] = {
        {"a spacing of 0",
         TILES,
         R"("m_space": [0, 1],)",
         {"GrassOnly"},
         {"m_space must be a finite number greater than 0 on both axes (it is (0, 1))" + spaceUsed},
         6,
         0},
        {"no spacing",
         TILES,
         "",
         {"GrassOnly"},
         {"m_space must be a finite number greater than 0 on both axes (it is (0, 0))" + spaceUsed},
         6,
         0},
        {"a negative spacing",
         TILES,
         R"("m_space": [-1, 2],)",
         {"GrassOnly"},
         {"m_space must be a finite number greater than 0 on both axes (it is (-1, 2))" + spaceUsed},
         6,
         0},
        {"a tiny spacing",
         TILES,
         R"("m_space": [1e-9, 1e-9],)",
         {"GrassOnly"},
         {"Templates/GrassOnly.json: rectangle 0 \"Grass\" at (0, 0, 0), size (3, 2): it would place 2e+18 "
          "tiles, "
          "more than a field holds (40000); it is left out",
          "Templates/GrassOnly.json: the pattern places no grass tile, so a game on it ends as soon as it "
          "starts"},
         0,
         0},
        {"no pattern",
         TILES,
         UNIT_SPACE,
         {},
         {"m_patternObj holds no level pattern; the field stays empty"},
         0,
         0},
        {"no flower template",
         R"(["Templates/TestGrass"])",
         UNIT_SPACE,
         {"FlowerAfterGrass"},
         {"m_breakObjDatas[1], the flower tile template, is missing; the flower rectangles are left out"},
         6,
         0},
        {"no tile template",
         "[]",
         UNIT_SPACE,
         {"GrassOnly"},
         {"m_breakObjDatas[0], the grass tile template, is missing; the field stays empty",
          "m_breakObjDatas[1], the flower tile template, is missing; the flower rectangles are left out"},
         0,
         0},
        {"flowers for grass",
         R"(["Templates/TestFlower", "Templates/TestFlower"])",
         UNIT_SPACE,
         {"GrassOnly"},
         {"m_breakObjDatas[0], the grass tile template (Templates/TestFlower), makes flowers (its m_type "
          "must be "
          "Normal); the field stays empty"},
         0,
         0},
        {"a template that is no tile",
         R"(["Templates/TestGrass", "Templates/TestEffect"])",
         UNIT_SPACE,
         {"FlowerAfterGrass"},
         {"m_breakObjDatas[1], the flower tile template (Templates/TestEffect), has no Pellora.GrassObj on "
          "its "
          "root object; the flower rectangles are left out"},
         6,
         0},
        {"rectangles out of reach",
         TILES,
         UNIT_SPACE,
         {"BadRects"},
         {"Templates/BadRects.json: rectangle 1 \"Grass\" at (2e+07, 0, 0), size (3, 3): it reaches beyond "
          "100000 "
          "units from the origin; it is left out",
          "Templates/BadRects.json: rectangle 2 \"Grass\" at (0, 0, 0), size (1e+06, 1e+06): it reaches "
          "beyond "
          "100000 units from the origin; it is left out",
          "Templates/BadRects.json: rectangle 3 \"Grass\" at (0, 0, 50000), size (2, 2): it lies 50000 units "
          "from "
          "the middle of the field, which is at most 1000 across; it is left out"},
         6,
         1},
        {"flowers only",
         TILES,
         UNIT_SPACE,
         {"LowerCaseGrass"},
         {"Templates/LowerCaseGrass.json: the pattern places no grass tile, so a game on it ends as soon as "
          "it "
          "starts"},
         0,
         6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Unload();
        // Starts before Load so that lines written while the scene loads are caught, and is new
        // for each row so that no row sees another's errors.
        LogCapture log;
        Load({FieldWith(c.tiles, c.space, c.patterns)});
        ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 1.0f)) << "the cover would never lift";
        // One more frame passes the clean-up point, so tiles already marked to go are not counted.
        Frame();
        std::vector<std::string> errors;
        // rfind with position 0 only matches at the start of the line. Errors from other
        // components and the builder's own warnings, such as the one for the unnamed rectangle in
        // BadRects, stay out of the comparison.
        for (const LogCapture::Line& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.rfind(WHERE, 0) == 0)
                errors.push_back(line.text.substr(WHERE.size()));
        // Compares number, order and full text, so an extra or repeated line fails as well as a
        // missing one.
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(TilesOf(GrassObj::GrassType::Normal), c.grass);
        EXPECT_EQ(TilesOf(GrassObj::GrassType::Flower), c.flowers);
        // The builder counts grass alone: the BadRects row has 6 grass tiles and 1 flower, and the
        // count is 6.
        EXPECT_EQ(Builder().Count(), c.grass);
        // Holds for the rows whose field stays empty too: giving up on the build must still end in
        // exactly one ready event.
        ASSERT_EQ(Events("field_ready").size(), 1u);
    }
}

TEST_F(FieldBuildData, ARectangleWithoutANameIsAWarningAndBecomesFlowers)
{
    LogCapture log;
    Load({FieldWith(TILES, UNIT_SPACE, {"BadRects"})});
    ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 1.0f));
    // The same pattern as in the table above, where this line was filtered out by its level. The
    // count of 1 means it is logged once, not once per tile or frame.
    EXPECT_EQ(
        log.Count(LogLevel::Warning, WHERE + "Templates/BadRects.json: rectangle 4 (no name) at (10, 0, 10), "
                                             "size (1, 1): has no name, so it is filled with flowers"),
        1);
    EXPECT_EQ(TilesOf(GrassObj::GrassType::Flower), 1);
}
