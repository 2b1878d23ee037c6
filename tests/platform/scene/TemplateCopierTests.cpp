// Templates instantiated by copying a prototype: each copy the same as an
// instance built from the data, object for object and field for field, its
// references pointing into itself; the prototype never seen; and every
// template that cannot be copied built from its data as before.
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateCopier.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Platform;

namespace
{

/// A component with a field of every kind, references among them, that opts in to copies.
class CopyProbe : public Component
{
public:
    using CopiedFromTemplates = CopyProbe;
    enum class Kind
    {
        Normal,
        Flower
    };
    struct Entry
    {
        int weight = 0;
        // A reference inside a struct in a list, the deepest place in which a copy has to redirect
        // one.
        Handle<GameObject> who;
        static void Describe(TypeBuilder<Entry>& t)
        {
            t.Field("weight", &Entry::weight);
            t.Field("who", &Entry::who);
        }
    };

    // Counts the probes that wake, in whichever instance; a prototype that woke would show up as
    // an extra count.
    void Awake() override { ++s_awakes; }

    int m_count = 0;
    float m_speed = 0;
    std::string m_name;
    Vec3 m_offset;
    Kind m_kind = Kind::Normal;
    std::vector<int> m_values;
    // From here on come the references, in each form that has to be redirected into the copy: to
    // an object, to a transform, to a component, in a list, and within the structs of a list.
    Handle<GameObject> m_self;
    Handle<GameObject> m_lid;
    Handle<Transform> m_knob;
    Handle<CopyProbe> m_knobProbe;
    std::vector<Handle<GameObject>> m_others;
    std::vector<Entry> m_entries;
    // Names a template rather than an object in the instance, so copies share the same value and
    // ExpectSame compares it directly.
    TemplateRef m_extra;
    // Shared by all probes and not tied to an engine, so the fixture sets it back to 0 before each
    // test.
    static inline int s_awakes = 0;

