// Trigger reports in real scenes: a blade driven over a row of tiles.
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/runtime/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

using namespace Platform;
using namespace PhysicsTest;

namespace
{

class TriggerReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPhysicsComponents();
        Reports().clear();
    }
    TestSupport::TestEngine engine;
};

/// Switches its tile's collider off at its first cut, as a grass tile does.
class BreaksOnCut : public Component
{
public:
    void OnTriggerStay(Collider& other) override
    {
        Reports().push_back({StepNumber(), Name(), other.Name()});
        if (other.CompareTag("Cutter"))
            GetComponent<BoxCollider>()->SetEnabled(false);
    }
};

TEST_F(TriggerReports, BladeOverARowReportsEachOverlappedTileOncePerStep)
{
    // Tiles at x = 0..9, one unit apart, edge to edge; the blade is 0.5 wide and
    // starts at x = -2, moving 0.1 per step, so it overlaps one or two tiles at a time.
    for (int i = 0; i < 10; ++i)
        Tile(*engine, "Tile" + std::to_string(i), {float(i), 0, 0}).AddComponent<TriggerRecorder>();
    GameObject& mower = Mower(*engine, {-2, 0, 0});
    mower.AddComponent<Driver>();
    mower.GetTransform().GetChild(0)->GetGameObject().AddComponent<TriggerRecorder>();

    engine.Frames(90); // 75 steps: the blade ends near x = 5.5
    const int steps = StepNumber();
    ASSERT_GE(steps, 70);

    std::map<int, std::multiset<std::string>> tileReports;  // step -> tiles that heard the blade
    std::map<int, std::multiset<std::string>> bladeReports; // step -> tiles the blade heard of
    for (const Report& r : Reports())
    {
        if (r.receiver == "Blade")
            bladeReports[r.step].insert(r.other);
        else
        {
            EXPECT_EQ(r.other, "Blade");
            tileReports[r.step].insert(r.receiver);
        }
    }
    for (int step = 1; step <= steps; ++step)
    {
        // After step k the body stands at -2 + 0.1 k; overlap is strict.
        double x = -2.0 + 0.1 * step;
        std::multiset<std::string> expected;
        for (int i = 0; i < 10; ++i)
            if (std::fabs(x - i) < 0.75 - 1e-4)
                expected.insert("Tile" + std::to_string(i));
        EXPECT_EQ(tileReports[step], expected) << "step " << step << ", blade at " << x;
        EXPECT_EQ(bladeReports[step], expected) << "step " << step;
    }
}

/// A tile whose handler fails at every report.
class JammedTile : public Component
{
public:
    void OnTriggerStay(Collider&) override { throw std::runtime_error("tile jammed"); }
};

TEST_F(TriggerReports, AFailingHandlerIsLoggedAndTheObjectsOtherHandlersStillHearEveryStep)
{
    ComponentRegistry::Instance().Add<JammedTile>("Tests.JammedTile");
    GameObject& tile = Tile(*engine, "Tile0", {0, 0, 0});
    tile.AddComponent<JammedTile>();
    tile.AddComponent<TriggerRecorder>();
    Mower(*engine, {0, 0, 0}); // standing on the tile
    LogCapture log;
    engine.Frames(6); // 5 steps
    int steps = StepNumber();
    ASSERT_GE(steps, 3);
    int tileReports = static_cast<int>(std::count_if(Reports().begin(), Reports().end(),
                                                     [](const Report& r) { return r.receiver == "Tile0"; }));
    EXPECT_EQ(tileReports, steps);
    EXPECT_EQ(log.Count(LogLevel::Error, "OnTriggerStay of Tests.JammedTile on 'Tile0' failed: tile jammed"),
              steps);
}

TEST_F(TriggerReports, ADisabledTileIsNeverReportedAgain)
{
    for (int i = 0; i < 4; ++i)
        Tile(*engine, "Tile" + std::to_string(i), {float(i), 0, 0}).AddComponent<BreaksOnCut>();
    GameObject& mower = Mower(*engine, {-1.5f, 0, 0});
    mower.AddComponent<Driver>();
    mower.GetTransform().GetChild(0)->GetGameObject().AddComponent<TriggerRecorder>();
    engine.Frames(60);

    std::map<std::string, int> cuts;
    std::map<std::string, int> cutStep;
    for (const Report& r : Reports())
        if (r.receiver != "Blade")
        {
            ++cuts[r.receiver];
            cutStep[r.receiver] = r.step;
        }
    EXPECT_EQ(cuts.size(), 4u);
    for (auto& [tile, count] : cuts)
        EXPECT_EQ(count, 1) << tile;
    // The blade heard of each tile in the step of its cut only.
    for (const Report& r : Reports())
    {
        if (r.receiver == "Blade")
        {
            EXPECT_EQ(r.step, cutStep[r.other]) << r.other;
        }
    }
}

