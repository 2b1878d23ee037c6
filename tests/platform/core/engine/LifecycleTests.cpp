/*
 * Drives a test engine frame by frame and checks when components are called and when objects come
 * and go. Small components write to a shared record or bump a counter, and the tests compare these
 * after a known number of frames. Destruction is a request that takes effect at a later clean-up
 * point, so tests run a frame between asking and looking. The record is one global, so a test
 * clears it before the part it measures.
 */
#include "platform/core/engine/Engine.h"
#include "platform/core/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{
// Callback names in the order they ran. Tests that read it call clear() first, since entries from
// an earlier test would otherwise still be there.
std::vector<std::string> g_record;

class Recorder : public Component
{
public:
    void Awake() override { g_record.push_back("Awake"); }
    void Start() override
    {
        g_record.push_back("Start");
        // Started from Start so that the task is already waiting when the first frame ends, which
        // puts an EndOfFrame entry in that same frame.
        StartCoroutine(Co_EndOfFrame());
    }
    void FixedUpdate() override { g_record.push_back("FixedUpdate"); }
    void Update() override { g_record.push_back("Update"); }
    void LateUpdate() override { g_record.push_back("LateUpdate"); }
    void OnGUI() override { g_record.push_back("OnGUI"); }
    void OnDestroy() override { g_record.push_back("OnDestroy"); }

    Task Co_EndOfFrame()
    {
        for (;;)
        {
            co_await WaitForEndOfFrame{};
            g_record.push_back("EndOfFrame");
        }
    }
};

// Overrides nothing, so its callback mask must come out as zero.
class Idle : public Component
{
};

// Counts through a pointer to the test's own variable, because the component no longer exists when
// the count is read. The pointer must be set before the object is destroyed.
class CountsDestroy : public Component
{
public:
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

class SelfDestroying : public Component
{
public:
    int* destroyed = nullptr;
    void Update() override
    {
        // The object still exists after the first request, so the second one reaches a live object
        // that is already due to go. OnDestroy must still run once.
        Destroy(GetGameObject());
        Destroy(GetGameObject());
    }
    void OnDestroy() override { ++*destroyed; }
};
} // namespace

TEST(Lifecycle, OneFrameRunsCallbacksInTheEngineOrder)
{
    TestSupport::TestEngine engine;
    g_record.clear();
    GameObject& o = engine->CreateObject("o");
    o.AddComponent<Recorder>();
    EXPECT_EQ(g_record, std::vector<std::string>{"Awake"}) << "Awake runs inside AddComponent";
    // Drops the Awake entry, so the comparison below covers the frame alone.
    g_record.clear();
    // 0.02 s: exactly one physics step in this frame.
    engine.Frame(0.02f);
    std::vector<std::string> expected{"Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI", "EndOfFrame"};
    EXPECT_EQ(g_record, expected);
}

TEST(Lifecycle, PhysicsStepsFollowTheGameClockAtFiftyPerSecond)
{
    TestSupport::TestEngine engine;
    g_record.clear();
    engine->CreateObject("o").AddComponent<Recorder>();
    engine.Frames(60); // one second of 1/60 s frames
    // 60 frames of 1/60 s make one second, and steps of 0.02 s fit into it 50 times. Some frames
    // therefore run no physics step, while Update runs in all 60.
    long steps = std::count(g_record.begin(), g_record.end(), "FixedUpdate");
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(std::count(g_record.begin(), g_record.end(), "Update"), 60);
}

