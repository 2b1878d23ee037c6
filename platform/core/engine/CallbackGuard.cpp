/*
 * Words the log lines for exceptions that escape component callbacks and tasks; Run catches the
 * former and passes them to LogFailure.
 */
#include "platform/core/engine/CallbackGuard.h"

#include "platform/core/objects/Component.h"
#include "platform/core/runtime/Log.h"

#include <string>

namespace Platform
{

void CallbackGuard::LogFailure(const Component& component, std::string_view callback,
                               const std::exception& error)
{
    Log::Error(std::string(callback) + " of " + std::string(component.TypeName()) + " on '" +
               component.Name() + "' failed: " + error.what());
}

void CallbackGuard::LogTaskFailure()
{
    try
    {
        // Rethrows the exception in flight to learn its type; with none in flight this would end
        // the program.
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("a task ended with an error: ") + e.what());
    }
    catch (...)
    {
        Log::Error("a task ended with an unknown error");
    }
}

} // namespace Platform