TEST_F(TriggerReports, ReportsComeAfterEveryFixedUpdateOfTheStep)
{
    std::vector<std::string> order;
    class Stepper : public Component
    {
    public:
        std::vector<std::string>* order = nullptr;
        void FixedUpdate() override { order->push_back("FixedUpdate " + Name()); }
        void OnTriggerStay(Collider& other) override
        {
            order->push_back("Trigger " + Name() + "/" + other.Name());
        }
    };
    GameObject& tile = Tile(*engine, "Tile", {0, 0, 0});
    tile.AddComponent<Stepper>().order = &order;
    GameObject& mower = Mower(*engine, {0, 0, 0});
    mower.AddComponent<Stepper>().order = &order; // on the root: hears nothing, the blade is a child
    engine.Frame(0.02f);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].rfind("FixedUpdate", 0), 0u);
    EXPECT_EQ(order[1].rfind("FixedUpdate", 0), 0u);
    EXPECT_EQ(order[2], "Trigger Tile/Blade");
}

TEST_F(TriggerReports, InactiveAndStaticPairsAreNotReported)
{
    GameObject& tile = Tile(*engine, "Tile", {0, 0, 0});
    tile.AddComponent<TriggerRecorder>();
    GameObject& other = Tile(*engine, "Neighbour", {0.5f, 0, 0}); // overlaps, but neither has a body
    other.AddComponent<TriggerRecorder>();
    GameObject& mower = Mower(*engine, {0, 0, 0});
    engine.Frame(0.02f);
    ASSERT_EQ(Reports().size(), 2u); // the blade over both tiles
    Reports().clear();

    tile.SetActive(false);
    engine.Frame(0.02f);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].receiver, "Neighbour");
    Reports().clear();

    mower.SetActive(false);
    engine.Frame(0.02f);
    EXPECT_TRUE(Reports().empty());
    mower.SetActive(true);
    tile.SetActive(true);
    engine.Frame(0.02f);
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(TriggerReports, DestructionInsideAReportWaitsForTheCleanUp)
{
    // The blade hears of the tile first and destroys it; the tile still gets
    // its own report of the same step, and none after the clean-up.
    class Collects : public Component
    {
    public:
        void OnTriggerStay(Collider& other) override
        {
            Reports().push_back({StepNumber(), Name(), other.Name()});
            Destroy(other.GetGameObject());
        }
    };
    Tile(*engine, "Tile", {0, 0, 0}).AddComponent<TriggerRecorder>();
    GameObject& mower = Mower(*engine, {0, 0, 0});
    mower.GetTransform().GetChild(0)->GetGameObject().AddComponent<Collects>();
    engine.Frame(0.02f);
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[0].receiver, "Blade");
    EXPECT_EQ(Reports()[1].receiver, "Tile");
    EXPECT_EQ(GameObject::Find("Tile"), nullptr);
    engine.Frames(3);
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(TriggerReports, ChildCollidersBelongToTheNearestBodyAbove)
{
    GameObject& mower = Mower(*engine, {0, 0, 0});
    Collider* blade = mower.GetTransform().GetChild(0)->GetGameObject().GetComponent<Collider>();
    EXPECT_EQ(blade->AttachedRigidbody(), mower.GetComponent<Rigidbody>());

    // A gem: a body of its own below the mower takes its subtree.
    GameObject& gem = engine->CreateObject("Gem");
    gem.GetTransform().SetParent(&mower.GetTransform(), false);
    GameObject& gemTrigger = engine->CreateObject("GemTrigger");
    gemTrigger.GetTransform().SetParent(&gem.GetTransform(), false);
    auto& sphere = gemTrigger.AddComponent<SphereCollider>();
    EXPECT_EQ(sphere.AttachedRigidbody(), mower.GetComponent<Rigidbody>());
    auto& gemBody = gem.AddComponent<Rigidbody>();
    EXPECT_EQ(sphere.AttachedRigidbody(), &gemBody);
    Destroy(gemBody);
    engine.Frame();
    EXPECT_EQ(sphere.AttachedRigidbody(), mower.GetComponent<Rigidbody>());

    // Moved out from under the mower, the blade becomes static.
    mower.GetTransform().GetChild(0)->SetParent(nullptr);
    EXPECT_EQ(blade->AttachedRigidbody(), nullptr);
}

TEST_F(TriggerReports, GrowingSearchSphereFindsTilesFartherOut)
{
    class Sensor : public Component
    {
    public:
        std::set<std::string> seen;
        void OnTriggerStay(Collider& other) override { seen.insert(other.Name()); }
    };
    Tile(*engine, "Near", {3, 0, 0});
    Tile(*engine, "Far", {0, 0, 9});
    GameObject& mower = Mower(*engine, {0, 0, 0});
    GameObject& sensorObject = engine->CreateObject("Sensor");
    sensorObject.GetTransform().SetParent(&mower.GetTransform(), false);
    auto& sphere = sensorObject.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(5);
    auto& sensor = sensorObject.AddComponent<Sensor>();
    engine.Frame(0.02f);
    EXPECT_EQ(sensor.seen, (std::set<std::string>{"Near"}));
    sphere.SetRadius(9.0f);
    engine.Frame(0.02f);
    EXPECT_EQ(sensor.seen, (std::set<std::string>{"Near", "Far"}));
}

} // namespace
