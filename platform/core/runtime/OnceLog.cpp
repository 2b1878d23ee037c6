#include "platform/core/runtime/OnceLog.h"

#include "platform/core/engine/Engine.h"

namespace Platform
{

void OnceLog::Write(LogLevel level, std::string_view key, const std::function<std::string()>& message)
{
    if (Engine::Exists())
    {
        Engine& engine = Engine::Current();
        // Keyed by scene id: after a scene (re)load each problem is said once more.
        const int scene = engine.ActiveSceneId();
        auto& writtenIn = engine.GetSystem<OnceLog>().m_writtenIn;
        auto it = writtenIn.find(key);
        if (it != writtenIn.end() && it->second == scene)
            return;
        if (it == writtenIn.end())
            writtenIn.emplace(std::string(key), scene);
        else
            it->second = scene;
    }
    Log::Write(level, message());
}

} // namespace Platform
