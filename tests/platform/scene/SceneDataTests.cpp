/*
 * Checks how JSON scenes and templates become live objects, using a folder of test assets. The
 * fixture points the shared asset root at that folder before each test and back at the regular
 * assets afterwards. Several tests load the scene Sample at once, find objects by name and read
 * the fields of their Holder component; others feed in faulty text or files and look at the errors
 * returned or logged. A change asked for with LoadScene waits for engine.Frame, so those tests
 * keep handles across the frame to see which objects survive.
 */
#include "platform/core/objects/GameObject.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/Holder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::Holder;

namespace
{
class SceneData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The component type has to be registered before a scene or template that names it is
        // loaded.
        Holder::Register();
        Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/assets");
    }
    void TearDown() override { Assets::SetRoot(PELLORA_ASSET_DIR); }
    // As a member, the engine exists before SetUp runs and is destroyed after TearDown, so it is
    // there for the whole test.
    TestSupport::TestEngine engine;
};
} // namespace

TEST_F(SceneData, LoaderFillsEveryKindOfFieldAndResolvesReferences)
{
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Sample"));
    GameObject* manager = GameObject::Find("Manager");
    ASSERT_NE(manager, nullptr);
    Holder* h = manager->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_count, 7);
    EXPECT_FLOAT_EQ(h->m_speed, 2.5f);
    EXPECT_EQ(h->m_name, "north");
    EXPECT_TRUE(h->m_flag);
    EXPECT_EQ(h->m_offset, Vec3(1, 2, 3));
    EXPECT_EQ(h->m_colour, Rgba(1, 0, 0, 1));
    EXPECT_EQ(h->m_kind, Holder::Kind::Flower);
    EXPECT_EQ(h->m_values, (std::vector<int>{4, 5}));
    // Tested before the handle is followed; an unresolved reference ends the test here instead of
    // being dereferenced below.
    ASSERT_TRUE(h->m_target);
    EXPECT_EQ(h->m_target->GetGameObject().Name(), "Blade");
    EXPECT_TRUE(h->m_target->GetGameObject().CompareTag("Cutter"));
    EXPECT_EQ(TemplatePath(h->m_crate), "Templates/Crate");
    ASSERT_EQ(h->m_entries.size(), 1u);
    EXPECT_EQ(h->m_entries[0].weight, 3);
    // A reference nested in a struct in a list must resolve to a scene object just like a plain
    // field.
    EXPECT_EQ(h->m_entries[0].who.Get(), GameObject::Find("Player"));

    GameObject* player = GameObject::Find("Player");
    // Floats near 12 lie about 9.5e-7 apart, so this tolerance allows hardly more than one step of
    // rounding.
    EXPECT_NEAR(player->GetTransform().Position().z, -12.0f, 1e-6);
    EXPECT_NEAR(player->GetTransform().Forward().x, 1.0f, 1e-5) << "a 90 degree yaw faces +x";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "Find skips inactive objects";
}

TEST_F(SceneData, TemplateInstanceInTheSceneTakesOverridesAndKeepsItsInnerReferences)
{
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Sample"));
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponents<Holder>().size(), 1u)
        << "the scene's component entry overrides, it does not add";
    Holder* h = box->GetComponent<Holder>();
    // The scene overrides the count, 9 in place of the template's 2, while the list it leaves
    // alone keeps the template's three values.
    EXPECT_EQ(h->m_count, 9);
    EXPECT_EQ(h->m_values, (std::vector<int>{1, 2, 3}));
    // References inside the template must lead to this instance and its own child, even though the
    // scene has changed some of its fields.
    EXPECT_EQ(h->m_self.Get(), box);
    ASSERT_TRUE(h->m_lid);
    EXPECT_EQ(h->m_lid->Name(), "Lid");
    EXPECT_EQ(box->Layer(), 3);
    EXPECT_EQ(box->GetTransform().Position(), Vec3(5, 0, 0));
}

