// Scene and template files written by hand to break the loader: an entry that
// refills a field, nesting without end, text that is no JSON, objects without
// names, references left empty. Each is a clear message naming file and place;
// the load goes on wherever the file can be read at all.
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/BadSceneData.h"
#include "tests/support/Repeat.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using ReliabilityTests::BadSceneData;
using TestSupport::Holder;
using TestSupport::Repeat;

namespace
{
// Counts lines, not occurrences: a line that holds the fragment twice adds one.
int CountContaining(const std::vector<std::string>& lines, std::string_view fragment)
{
    int n = 0;
    for (const std::string& line : lines)
        n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// Each level opens an object and an array, so it adds two brackets to the depth: 100 levels are
// 200 brackets. All of them are closed again, so the depth is the one thing wrong with the text.
std::string DeepChildren(int levels)
{
    return Repeat(R"({"name": "L", "children": [)", levels) + R"({"name": "End"})" + Repeat("]}", levels);
}
} // namespace

// An object lists the same component type twice. The second entry must fill the component made by
// the first, replace its lists and references instead of adding to them, and be reported once.
TEST_F(BadSceneData, ALaterEntryOfTheSameComponentRefillsItsReferencesSafelyAndWins)
{
    struct Case
    {
        const char* what;
        const char* first;
        const char* second;
        size_t entries;
        const char* who;    ///< whom every entry's reference names in the end
        const char* target; ///< the object m_target ends on, "" for none
    };
    // The lists go from 1 entry to 9, from 4 to 1 and from 2 to none, so leftovers of the first
    // filling would show in the size or in the names. The single reference is tried with null
    // before and after it.
    const Case cases[] = {
        {"a longer list of references", R"("m_entries": [{"who": "/P"}])",
         R"("m_entries": [{"who": "/Q"}, {"who": "/Q"}, {"who": "/Q"}, {"who": "/Q"}, {"who": "/Q"},
                          {"who": "/Q"}, {"who": "/Q"}, {"who": "/Q"}, {"who": "/Q"}])",
         9, "Q", ""},
        {"a shorter list", R"("m_entries": [{"who": "/P"}, {"who": "/P"}, {"who": "/P"}, {"who": "/P"}])",
         R"("m_entries": [{"who": "/Q"}])", 1, "Q", ""},
        {"no list at all the second time", R"("m_entries": [{"who": "/P"}, {"who": "/P"}])",
         R"("m_entries": [])", 0, "", ""},
        {"a reference, then null", R"("m_target": "/P")", R"("m_target": null)", 0, "", ""},
        {"null, then a reference", R"("m_target": null)", R"("m_target": "/Q")", 0, "", "Q"},
        {"one reference, then another", R"("m_target": "/P")", R"("m_target": "/Q")", 0, "", "Q"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // H stands before P and Q in the text, so its references name objects that come later in
        // the file.
        std::string text =
            std::string(R"({"objects": [{"name": "H", "components": [{"type": "Tests.Holder", )") + c.first +
            R"(}, {"type": "Tests.Holder", )" + c.second + R"(}]}, {"name": "P"}, {"name": "Q"}]})";
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/Twice.json", text);
        ASSERT_EQ(r.roots.size(), 3u);
        ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
        EXPECT_NE(
            r.errors[0].find("Scenes/Twice.json: /H: the component type 'Tests.Holder' is listed twice"),
            std::string::npos)
            << r.errors[0];
        // The repeated entry must not add a second component next to the first.
        ASSERT_EQ(r.roots[0]->GetComponents<Holder>().size(), 1u);
        Holder* h = r.roots[0]->GetComponent<Holder>();
        ASSERT_EQ(h->m_entries.size(), c.entries);
        // With no entries the loop does not run, so the empty name in those cases is never looked
        // up.
        for (const Holder::Entry& e : h->m_entries)
            EXPECT_EQ(e.who.Get(), GameObject::Find(c.who));
        // The first character of an empty string is the terminating zero, so this is false for the
        // cases that expect no target.
        if (*c.target)
        {
            ASSERT_TRUE(h->m_target);
            EXPECT_EQ(h->m_target->GetGameObject().Name(), c.target);
        }
        else
            EXPECT_FALSE(h->m_target);
        // The next case uses the same object names, and a P or Q left over from this one could be
        // found in place of the new one.
        DestroyAll(r);
    }
}

