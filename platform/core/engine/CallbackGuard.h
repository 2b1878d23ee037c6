#pragma once
#include <exception>
#include <string_view>
#include <utility>

namespace Platform
{

class Component;

/// The one place that decides what an error thrown out of game code does to the frame: it ends that
/// callback (or task) only, is logged, and the component stays in service. Used by the engine's
/// callback lists, task resumption, trigger reports and the IK pass alike, so all of them log alike.
class CallbackGuard
{
public:
    /// Runs `fn`, the callback `callback` ("Update", "OnTriggerStay"...) of `component`; a
    /// std::exception it throws is logged as "<callback> of <type> on '<object>' failed: <why>".
    template <class Fn> static void Run(const Component& component, std::string_view callback, Fn&& fn)
    {
        try
        {
            std::forward<Fn>(fn)();
        }
        catch (const std::exception& e)
        {
            LogFailure(component, callback, e);
        }
    }
    /// Logs `error` as the failure of `callback` of `component`, in Run's words.
    static void LogFailure(const Component& component, std::string_view callback,
                           const std::exception& error);
    /// Logs the exception being handled as the end of a task; call only inside a catch block or a
    /// coroutine's unhandled_exception.
    static void LogTaskFailure();
};

} // namespace Platform
