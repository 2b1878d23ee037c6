// The engine's subsystems on their own: one per class, hooks in Order(), and a
// subsystem created inside a hook joins from the next hook.
#include "platform/core/engine/SystemRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{

std::vector<std::string> g_calls;

class Late : public EngineSystem
{
public:
    int Order() const override { return 10; }
    void BeginFrame() override { g_calls.push_back("Late"); }
};

class Spawned : public EngineSystem
{
public:
    int Order() const override { return -5; }
    void BeginFrame() override { g_calls.push_back("Spawned"); }
};

/// Creates Spawned from inside its hook, the way the UI router is created while a frame runs.
class Early : public EngineSystem
{
public:
    SystemRegistry* registry = nullptr;
    int Order() const override { return 0; }
    void BeginFrame() override
    {
        g_calls.push_back("Early");
        registry->Get<Spawned>();
    }
};

TEST(SystemRegistry, HooksRunInOrderAndASystemMadeInAHookJoinsFromTheNextHook)
{
    g_calls.clear();
    SystemRegistry systems;
    EXPECT_EQ(systems.Find<Late>(), nullptr);
    Late& late = systems.Get<Late>();
    systems.Get<Early>().registry = &systems;
    EXPECT_EQ(&systems.Get<Late>(), &late) << "one of each class";
    EXPECT_EQ(systems.Find<Late>(), &late);

    systems.ForEach([](EngineSystem& s) { s.BeginFrame(); });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Early", "Late"}));
    g_calls.clear();
    systems.ForEach([](EngineSystem& s) { s.BeginFrame(); });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Spawned", "Early", "Late"}));
    EXPECT_EQ(systems.InOrder().size(), 3u);

    systems.Clear();
    EXPECT_EQ(systems.Find<Late>(), nullptr);
    EXPECT_TRUE(systems.InOrder().empty());
}

} // namespace