// Two limits are tested: 128 levels of brackets within one text, and 64 levels of objects once
// templates are put together. Passing either must give one error, not a stack that runs out.
TEST_F(BadSceneData, NestingWithoutEndIsOneErrorNamingTheFileAndWhere)
{
    std::string chain;
    // Chain0 holds Chain1 and so on up to Chain40, which ends the chain. Each file is small and
    // shallow, so the bracket limit cannot catch this; the depth arises as the templates are built
    // into each other.
    for (int i = 0; i < 40; ++i)
        WriteTemplate("Chain" + std::to_string(i), R"({"name": "C)" + std::to_string(i) +
                                                       R"(", "children": [{"template": "Templates/Chain)" +
                                                       std::to_string(i + 1) + R"("}]})");
    WriteTemplate("Chain40", R"({"name": "Last"})");
    WriteTemplate("DeepTemplate", DeepChildren(20000));
    struct Case
    {
        const char* what;
        std::string text;
        const char* expected;
        size_t roots;
    };
    // For the nested arrays, five brackets are open before the first one at column 80. The bracket
    // that goes past 128 is therefore the 124th of them, at column 80 + 123 = 203. In the chain
    // each template counts for two levels, so the 32 templates from Chain0 to Chain31 use up the
    // 64, and the child of Chain31 is refused.
    const Case cases[] = {
        {"20000 levels of children", R"({"objects": [)" + DeepChildren(20000) + "]}",
         "Scenes/Deep.json: nested deeper than 128 levels of brackets at line 1, column ", 0},
        {"50000 nested arrays in a field",
         R"({"objects": [{"name": "H", "components": [{"type": "Tests.Holder", "m_values": )" +
             std::string(50000, '[') + std::string(50000, ']') + "}]}]}",
         "Scenes/Deep.json: nested deeper than 128 levels of brackets at line 1, column 203", 0},
        {"a template that nests without end",
         R"({"objects": [{"name": "A", "template": "Templates/DeepTemplate"}, {"name": "B"}]})",
         "Scenes/Deep.json: /A: template: dangling reference: Templates/DeepTemplate.json: nested deeper "
         "than 128 "
         "levels of brackets at line 1, column ",
         2},
        {"templates holding templates 80 levels down",
         R"({"objects": [{"name": "A", "template": "Templates/Chain0"}, {"name": "B"}]})",
         "Templates/Chain31.json: /C31/children[0]: objects nest deeper than 64 levels here", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/Deep.json", c.text);
        ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
        // A result of 0 means that the message starts with the expected text. Some cases stop
        // before the column number, which is thus left open.
        EXPECT_EQ(r.errors[0].find(c.expected), 0u) << r.errors[0];
        // A scene text that cannot be parsed gives no objects at all, while a fault inside a
        // template costs neither A nor the object after it.
        EXPECT_EQ(r.roots.size(), c.roots);
        DestroyAll(r);
    }
}