    static void Describe(TypeBuilder<CopyProbe>& t)
    {
        t.Field("m_count", &CopyProbe::m_count);
        t.Field("m_speed", &CopyProbe::m_speed);
        t.Field("m_name", &CopyProbe::m_name);
        t.Field("m_offset", &CopyProbe::m_offset);
        // The names stand in the order of the enumerators: Normal is 0 and Flower is 1.
        t.Field("m_kind", &CopyProbe::m_kind).EnumNames({"Normal", "Flower"});
        t.Field("m_values", &CopyProbe::m_values);
        t.Field("m_self", &CopyProbe::m_self);
        t.Field("m_lid", &CopyProbe::m_lid);
        t.Field("m_knob", &CopyProbe::m_knob);
        t.Field("m_knobProbe", &CopyProbe::m_knobProbe);
        t.Field("m_others", &CopyProbe::m_others);
        t.Field("m_entries", &CopyProbe::m_entries);
        t.Field("m_extra", &CopyProbe::m_extra);
    }
};

/// The same without opting in.
class NotCopied : public Component
{
public:
    int m_count = 0;
    static void Describe(TypeBuilder<NotCopied>& t) { t.Field("m_count", &NotCopied::m_count); }
};

/// Where `object` sits relative to `root`: "." for the root, "Lid/Knob" below it, "" for none, "?" outside.
std::string PathFrom(const GameObject& root, const GameObject* object)
{
    if (!object)
        return "";
    std::string path;
    // Climbs from the object towards the top and puts each name in front of the path so far. For
    // Knob the path is first "Knob", then "Lid/Knob", and the next step meets the root, which ends
    // the walk without adding its own name.
    for (const GameObject* o = object; o; o = o->ParentObject())
    {
        if (o == &root)
            return path.empty() ? "." : path;
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    // The top was reached without meeting the root, so the object belongs to something else. A
    // copy whose reference still led into the prototype would give this and differ from the
    // expected path.
    return "?";
}

// Stricter than ==, which takes 0.0f and -0.0f for equal; here they differ. Meant for plain values
// such as vectors and quaternions, whose bytes are the whole value.
bool SameBits(const void* a, const void* b, size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

/// Two instances of one template, compared object for object; references by where they point.
void ExpectSame(const GameObject& a, const GameObject& rootA, const GameObject& b, const GameObject& rootB)
{
    // Each level of the recursion adds its own trace, so a failure deep in the tree is shown with
    // the path that led to it.
    SCOPED_TRACE("object " + PathFrom(rootA, &a));
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.Tag(), b.Tag());
    EXPECT_EQ(a.Layer(), b.Layer());
    EXPECT_EQ(a.ActiveSelf(), b.ActiveSelf());
    EXPECT_EQ(a.ActiveInHierarchy(), b.ActiveInHierarchy());
    const Transform& ta = a.GetTransform();
    const Transform& tb = b.GetTransform();
    const Vec3 pa = ta.LocalPosition(), pb = tb.LocalPosition(), sa = ta.LocalScale(), sb = tb.LocalScale();
    const Quat qa = ta.LocalRotation(), qb = tb.LocalRotation();
    EXPECT_TRUE(SameBits(&pa, &pb, sizeof pa) && SameBits(&qa, &qb, sizeof qa) &&
                SameBits(&sa, &sb, sizeof sa))
        << "the local pose is the same bit for bit";
    // A failed ASSERT leaves just this call of ExpectSame. It has to come before the loop, which
    // uses one index for both lists and would run past the end of the shorter one.
    ASSERT_EQ(a.Components().size(), b.Components().size());
    for (size_t i = 0; i < a.Components().size(); ++i)
    {
        const Component& ca = *a.Components()[i];
        const Component& cb = *b.Components()[i];
        EXPECT_EQ(ca.TypeName(), cb.TypeName());
        EXPECT_EQ(ca.Enabled(), cb.Enabled());
        const auto* x = dynamic_cast<const CopyProbe*>(&ca);
        const auto* y = dynamic_cast<const CopyProbe*>(&cb);
        // Either both are probes or neither is. After this, testing x alone is enough to know that
        // y can be followed too.
        ASSERT_EQ(x == nullptr, y == nullptr);
        if (!x)
            continue;
        // Values are compared exactly, floats included, since a copy has no reason to round.
        EXPECT_EQ(x->m_count, y->m_count);
        EXPECT_EQ(x->m_speed, y->m_speed);
        EXPECT_EQ(x->m_name, y->m_name);
        EXPECT_EQ(x->m_offset, y->m_offset);
        EXPECT_EQ(x->m_kind, y->m_kind);
        EXPECT_EQ(x->m_values, y->m_values);
        EXPECT_EQ(x->m_extra, y->m_extra);
        // The two instances hold different objects, so their pointers can't be equal. Each target
        // is turned into a path from its own root instead: both m_self must give the same text,
        // such as ".".
        EXPECT_EQ(PathFrom(rootA, x->m_self.Get()), PathFrom(rootB, y->m_self.Get()));
        EXPECT_EQ(PathFrom(rootA, x->m_lid.Get()), PathFrom(rootB, y->m_lid.Get()));
        // An unset handle becomes null and so an empty path, which matches only an unset handle on
        // the other side.
        EXPECT_EQ(PathFrom(rootA, x->m_knob ? &x->m_knob->GetGameObject() : nullptr),
                  PathFrom(rootB, y->m_knob ? &y->m_knob->GetGameObject() : nullptr));
        EXPECT_EQ(PathFrom(rootA, x->m_knobProbe ? &x->m_knobProbe->GetGameObject() : nullptr),
                  PathFrom(rootB, y->m_knobProbe ? &y->m_knobProbe->GetGameObject() : nullptr));
        ASSERT_EQ(x->m_others.size(), y->m_others.size());
        for (size_t k = 0; k < x->m_others.size(); ++k)
            EXPECT_EQ(PathFrom(rootA, x->m_others[k].Get()), PathFrom(rootB, y->m_others[k].Get()));
        ASSERT_EQ(x->m_entries.size(), y->m_entries.size());
        for (size_t k = 0; k < x->m_entries.size(); ++k)
        {
            EXPECT_EQ(x->m_entries[k].weight, y->m_entries[k].weight);
            EXPECT_EQ(PathFrom(rootA, x->m_entries[k].who.Get()), PathFrom(rootB, y->m_entries[k].who.Get()));
        }
    }
    // Children are compared by position, so their order counts as well as their number. The roots
    // are passed down unchanged, as paths are always measured from the top of each instance.
    ASSERT_EQ(a.ChildCount(), b.ChildCount());
    for (size_t i = 0; i < a.ChildCount(); ++i)
        ExpectSame(a.ChildAt(i), rootA, b.ChildAt(i), rootB);
}

// Gives each test fresh assets, copying switched on and a wake count of 0. The switch, the asset
// root and the count are shared by the program, which is why TearDown puts the first two back even
// after a test that stopped early.
class TemplateCopierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComponentRegistry::Instance().Add<CopyProbe>("Tests.CopyProbe");
        ComponentRegistry::Instance().Add<NotCopied>("Tests.NotCopied");
        Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/copy_assets");
        // Cleared after the root has changed, so that a template loaded from another folder under
        // the same path isn't used again.
        Assets::ClearCache();
        TemplateCopier::SetEnabled(true);
        CopyProbe::s_awakes = 0;
    }
    void TearDown() override
    {
        TemplateCopier::SetEnabled(true);
        Assets::SetRoot(PELLORA_ASSET_DIR);
        Assets::ClearCache();
    }

