#pragma once
// Builders for small physics scenes made in code: tiles, mowers with a blade,
// and a recorder of trigger reports per physics step.
#include "platform/core/engine/Engine.h"
#include "platform/core/time/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <string>
#include <vector>

namespace PhysicsTest
{

/// One OnTriggerStay call: which physics step, who got it, about whom.
struct Report
{
    int step;
    std::string receiver;
    std::string other;
};

/// Every report of the run, in delivery order.
inline std::vector<Report>& Reports()
{
    static std::vector<Report> reports;
    return reports;
}

/// The number of the physics step now running (1 for the first).
inline int StepNumber()
{
    return static_cast<int>(std::lround(Platform::Time::FixedTime() / Platform::Time::FixedDeltaTime()));
}

/// Records every trigger report to its object.
class TriggerRecorder : public Platform::Component
{
public:
    void OnTriggerStay(Platform::Collider& other) override
    {
        Reports().push_back({StepNumber(), Name(), other.Name()});
    }
};

/// Moves its body by `step` every physics step with MovePosition.
class Driver : public Platform::Component
{
public:
    Platform::Vec3 step{0.1f, 0, 0};
    void FixedUpdate() override
    {
        auto* body = GetComponent<Platform::Rigidbody>();
        body->MovePosition(GetTransform().Position() + step);
    }
};

inline Platform::GameObject& Tile(Platform::Engine& engine, std::string name, Platform::Vec3 position,
                                  int layer = 8)
{
    Platform::GameObject& o = engine.CreateObject(std::move(name));
    o.SetTag("Grass");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<Platform::BoxCollider>();
    box.SetIsTrigger(true);
    return o;
}

/// A kinematic mower root with a "Cutter" blade child of size `blade`, at `position`.
inline Platform::GameObject& Mower(Platform::Engine& engine, Platform::Vec3 position,
                                   Platform::Vec3 blade = {0.5f, 0.2f, 0.5f})
{
    Platform::GameObject& root = engine.CreateObject("Mower");
    root.SetTag("Player");
    root.GetTransform().SetPosition(position);
    auto& body = root.AddComponent<Platform::Rigidbody>();
    body.SetIsKinematic(true);
    Platform::GameObject& b = engine.CreateObject("Blade");
    b.SetTag("Cutter");
    b.GetTransform().SetParent(&root.GetTransform(), false);
    auto& box = b.AddComponent<Platform::BoxCollider>();
    box.SetSize(blade);
    box.SetIsTrigger(true);
    return root;
}

} // namespace PhysicsTest