TEST_F(BadSceneData, TextThatIsNoJsonIsOneMessageWithLineColumnAndWhatIsWrong)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a number out of range", "{\"objects\": [\n  {\"name\": \"A\", \"layer\": 1e400}]}",
         "not valid JSON at line 2, column 26: the number 1e400 is out of range"},
        {"a missing comma", "{\"objects\": [\n{\"name\": \"A\"}\n{\"name\": \"B\"}]}",
         "not valid JSON at line 3, column 1: unexpected '{'"},
        {"brackets that do not close", "{\"objects\": [{\"name\": \"A\"}",
         "not valid JSON at line 1, column 27: "},
        {"a stray character", "{\"objects\": [#]}", "not valid JSON at line 1, column 14: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneLoader::Result scene = SceneLoader::LoadSceneText("Scenes/Broken.json", c.text);
        ASSERT_EQ(scene.errors.size(), 1u) << ::testing::PrintToString(scene.errors);
        EXPECT_EQ(scene.errors[0].find(std::string("Scenes/Broken.json: ") + c.expected), 0u)
            << scene.errors[0];
        EXPECT_FALSE(scene.built);

        // The same text as a template that four places refer to: its message once, in full.
        WriteTemplate("Broken", c.text);
        // The broken template is referred to in two ways, as the template of an object and as a
        // value of a component field. Both must share the memory of what was already said.
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/Refs.json", R"({"objects": [
            {"name": "A", "template": "Templates/Broken"}, {"name": "B", "template": "Templates/Broken"},
            {"name": "C", "components": [{"type": "Tests.Holder", "m_crate": "Templates/Broken"}]},
            {"name": "D", "components": [{"type": "Tests.Holder", "m_crate": "Templates/Broken"}]}]})");
        EXPECT_EQ(r.roots.size(), 4u) << "the objects that refer to it are still built";
        ASSERT_EQ(r.errors.size(), 4u) << ::testing::PrintToString(r.errors);
        // One full message and three short ones make the 4 errors. The full one is expected again
        // in each case, so that memory must not outlast a single load.
        EXPECT_EQ(CountContaining(r.errors, std::string("Templates/Broken.json: ") + c.expected), 1)
            << ::testing::PrintToString(r.errors);
        EXPECT_EQ(CountContaining(r.errors, "Templates/Broken.json does not load (said before)"), 3);
        DestroyAll(r);
    }
}