    /// An instance built from the template's data, the way every instance was built before copies.
    GameObject* FromData(const TemplateRef& t, Transform* parent = nullptr)
    {
        // The switch acts on the whole program, so it is off for this one instance alone; left
        // off, later calls would build from the data too and the comparison would prove nothing.
        TemplateCopier::SetEnabled(false);
        GameObject* o = Instantiate(t, parent);
        TemplateCopier::SetEnabled(true);
        return o;
    }

    TestSupport::TestEngine engine;
};

// Builds the same template both ways under one parent and compares the trees. The parent stands
// away from the origin, so a pose that wrongly took in the parent's would differ from the local
// one.
TEST_F(TemplateCopierTest, ACopyIsTheSameAsAnInstanceBuiltFromTheData)
{
    TemplateRef kit = Assets::LoadTemplate("Templates/Kit");
    ASSERT_TRUE(kit);
    GameObject& parent = engine->CreateObject("Shelf");
    parent.GetTransform().SetPosition({3, 0, -2});
    GameObject* fromData = FromData(kit, &parent.GetTransform());
    // Makes sure the next instances really are copies; otherwise the test would compare two
    // instances built from the data and pass regardless.
    ASSERT_TRUE(TemplateCopier::Copies(kit));
    GameObject* first = Instantiate(kit, &parent.GetTransform());
    GameObject* second = Instantiate(kit, Vec3{1, 2, 3}, Quat::Euler(0, 45, 0), &parent.GetTransform());
    ASSERT_TRUE(fromData && first && second);
    // Each instance is passed as its own root, so references are judged within it and not against
    // the other.
    ExpectSame(*first, *first, *fromData, *fromData);
    // Placed like an instance from the data placed there.
    GameObject* placedFromData = nullptr;
    {
        TemplateCopier::SetEnabled(false);
        placedFromData = Instantiate(kit, Vec3{1, 2, 3}, Quat::Euler(0, 45, 0), &parent.GetTransform());
        TemplateCopier::SetEnabled(true);
    }
    ExpectSame(*second, *second, *placedFromData, *placedFromData);
    EXPECT_EQ(first->GetTransform().Parent(), &parent.GetTransform());
}

TEST_F(TemplateCopierTest, EachCopyPointsIntoItselfAndWakesOnItsOwn)
{
    TemplateRef kit = Assets::LoadTemplate("Templates/Kit");
    GameObject* a = Instantiate(kit);
    GameObject* b = Instantiate(kit);
    ASSERT_TRUE(a && b);
    auto* pa = a->GetComponent<CopyProbe>();
    auto* pb = b->GetComponent<CopyProbe>();
    EXPECT_EQ(pa->m_self.Get(), a);
    EXPECT_EQ(pb->m_self.Get(), b);
    // Follows the reference and the child path separately, and both must end at the same component
    // in this copy. A handle to the probe of the other copy would be set as well, yet point to the
    // wrong one.
    EXPECT_EQ(pb->m_knobProbe.Get(),
              b->GetTransform().Find("Lid/Knob")->GetGameObject().GetComponent<CopyProbe>());
    EXPECT_EQ(pb->m_entries[0].who.Get(), &b->GetTransform().Find("Side")->GetGameObject());
    pa->m_values.push_back(9);
    pa->m_name = "changed";
    EXPECT_EQ(pb->m_values, (std::vector<int>{4, 5, 6}));
    // A third copy, made after the first was changed, still has the template's text: the change to
    // pa reached neither the prototype nor the data.
    EXPECT_EQ(Instantiate(kit)->GetComponent<CopyProbe>()->m_name, "a name longer than sixteen characters");
    // Only the active probes of the copies woke: the root's (Knob and Side are inactive), never the
    // prototype's.
    EXPECT_EQ(CopyProbe::s_awakes, 3);
}

