// Scene and template data that once took the game down: each is now one
// reported problem naming the file, and the load goes on.
#include "platform/core/data/JsonDocument.h"
#include "platform/core/objects/GameObject.h"
#include "tests/support/BadSceneData.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using ReliabilityTests::BadSceneData;
using TestSupport::Holder;

// Builds a scene whose first object uses a template that leads back to itself, directly or by way
// of a second template. The loop has to be cut with one error, and the object after it must still
// be built.
TEST_F(BadSceneData, TemplatesThatHoldThemselvesAreReportedOnceAndTheRestIsBuilt)
{
    struct Case
    {
        const char* what;
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"directly", R"({"name": "A", "children": [{"name": "Again", "template": "Templates/A"}]})",
         R"({"name": "B"})"},
        {"through another", R"({"name": "A", "children": [{"name": "ToB", "template": "Templates/B"}]})",
         R"({"name": "B", "children": [{"name": "ToA", "template": "Templates/A"}]})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteTemplate("A", c.a);
        WriteTemplate("B", c.b);
        // In the second case Root takes A, its child takes B, and the child of B asks for A again.
        // The loop closes at A in both cases, so the same file name is expected.
        SceneLoader::Result r = SceneLoader::LoadSceneText(
            "Scenes/Loop.json",
            R"({"objects": [{"name": "Root", "template": "Templates/A"}, {"name": "Next"}]})");
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find("Templates/A.json"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find("holds itself"), std::string::npos) << r.errors[0];
        ASSERT_EQ(r.roots.size(), 2u);
        EXPECT_EQ(r.roots[0]->Name(), "Root");
        EXPECT_EQ(r.roots[1]->Name(), "Next");
        // The objects are removed before the next case writes other contents under the same
        // template names.
        for (GameObject* root : r.roots)
            engine->Destroy(*root);
        engine->CleanUp();
    }
}

TEST_F(BadSceneData, NumbersAWholeNumberFieldCannotHoldAreReportedAndLeaveTheField)
{
    struct Case
    {
        const char* value;
        bool fits;
        int expected;
    };
    // The pairs sit on both sides of the limits of a 32-bit int. The lowest value is written as a
    // subtraction because the minus is an operator in C++, and 2147483648 by itself is too large
    // for an int.
    const Case cases[] = {
        {"1e40", false, 0},
        {"-1e40", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        std::string text =
            std::string(R"({"objects": [{"name": "H", "components": [{"type": "Tests.Holder", "m_count": )") +
            c.value + "}]}]}";
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/Numbers.json", text);
        ASSERT_EQ(r.roots.size(), 1u);
        Holder* h = r.roots[0]->GetComponent<Holder>();
        ASSERT_NE(h, nullptr);
        // A refused number is not clamped to the nearest limit: after 1e40 the field still holds
        // 0, not 2147483647.
        EXPECT_EQ(h->m_count, c.expected);
        if (c.fits)
            EXPECT_TRUE(r.errors.empty());
        else
        {
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_NE(r.errors[0].find("Scenes/Numbers.json"), std::string::npos) << r.errors[0];
            EXPECT_NE(r.errors[0].find("m_count"), std::string::npos) << r.errors[0];
        }
        engine->Destroy(*r.roots[0]);
        engine->CleanUp();
    }
}

TEST_F(BadSceneData, ANumberTooLargeForTheParserIsReportedAsBadJson)
{
    // Unlike 1e40, which is a valid double and is refused by the field alone, 8e888 does not fit a
    // double either. The text fails as a whole, so no object is built.
    SceneLoader::Result r =
        SceneLoader::LoadSceneText("Scenes/Huge.json", R"({"objects": [{"layer": 8e888}]})");
    EXPECT_TRUE(r.roots.empty());
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("Scenes/Huge.json: not valid JSON"), std::string::npos) << r.errors[0];
}

TEST(BadRecordData, ANumberTooLargeForTheParserMakesAnInvalidDocumentNotAnException)
{
    JsonDocument doc = JsonDocument::Parse(R"({"releaseSkinNoList": [1, 8e888]})");
    EXPECT_FALSE(doc.IsValid());
    // The key with its quotes fills columns 2 to 20 and the bracket is at 23, so the 1 is at
    // column 24 and the large number starts at 27.
    EXPECT_NE(doc.Error().find("line 1, column 27: the number 8e888 is out of range"), std::string::npos)
        << doc.Error();
}
