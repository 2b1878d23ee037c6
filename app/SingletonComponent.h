#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/Component.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/OnceLog.h"

#include <string>

namespace BaseSystem
{

/// The qualified name that the missing-instance error prints ("Pellora.GameManager").
std::string SingletonTypeName(std::type_index type);

/// Base of the per-scene singletons: a static Instance with a fallback search
/// of the loaded scenes, registration in the creation step, removal of
/// duplicates, and a readiness flag. Lives and dies with its scene.
template <class T> class SingletonComponent : public Platform::Component
{
public:
    /// The registered component, else the first active one in the loaded scenes
    /// (stored in the slot); returns nullptr when there is none, and logs that once
    /// per scene (callers ask every frame while they wait for it).
    static T* Instance()
    {
        if (T* registered = s_instance.Get())
            return registered;
        s_instance = FindFirstActive();
        if (T* found = s_instance.Get())
            return found;
        Platform::OnceLog::Write(
            Platform::LogLevel::Error, typeid(T).name(),
            [] { return SingletonTypeName(typeid(T)) + " をアタッチしているSceneNodeはありません"; });
        return nullptr;
    }

    /// True once the base first-frame step has run.
    bool IsReady() const { return m_isReady; }

    /// Registers this component, or destroys it (the component only) when another one is registered.
    bool CheckInstance()
    {
        if (!s_instance)
        {
            s_instance = static_cast<T*>(this);
            return true;
        }
        if (Instance() == static_cast<T*>(this))
            return true;
        Platform::Destroy(*this);
        return false;
    }

    /// Creation step: registration.
    void Awake() override { (void)CheckInstance(); }
    /// Base first-frame step; a derived class that declares its own must call it to become ready.
    void Start() override { m_isReady = true; }

protected:
    bool m_isReady = false;

private:
    static T* FindFirstActive()
    {
        T* found = nullptr;
        Platform::Engine::Current().ForEachObject(
            [&](Platform::GameObject& o)
            {
                if (!found && o.ActiveInHierarchy())
                    if (T* c = o.GetComponent<T>())
                        found = c;
            });
        return found;
    }

    static inline Platform::Handle<T> s_instance;
};

} // namespace BaseSystem