TEST_F(TemplateCopierTest, ThePrototypeIsNeverFoundAndGoesWithItsScene)
{
    TemplateRef kit = Assets::LoadTemplate("Templates/Kit");
    const size_t before = engine->ObjectCount();
    Instantiate(kit);
    Instantiate(kit);
    // Two instances were asked for and two are found by tag, on the root and on a child; a
    // prototype open to the search would make it three.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Kit").size(), 2u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Lid").size(), 2u);
    int probes = 0;
    engine->ForEachObject(
        [&](GameObject& o)
        {
            // Leaves out the inactive probes on Knob and Side, so each copy counts once, by its
            // root.
            if (o.ActiveInHierarchy() && o.GetComponent<CopyProbe>())
                ++probes;
        });
    EXPECT_EQ(probes, 2);
    // The root, Lid, Knob and Side make four objects, so two copies of these account for 8. More
    // than 8 new objects means that something besides the copies was made.
    EXPECT_GT(engine->ObjectCount(), before + 8) << "the copies and a prototype";
    engine->DestroySceneObjects();
    EXPECT_EQ(engine->ObjectCount(), 0u) << "the prototype went with the scene";
    // The old prototype is destroyed by now, while kit is still the same loaded template. The
    // copier must notice this and make a new one instead of copying from an object that is gone.
    GameObject* again = Instantiate(kit);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetComponent<CopyProbe>()->m_self.Get(), again) << "a new prototype for the new scene";
}

TEST_F(TemplateCopierTest, ATemplateThatCannotBeCopiedIsBuiltFromItsDataAsBefore)
{
    GameObject& parent = engine->CreateObject("Shelf");
    {
        // A reference out of the template: it must reach the instance's own parent.
        TemplateRef outward = Assets::LoadTemplate("Templates/Outward");
        // The target of m_self depends on where the instance is placed, so no single prototype
        // could hold the right value for every parent.
        EXPECT_FALSE(TemplateCopier::Copies(outward));
        GameObject* o = Instantiate(outward, &parent.GetTransform());
        ASSERT_TRUE(o);
        EXPECT_EQ(o->GetComponent<CopyProbe>()->m_self.Get(), &parent);
        EXPECT_EQ(o->GetComponent<CopyProbe>()->m_lid.Get(),
                  &o->GetTransform().Find("Inner")->GetGameObject());
    }
    {
        // A class that did not opt in.
        TemplateRef mixed = Assets::LoadTemplate("Templates/Mixed");
        EXPECT_FALSE(TemplateCopier::Copies(mixed));
        GameObject* o = Instantiate(mixed);
        ASSERT_TRUE(o);
        // One class that has not opted in, even on a child, rules out copying for the whole
        // template; the child's field must still be filled from the data.
        EXPECT_EQ(o->GetTransform().Find("Plain")->GetGameObject().GetComponent<NotCopied>()->m_count, 4);
    }
    {
        // Faulty data: each instance reports its problems, as an instance from the data always did.
        TemplateRef faulty = Assets::LoadTemplate("Templates/Faulty");
        LogCapture fromData;
        FromData(faulty);
        // The number of errors one instance gives with copying off is the measure for the normal
        // path below.
        const int perInstance = fromData.Count(LogLevel::Error);
        ASSERT_GT(perInstance, 0);
        // A template's problems are said once per scene: the next instance goes to a scene of its own.
        Engine::Current().SetActiveSceneId(Engine::Current().ActiveSceneId() + 1);
        // Opened before Copies is asked, so messages given while deciding whether the template can
        // be copied are counted too. Were they added to those of the instance, the total would
        // exceed perInstance.
        LogCapture copied;
        EXPECT_FALSE(TemplateCopier::Copies(faulty));
        GameObject* o = Instantiate(faulty);
        ASSERT_TRUE(o);
        EXPECT_EQ(copied.Count(LogLevel::Error), perInstance) << "no more and no fewer messages";
        EXPECT_EQ(copied.Count(LogLevel::Error, "Faulty.json"), perInstance);
    }
}

TEST_F(TemplateCopierTest, ATemplateLoadedAfreshGetsAFreshPrototype)
{
    TemplateRef kit = Assets::LoadTemplate("Templates/Kit");
    Instantiate(kit);
    Assets::ClearCache();
    // Drops the test's own reference after the cache has let go of the template, so its memory may
    // be reused for the next one loaded. A prototype looked up by address alone could then be
    // mistaken for that of Part.
    kit = TemplateRef();
    TemplateRef part = Assets::LoadTemplate("Templates/Part");
    GameObject* o = Instantiate(part);
    ASSERT_TRUE(o);
    // Part has 11 where Kit has 7, so the value tells which prototype the instance came from.
    EXPECT_EQ(o->GetComponent<CopyProbe>()->m_count, 11);
    TemplateRef again = Assets::LoadTemplate("Templates/Kit");
    GameObject* k = Instantiate(again);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->GetComponent<CopyProbe>()->m_count, 7);
    EXPECT_EQ(k->GetComponent<CopyProbe>()->m_self.Get(), k);
}

} // namespace
