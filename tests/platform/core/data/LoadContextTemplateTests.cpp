// Core reads a template field without knowing where template files live: the
// loader comes in with the load context, and a context without one refuses.
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/data/JsonDocument.h"
#include "platform/core/data/LoadContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{
struct Spawner
{
    TemplateRef prefab;
    static void Describe(TypeBuilder<Spawner>& t) { t.Field("prefab", &Spawner::prefab); }
};

// Reads one record through the context and returns the errors it gathered. In each test here the
// field ends up empty, whether the template was refused, not found or null, so that check sits in
// this helper.
std::vector<std::string> ReadSpawner(std::string_view json, LoadContext& ctx)
{
    JsonDocument doc = JsonDocument::Parse(json);
    EXPECT_TRUE(doc.IsValid()) << doc.Error();
    Spawner spawner;
    ReadFields(&spawner, RecordFields<Spawner>(), doc.Root(), ctx);
    EXPECT_FALSE(spawner.prefab);
    return ctx.Errors();
}
} // namespace

TEST(LoadContextTemplates, AFieldAsksTheLoaderOfItsContextAndReportsItsProblemInPlace)
{
    std::vector<std::string> asked;
    LoadContext ctx("Scenes/Field.json",
                    [&](std::string_view path, std::string* problem)
                    {
                        // The path is copied into a string because the view need not outlive the
                        // call.
                        asked.emplace_back(path);
                        *problem = "no template '" + std::string(path) + "'";
                        // An empty reference plus the problem text is how this loader reports a
                        // failure.
                        return TemplateRef();
                    });
    std::vector<std::string> errors = ReadSpawner(R"({"prefab": "Templates/Gem"})", ctx);
    EXPECT_EQ(asked, std::vector<std::string>{"Templates/Gem"});
    ASSERT_EQ(errors.size(), 1u);
    // The message is built from the outside in: the context's name, the field, the kind of error,
    // then the loader's own text.
    EXPECT_EQ(errors[0], "Scenes/Field.json: prefab: dangling reference: no template 'Templates/Gem'");
}

TEST(LoadContextTemplates, AContextWithoutALoaderRefusesATemplateField)
{
    LoadContext ctx("record.json");
    // The reference is spelled here as an object with a "template" key, where the test above uses
    // a bare string.
    std::vector<std::string> errors = ReadSpawner(R"({"prefab": {"template": "Templates/Gem"}})", ctx);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("record.json: prefab: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Templates/Gem': this file cannot name templates"), std::string::npos)
        << errors[0];
}

TEST(LoadContextTemplates, NullNeedsNoLoader)
{
    // Null names no template, so a context without a loader has nothing to refuse and the read
    // ends with no errors.
    LoadContext ctx("record.json");
    EXPECT_TRUE(ReadSpawner(R"({"prefab": null})", ctx).empty());
}