TEST_F(BadSceneData, AnObjectWithoutAProperNameIsReportedWhereItIsAndStillBuilt)
{
    WriteTemplate("Named", R"({"name": "FromTemplate"})");
    struct Case
    {
        const char* what;
        const char* objects;
        const char* expected; ///< "" for no error
        const char* builtName;
    };
    const Case cases[] = {
        {"no name", R"({"position": [1, 0, 0]})",
         "Scenes/Names.json: /objects[1]: the object has no \"name\"", "GameObject"},
        {"a number", R"({"name": 7})",
         "Scenes/Names.json: /objects[1]: \"name\" must be a string, got a number", "GameObject"},
        {"null", R"({"name": null})", "Scenes/Names.json: /objects[1]: \"name\" must be a string, got null",
         "GameObject"},
        {"empty", R"({"name": ""})", "Scenes/Names.json: /objects[1]: \"name\" is empty", "GameObject"},
        {"an unnamed child", R"({"name": "P", "children": [{"name": "C"}, {"layer": 2}]})",
         "Scenes/Names.json: /P/children[1]: the object has no \"name\"", "P"},
        {"a template instance may keep the template's name", R"({"template": "Templates/Named"})", "",
         "FromTemplate"},
        {"a template instance named wrongly keeps it too", R"({"template": "Templates/Named", "name": []})",
         "Scenes/Names.json: /objects[1]: \"name\" must be a string, got an array", "FromTemplate"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneLoader::Result r = SceneLoader::LoadSceneText(
            "Scenes/Names.json", std::string(R"({"objects": [{"name": "First"}, )") + c.objects + "]}");
        ASSERT_EQ(r.roots.size(), 2u);
        // In the case of the unnamed child this looks at the parent, whose name P must not suffer
        // from the child's fault.
        EXPECT_EQ(r.roots[1]->Name(), c.builtName);
        if (*c.expected)
        {
            ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
            // The whole message is compared here, so a change of its wording has to be made in the
            // table too.
            EXPECT_EQ(r.errors[0], c.expected);
        }
        else
            EXPECT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
        DestroyAll(r);
    }
}

TEST_F(BadSceneData, UnknownTopLevelKeysOfASceneAreOneWarningEachAndTheSceneLoads)
{
    // The misspelt key holds an object as well. It must not be built, which is why one root is
    // expected, and the warning is what tells the writer of the file where it went.
    SceneLoader::Result r = SceneLoader::LoadSceneText(
        "Scenes/Keys.json", R"({"objcts": [{"name": "Lost"}], "objects": [{"name": "A"}], "version": 2})");
    EXPECT_TRUE(r.built);
    EXPECT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
    ASSERT_EQ(r.roots.size(), 1u);
    ASSERT_EQ(r.warnings.size(), 2u) << ::testing::PrintToString(r.warnings);
    EXPECT_EQ(
        CountContaining(r.warnings, "Scenes/Keys.json: the top-level key \"objcts\" is not part of a scene"),
        1);
    EXPECT_EQ(CountContaining(r.warnings, "Scenes/Keys.json: the top-level key \"version\""), 1);
    DestroyAll(r);
}

// Copies an empty template reference again and again and expects one line per scene that names the
// field in the data. The scene cases come first, then a template whose copies all share the empty
// field.
TEST_F(BadSceneData, AnEmptyTemplateReferenceIsSaidOncePerSceneNamingWhereTheDataLeftIt)
{
    WriteTemplate("Box", R"({"name": "Box", "components": [{"type": "Tests.Holder"}]})");
    struct Case
    {
        const char* what;
        const char* crate; ///< the m_crate entry, "" to leave the field out
        const char* origin;
        int loadErrors;
    };
    // Null and a field left out are allowed when the scene loads, so they give no load error. A
    // template that does not exist gives one, and the reference then stays empty like the others.
    const Case cases[] = {
        {"null", R"(, "m_crate": null)", "(Scenes/Refs.json: /H [Tests.Holder]: m_crate)", 0},
        {"a template that is not there", R"(, "m_crate": "Templates/Nowhere")",
         "(Scenes/Refs.json: /H [Tests.Holder]: m_crate)", 1},
        {"left out", "", "(Scenes/Refs.json: /H [Tests.Holder]: m_crate)", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        SceneLoader::Result r = SceneLoader::LoadSceneText(
            "Scenes/Refs.json",
            std::string(R"({"objects": [{"name": "H", "components": [{"type": "Tests.Holder")") + c.crate +
                R"(}]}]})");
        // Load problems come back in the result and are not written to the log, so the single log
        // line expected below belongs to the copying alone, even in the case with a load error.
        EXPECT_EQ(static_cast<int>(r.errors.size()), c.loadErrors) << ::testing::PrintToString(r.errors);
        Holder* h = r.roots[0]->GetComponent<Holder>();
        // Each of the 13 calls has to return null, although just the first may log.
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(Instantiate(h->m_crate), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].text, std::string("Instantiate: the template reference is empty ") +
                                           c.origin + "; set it in the scene data");
        DestroyAll(r);
        // All three cases expect the same place in the message. LoadSceneText does not count as a
        // change of scene here, so without a new id the later cases would be taken for repeats and
        // log nothing.
        engine->SetActiveSceneId(engine->ActiveSceneId() + 1); // the next case is another scene
    }

    // Every copy of a template has the same empty field: still one line.
    LogCapture log;
    TemplateRef box = Assets::LoadTemplate("Templates/Box");
    ASSERT_TRUE(box);
    // The inner call makes a Box, and the outer one tries to copy what its empty m_crate names.
    // That is five failures from five different objects, but one place in the template file.
    for (int i = 0; i < 5; ++i)
        Instantiate(Instantiate(box)->GetComponent<Holder>()->m_crate);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The place names the template file, not a scene, because that is where the field was left
    // empty.
    EXPECT_NE(log.Lines()[0].text.find("(Templates/Box.json: /Box [Tests.Holder]: m_crate)"),
              std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(BadSceneData, ATemplateWithAProblemSaysItOncePerSceneHoweverOftenItIsCopied)
{
    WriteTemplate("Tile", R"({"name": "Tile", "components": [{"type": "Tests.Holder", "m_speed": "fast"}]})");
    TemplateRef tile = Assets::LoadTemplate("Templates/Tile");
    ASSERT_TRUE(tile);
    // The capture starts after the template is loaded, so the line it holds was logged while
    // copies were made.
    LogCapture log;
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(Instantiate(tile), nullptr) << "each copy is still made";
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(
        log.Lines()[0].text.find("Templates/Tile.json: /Tile [Tests.Holder]: m_speed: expected a number"), 0u)
        << log.Lines()[0].text;
}

TEST_F(BadSceneData, AnUnknownComponentTypeIsReportedWithTheNearestKnownName)
{
    struct Case
    {
        const char* type;
        const char* expected;
    };
    // The first name differs in case and the second lacks a letter, and both get a suggestion. The
    // third resembles nothing registered.
    const Case cases[] = {
        {"tests.holder", "unknown component type 'tests.holder' (did you mean 'Tests.Holder'?)"},
        {"Tests.Holdr", "unknown component type 'Tests.Holdr' (did you mean 'Tests.Holder'?)"},
        {"Nothing.LikeIt", "unknown component type 'Nothing.LikeIt'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SceneLoader::Result r = SceneLoader::LoadSceneText(
            "Scenes/Types.json",
            std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") + c.type + R"("}]}]})");
        ASSERT_EQ(r.errors.size(), 1u);
        // Comparing the whole message proves for the third name that no suggestion follows it.
        EXPECT_EQ(r.errors[0], std::string("Scenes/Types.json: /A: ") + c.expected);
        DestroyAll(r);
    }
    // An absurdly long name has to be answered too, and the empty string means that no known name
    // is near.
    EXPECT_EQ(ComponentRegistry::Instance().NearestName(std::string(100000, 'x')), "");
}

// A failed load has to leave the running scene untouched: its object, its name and its place as
// the active scene. This holds for text that cannot be parsed and for valid JSON of the wrong
// shape.
TEST_F(BadSceneData, ASceneFileThatCannotBeBuiltKeepsTheSceneThatIsThere)
{
    WriteScene("Good", R"({"objects": [{"name": "Keeper"}]})");
    struct Case
    {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The cut-off text has 13 characters, so the fault is named at column 14, just past its end.
    // The last case has 100 levels of two brackets each, well over the limit of 128.
    const Case cases[] = {
        {"not JSON", "{\"objects\": [", "Scenes/Bad.json: not valid JSON at line 1, column 14: "},
        {"a top-level array", "[]",
         "Scenes/Bad.json: a scene file is {\"objects\": [...]}, this one has an array"},
        {"objects that are no array", R"({"objects": {}})",
         "Scenes/Bad.json: a scene file is {\"objects\": [...]}, this one has \"objects\" as an object"},
        {"no objects", R"({"object": []})",
         "Scenes/Bad.json: a scene file is {\"objects\": [...]}, this one has no"},
        {"too deep", R"({"objects": [)" + DeepChildren(100) + "]}",
         "Scenes/Bad.json: nested deeper than 128 levels of brackets at line 1, column "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Good is loaded anew for each case, so Keeper is there before the bad file is tried,
        // whatever the case before it did.
        ASSERT_TRUE(SceneManager::LoadSceneImmediately("Good"));
        WriteScene("Bad", c.text);
        // Created after Good has loaded, so the one error counted below comes from Bad.
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadSceneImmediately("Bad"));
        // Finding Keeper shows that the old scene was not torn down before the new file was known
        // to be usable.
        EXPECT_NE(GameObject::Find("Keeper"), nullptr);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Lines()[0].text.find(c.expected), 0u) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("; the current scene stays"), std::string::npos);
    }
}