TEST(Lifecycle, MaximumDeltaCapsALongFrameAndTimeScaleScalesIt)
{
    TestSupport::TestEngine engine;
    engine.Frame(2.0f);
    // The 2 s frame is cut to a third of a second for game time only; the unscaled delta keeps the
    // full length.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    Time::SetTimeScale(0.5f);
    engine.Frame(0.1f);
    // 0.1 s is below the cap, so only the scale acts: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST(Lifecycle, InactiveObjectWakesAndStartsOnlyWhenActivated)
{
    TestSupport::TestEngine engine;
    g_record.clear();
    GameObject& parent = engine->CreateObject("parent");
    GameObject& child = engine->CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag stays set; it is inactive only through its parent.
    EXPECT_TRUE(child.ActiveSelf());
    child.AddComponent<Recorder>();
    engine.Frames(3);
    EXPECT_TRUE(g_record.empty()) << "nothing runs on an inactive hierarchy";
    parent.SetActive(true);
    // Awake, held back when the component was added, runs inside SetActive. Start still waits for
    // the next frame.
    EXPECT_EQ(g_record, std::vector<std::string>{"Awake"});
    engine.Frame();
    EXPECT_EQ(g_record.at(1), "Start");
}

TEST(Lifecycle, OnDestroyRunsExactlyOnceAndHandlesReadAbsentAfterCleanUp)
{
    TestSupport::TestEngine engine;
    int destroyed = 0;
    GameObject& o = engine->CreateObject("o");
    GameObject& child = engine->CreateObject("child");
    child.GetTransform().SetParent(&o.GetTransform());
    auto& c = child.AddComponent<CountsDestroy>();
    c.destroyed = &destroyed;
    Handle<GameObject> objectHandle(o);
    Handle<CountsDestroy> componentHandle(c);

    // Three requests cover the same child: two through its parent and one of its own. They must
    // add up to a single OnDestroy.
    engine->Destroy(o);
    engine->Destroy(o);
    engine->Destroy(child);
    EXPECT_TRUE(objectHandle) << "destruction waits for the clean-up point";
    engine.Frame();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_TRUE(componentHandle == nullptr);
}

TEST(Lifecycle, DestroyRequestedTwiceInsideUpdateStillRunsOnDestroyOnce)
{
    TestSupport::TestEngine engine;
    int destroyed = 0;
    engine->CreateObject("o").AddComponent<SelfDestroying>().destroyed = &destroyed;
    engine.Frames(3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForItsGameTime)
{
    TestSupport::TestEngine engine;
    Handle<GameObject> h(engine->CreateObject("o"));
    engine->Destroy(*h, 0.5f);
    // 29 frames of 1/60 s reach 0.483 s, short of the 0.5 s delay; two more reach 0.517 s and pass
    // it.
    engine.Frames(29); // 0.483 s
    EXPECT_TRUE(h);
    engine.Frames(2);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, ASlotReusedByANewObjectDoesNotReviveOldHandles)
{
    TestSupport::TestEngine engine;
    Handle<GameObject> old(engine->CreateObject("old"));
    engine->Destroy(*old);
    engine.Frame();
    GameObject& fresh = engine->CreateObject("fresh");
    EXPECT_FALSE(old);
    // The old handle must not resolve to the new object, even if that object took over the old
    // one's place in storage.
    EXPECT_NE(old.Get(), &fresh);
}

TEST(Lifecycle, ComponentsThatOverrideNothingAreInNoFrameList)
{
    TestSupport::TestEngine engine;
    auto& idle = engine->CreateObject("idle").AddComponent<Idle>();
    auto& rec = engine->CreateObject("rec").AddComponent<Recorder>();
    // The mask has a bit for each overridden callback, so a component with none costs nothing in
    // the per-frame lists.
    EXPECT_EQ(idle.CallbackMask(), 0u);
    EXPECT_NE(rec.CallbackMask() & CB_UPDATE, 0u);
    EXPECT_NE(rec.CallbackMask() & CB_FIXED_UPDATE, 0u);
    EXPECT_EQ(rec.CallbackMask() & CB_POST_RENDER, 0u);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButStaysAttached)
{
    TestSupport::TestEngine engine;
    g_record.clear();
    auto& rec = engine->CreateObject("o").AddComponent<Recorder>();
    engine.Frame();
    rec.SetEnabled(false);
    // Clears what the first frame recorded, so that an Update found below can only come from the
    // time the component was disabled.
    g_record.clear();
    engine.Frames(2);
    EXPECT_EQ(std::count(g_record.begin(), g_record.end(), "Update"), 0);
    rec.SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(std::count(g_record.begin(), g_record.end(), "Update"), 1);
}

TEST(Lifecycle, SurvivingObjectsOutliveSceneObjects)
{
    TestSupport::TestEngine engine;
    Handle<GameObject> kept(engine->CreateObject("kept"));
    Handle<GameObject> child(engine->CreateObject("child"));
    child->GetTransform().SetParent(&kept->GetTransform());
    kept->DontDestroyOnLoad();
    Handle<GameObject> dropped(engine->CreateObject("dropped"));
    engine->DestroySceneObjects();
    EXPECT_TRUE(kept);
    // The child was not marked itself; it survives because it hangs below a marked parent.
    EXPECT_TRUE(child);
    EXPECT_FALSE(dropped);
}

namespace
{
class QuitListener : public Component
{
public:
    int focusLost = 0;
    int quits = 0;
    void OnApplicationFocus(bool hasFocus) override { focusLost += hasFocus ? 0 : 1; }
    void OnApplicationQuit() override { ++quits; }
};
} // namespace

TEST(Lifecycle, FocusAndQuitReachAComponentBeforeItsFirstFrame)
{
    TestSupport::TestEngine engine;
    auto& listener = engine->CreateObject("store").AddComponent<QuitListener>();
    // No frame has run yet, so Start has not been called. Application messages must reach the
    // component all the same.
    engine->SendApplicationFocus(false);
    engine->SendApplicationQuit();
    EXPECT_EQ(listener.focusLost, 1);
    EXPECT_EQ(listener.quits, 1);
    engine.Frame();
    engine->SendApplicationQuit();
    // One more quit message adds exactly one call. A component listed both when added and when
    // started would have counted 3.
    EXPECT_EQ(listener.quits, 2) << "starting must not list it twice";
}

TEST(Lifecycle, FindByTagFollowsRetaggingDeactivationAndDestruction)
{
    TestSupport::TestEngine engine;
    GameObject& a = engine->CreateObject("a");
    GameObject& b = engine->CreateObject("b");
    GameObject& c = engine->CreateObject("c");
    a.SetTag("Player");
    b.SetTag("Player");
    c.SetTag("NPC");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&a, &b}));
    b.SetTag("NPC");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&a}));
    // The order is that of receiving the tag, not of creation: b was made before c but became an
    // NPC after it.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("NPC"), (std::vector<GameObject*>{&c, &b}));
    c.SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("NPC"), (std::vector<GameObject*>{&b}));
    engine->Destroy(b);
    engine.Frame();
    // Nothing is found because b is destroyed and c, still tagged NPC, is inactive.
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("NPC").empty());
    for (int i = 0; i < 100; ++i)
        engine->CreateObject("many").SetTag("Grass");
    std::vector<GameObject*> grass = GameObject::FindGameObjectsWithTag("Grass");
    ASSERT_EQ(grass.size(), 100u);
    // Removing 80 of 100 leaves mostly gaps in the tag's list, enough to make it compact. The last
    // 20 must keep their order.
    for (size_t i = 0; i < 80; ++i)
        engine->Destroy(*grass[i]);
    engine.Frame();
    std::vector<GameObject*> left = GameObject::FindGameObjectsWithTag("Grass");
    EXPECT_EQ(left, std::vector<GameObject*>(grass.begin() + 80, grass.end()))
        << "order kept across compaction";
    engine->CreateObject("plain");
    // Only the new object counts: the others still alive have all been given a tag.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}