TEST_F(SceneData, TemplateCopiesAreFreshAndIndependent)
{
    TemplateRef crate = Assets::LoadTemplate("Templates/Crate");
    ASSERT_TRUE(crate);
    GameObject* a = Instantiate(crate);
    GameObject* b = Instantiate(crate);
    ASSERT_TRUE(a && b);
    Holder* ha = a->GetComponent<Holder>();
    Holder* hb = b->GetComponent<Holder>();
    ha->m_count = 100;
    ha->m_values.push_back(9);
    // Changes one copy in three ways: a plain number, a list and the pose of a child. The other
    // copy must still show 2, three values and a lid at y = 1.
    a->GetTransform().Find("Lid")->SetLocalPosition({0, 5, 0});
    EXPECT_EQ(hb->m_count, 2);
    EXPECT_EQ(hb->m_values.size(), 3u);
    EXPECT_EQ(hb->m_lid->GetTransform().LocalPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(ha->m_lid.Get(), &a->GetTransform().Find("Lid")->GetGameObject());
    EXPECT_EQ(hb->m_lid.Get(), &b->GetTransform().Find("Lid")->GetGameObject())
        << "each copy points into itself";
    GameObject* c = Instantiate(crate);
    EXPECT_EQ(c->GetComponent<Holder>()->m_count, 2) << "a later copy does not see earlier changes";
}

TEST_F(SceneData, ErrorsNameTheFileTheObjectPathAndTheField)
{
    // Replaces the root that SetUp chose, for this test only; TearDown sets the regular one again.
    Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/broken_assets");
    std::vector<std::string> errors = SceneLoader::CheckSceneFile("Scenes/Broken.json");
    // Both texts must stand in the same message, together with the file and the object path.
    // Searching the whole list for each text alone would also accept a field named in one error
    // and its reason in another.
    auto has = [&](std::string_view a, std::string_view b)
    {
        for (const std::string& e : errors)
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos &&
                e.find("Scenes/Broken.json") != std::string::npos && e.find("/Manager") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("m_speed", "expected a number")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("m_target", "no object at '/Nowhere'")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("Tests.NoSuchComponent", "unknown component type")) << ::testing::PrintToString(errors);
    // The exact count shows that one faulty entry neither hides the others nor is reported twice.
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
}

TEST_F(SceneData, BadJsonIsReportedWithItsPositionAndLoadsNothing)
{
    // The value after "name": is missing, so parsing fails as a whole: one error and no root
    // objects, not a scene built up to the fault.
    SceneLoader::Result r =
        SceneLoader::LoadSceneText("Scenes/Bad.json", "{ \"objects\": [ { \"name\": } ] }");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("Scenes/Bad.json"), std::string::npos);
    EXPECT_NE(r.errors[0].find("not valid JSON"), std::string::npos);
    EXPECT_TRUE(r.roots.empty());
}

TEST_F(SceneData, AssetPathsCannotLeaveTheAssetFolder)
{
    LogCapture log;
    EXPECT_FALSE(Assets::ReadFile("../../etc/passwd").has_value());
    EXPECT_FALSE(Assets::ReadFile("/etc/passwd").has_value());
    // Scene files lie under Scenes, so following this name would lead back to the existing Sample.
    // It is refused for its form, not because the file is absent.
    EXPECT_FALSE(SceneManager::SceneExists("../Scenes/Sample"));
    EXPECT_TRUE(SceneManager::SceneExists("Sample"));
}

TEST_F(SceneData, ReloadingTheActiveSceneBuildsItAgainFromScratch)
{
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Sample"));
    // A handle tests false once its object is destroyed, so it can be asked after the frame, when
    // a plain pointer would dangle.
    Handle<GameObject> first(GameObject::Find("Manager"));
    first->GetComponent<Holder>()->m_count = 55;
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
    EXPECT_TRUE(first) << "the switch happens at the end of the frame";
    engine.Frame();
    EXPECT_FALSE(first);
    GameObject* again = GameObject::Find("Manager");
    ASSERT_NE(again, nullptr);
    // The 55 written above went with the old object; 7 is the value from the scene file.
    EXPECT_EQ(again->GetComponent<Holder>()->m_count, 7);
}

TEST_F(SceneData, FieldAnnotationsAreKeptInTheRegistry)
{
    const TypeInfo* info = ComponentRegistry::Instance().Find("Tests.Holder");
    ASSERT_NE(info, nullptr);
    const FieldInfo* count = info->FindField("m_count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->label, "数");
    EXPECT_TRUE(count->dontChange);
    // A second field without the mark shows that the flag belongs to the single field, not to the
    // whole type.
    EXPECT_FALSE(info->FindField("m_speed")->dontChange);
}

TEST_F(SceneData, ASceneFileThatIsNotJsonKeepsTheCurrentScene)
{
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Sample"));
    Handle<GameObject> manager(GameObject::Find("Manager"));
    // Capturing starts after Sample has loaded, so the count below covers just the failed change
    // of scene.
    LogCapture log;
    // The file is found to be faulty only when the change is carried out in the frame. It must be
    // parsed before the old scene is torn down, or the manager would already be gone when the
    // error appears.
    SceneManager::LoadScene("NotJson");
    engine.Frame();
    EXPECT_TRUE(manager) << "the scene that was there stays";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Sample");
    EXPECT_EQ(log.Count(LogLevel::Error, "Scenes/NotJson.json: not valid JSON"), 1);
}
