/*
 * Keeps one process-wide handler in a function-local static, built on first use; FileChanged
 * passes it the path, or does nothing without one.
 */
#include "platform/services/StorageSync.h"

namespace Platform
{

namespace
{
StorageSync::Handler& Current()
{
    static StorageSync::Handler handler;
    return handler;
}
} // namespace

void StorageSync::SetHandler(Handler handler)
{
    Current() = std::move(handler);
}

bool StorageSync::IsActive()
{
    return static_cast<bool>(Current());
}

void StorageSync::FileChanged(const std::string& path)
{
    if (Current())
        Current()(path);
}

} // namespace Platform
